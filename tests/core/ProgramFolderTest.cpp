// Where the program finds its data (beside itself in a build, in
// ../share/quorel when installed) and where an installed program keeps the
// user's settings.

#include "core/ProgramFolder.h"
#include "core/IniFile.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Each test works in its own temporary folder, standing for the root of a file system tree; path()
// maps relative names into it.
class ProgramFolderTest : public ::testing::Test {
protected:
    // Cleaned, so expected folders carry no trailing slash and locate must give the same form
    // whether or not its argument ends in one.
    QString path(const QString& relative) const { return QDir::cleanPath(dir.path() + u'/' + relative); }

    // An empty file is enough: the cases only vary which folders hold one.
    void putDatabase(const QString& folder) const
    {
        QDir().mkpath(path(folder));
        QFile file(path(folder) + "/network.db");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }

    QTemporaryDir dir;
};

TEST_F(ProgramFolderTest, TheDataIsFoundBesideTheProgramFirstThenInTheInstalledFolder)
{
    struct Case {
        const char* databases;  // folders holding network.db, comma-separated
        // The folder locate must return, relative to the temporary folder; the program always sits
        // in usr/bin.
        const char* found;
    };
    // In the last case a database in share/other does not count, so the folder beside the program
    // is returned.
    const Case cases[] = {
        {"usr/bin", "usr/bin"},                    // a build or a copy of one
        {"usr/bin,usr/share/quorel", "usr/bin"},   // the copy beside the program wins
        {"usr/share/quorel", "usr/share/quorel"},  // installed
        {"", "usr/bin"},                           // neither: start-up reports the missing database
        {"usr/share/other", "usr/bin"},
    };
    for (const Case& c : cases) {
        // Swapping in a fresh folder clears every earlier case's databases; the old folder is
        // deleted when fresh leaves scope at the end of the iteration.
        QTemporaryDir fresh;
        dir.swap(fresh);
        QDir().mkpath(path("usr/bin"));
        for (const QString& folder : QString::fromLatin1(c.databases).split(u',', Qt::SkipEmptyParts))
            putDatabase(folder);
        EXPECT_EQ(programfolder::locate(path("usr/bin")), path(c.found)) << c.databases;
        EXPECT_EQ(programfolder::locate(path("usr/bin") + "/"), path(c.found))
            << c.databases << " with a trailing slash";
    }
}

TEST_F(ProgramFolderTest, OnlyAnInstalledDataFolderCountsAsInstalled)
{
    EXPECT_TRUE(programfolder::isInstalledDataFolder("/usr/share/quorel"));
    EXPECT_TRUE(programfolder::isInstalledDataFolder("/home/u/.local/share/quorel/"));
    EXPECT_TRUE(programfolder::isInstalledDataFolder("/opt/q/bin/../share/quorel"));
    EXPECT_FALSE(programfolder::isInstalledDataFolder("/home/u/quorel/build/bin"));
    // A folder inside the data folder, and one whose parent is not exactly share, are not
    // installed data folders.
    EXPECT_FALSE(programfolder::isInstalledDataFolder("/usr/share/quorel/Sound"));
    EXPECT_FALSE(programfolder::isInstalledDataFolder("/srv/myshare/quorel"));
}

TEST_F(ProgramFolderTest, AnInstalledFolderKeepsNoSettingsEvenWhenItCanBeWritten)
{
    putDatabase("usr/share/quorel");
    // Qt's per-user configuration location, where an installed program must write its settings.
    const QString userSettings
        = QDir(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation)).filePath("I_Quorel.ini");
    const SettingsLocation installed = SettingsLocation::forProgramFolder(path("usr/share/quorel"));
    EXPECT_EQ(installed.writePath, userSettings);

    putDatabase("build/bin");
    const SettingsLocation build = SettingsLocation::forProgramFolder(path("build/bin"));
    EXPECT_EQ(build.writePath, path("build/bin") + "/I_Quorel.ini");
    EXPECT_EQ(build.readPath, build.writePath);
}

}  // namespace
