#pragma once
// The program folder: the folder of the program's data (the station
// databases, Sound/, Train/, Voice/, the user guide). In a build, or a copy
// of it, the data lies beside the program file; an installed program finds
// it in the prefix's data folder, ../share/quorel from the program file.

#include <QString>

namespace programfolder {

// The folder beside the program file when it holds the station database,
// else the installed data folder when that does, else the folder beside the
// program file (whose missing database the start-up reports).
QString locate(const QString& programFileFolder);

// The installed data folder as seen from the program file's folder.
QString installedDataFolder(const QString& programFileFolder);

// Whether the folder is an installed data folder (it ends in share/quorel).
// Such a folder belongs to the package manager or to whoever installed the
// prefix: the user's own files (settings, albums) go to the user's folders
// even when the user can write it (root, a prefix in the home folder).
bool isInstalledDataFolder(const QString& folder);

}  // namespace programfolder
