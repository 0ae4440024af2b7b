#include "core/ProgramFolder.h"

#include <QDir>
#include <QFileInfo>

// The build sets it from the install layout (bin/ to share/quorel).
#ifndef QUOREL_INSTALLED_DATA
#define QUOREL_INSTALLED_DATA "../share/quorel"
#endif

namespace programfolder {

namespace {

const QString kDatabase = QStringLiteral("network.db");

bool holdsDatabase(const QString& folder)
{
    return QFileInfo(QDir(folder).filePath(kDatabase)).isFile();
}

// The installed folder's own end ("share/quorel"): what lies below the
// common part of the two paths.
QString installedFolderEnd()
{
    QString end = QDir::cleanPath(QStringLiteral(QUOREL_INSTALLED_DATA));
    while (end.startsWith(QStringLiteral("../")))
        end.remove(0, 3);
    return end;
}

}  // namespace

QString installedDataFolder(const QString& programFileFolder)
{
    return QDir::cleanPath(QDir(programFileFolder).absoluteFilePath(QStringLiteral(QUOREL_INSTALLED_DATA)));
}

QString locate(const QString& programFileFolder)
{
    const QString beside = QDir::cleanPath(QDir(programFileFolder).absolutePath());
    if (holdsDatabase(beside))
        return beside;
    const QString installed = installedDataFolder(programFileFolder);
    if (holdsDatabase(installed))
        return installed;
    return beside;
}

bool isInstalledDataFolder(const QString& folder)
{
    return QDir::cleanPath(QDir(folder).absolutePath()).endsWith(u'/' + installedFolderEnd());
}

}  // namespace programfolder
