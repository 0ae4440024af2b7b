// The album's folders, listing, order, selection, adding and deleting, on
// real files in a temporary program folder.

#include "AlbumTestSupport.h"

#include "album/Album.h"
#include "album/AlbumFolder.h"
#include "support/SmallDisk.h"

#include <QDirIterator>

#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>
#include <cstdio>

using namespace album;

namespace {

const QString kGinza = QStringLiteral("銀座線");
const QString kHanzomon = QStringLiteral("半蔵門線");
const QString kShibuya = QStringLiteral("渋谷");

// Everything lives under a temporary home: the program folder inside it, the data home that holds
// the trash and the user's albums, and a separate sources folder for the pictures to add.
class AlbumTest : public ::testing::Test {
protected:
    TemporaryHome home;
    QTemporaryDir sources;
    QString program = home.path() + "/program";

    // The program folder must exist before an album can be placed beside it.
    void SetUp() override { ASSERT_TRUE(QDir().mkpath(program)); }

    // Passing true keeps the album under Picture beside the program folder. The read-only test
    // passes false, and then adds go to the user's data folder instead.
    Album albumBeside() { return Album(AlbumPlace(program, home.dataHome() + "/app", true)); }
    QString beside(const QString& line, const QString& station) const
    {
        return program + "/Picture/" + line + "/" + station;
    }
    QString source(const QString& name) const { return sources.filePath(name); }
};

// Every file and folder below root, as relative paths.
QStringList treeBelow(const QString& root)
{
    // Hidden and system entries are included so that nothing a test creates escapes the
    // before-and-after comparison. The list is sorted so that two trees compare as equal lists.
    QStringList found;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        found << QDir(root).relativeFilePath(it.next());
    found.sort();
    return found;
}

}  // namespace

TEST(AlbumFolderName, OrdinaryKeysAreKeptExactly)
{
    // These keys include a leading full-width space, a trailing space, an extension, leading dots,
    // a tilde and an emoji. Each must be used as the folder name unchanged and map back to itself.
    const QStringList keys = {kGinza,
                              kShibuya,
                              QStringLiteral("　表参道"),
                              QStringLiteral("浅草 "),
                              QStringLiteral("A-1 (本線)"),
                              QStringLiteral("駅.jpg"),
                              QStringLiteral("...a"),
                              QStringLiteral("~"),
                              QStringLiteral("🚃")};
    for (const QString& key : keys) {
        EXPECT_EQ(folderNameForKey(key), key) << key.toStdString();
        EXPECT_EQ(keyForFolderName(key), key) << key.toStdString();
    }
}

TEST(AlbumFolderName, HostileKeysStayOneFolderDownAndComeBack)
{
    // Each 駅 takes 3 bytes of UTF-8, so 200 of them make 600 bytes, past the 255-byte limit
    // checked below.
    const QString tooLong = QString(200, u'駅');  // 600 bytes of UTF-8
    // The keys cover the empty key, dot names, both separators, percent signs that look like
    // escapes, control characters, NUL, DEL, a C1 character, lone surrogates and over-long names.
    const QStringList keys = {QString(),
                              QStringLiteral("."),
                              QStringLiteral(".."),
                              QStringLiteral("../.."),
                              QStringLiteral("a/b"),
                              QStringLiteral("/etc"),
                              QStringLiteral("..\\..\\x"),
                              QStringLiteral("a\\b"),
                              QStringLiteral("%"),
                              QStringLiteral("%2E%2E"),
                              QStringLiteral("#"),
                              QStringLiteral("line\n"),
                              QStringLiteral("\t"),
                              QString(QChar(0)) + QStringLiteral("x"),
                              QString(QChar(0x7F)),
                              QString(QChar(0x85)),
                              QString(QChar(0xD800)) + QStringLiteral("a"),
                              QString(QChar(0xDC00)),
                              tooLong,
                              tooLong + u'x'};
    QSet<QString> names;
    const QString root = QStringLiteral("/album/Picture");
    for (const QString& key : keys) {
        const QString name = folderNameForKey(key);
        SCOPED_TRACE(key.toUtf8().toHex().toStdString() + " -> " + name.toStdString());
        EXPECT_FALSE(name.isEmpty());
        EXPECT_NE(name, u".");
        EXPECT_NE(name, u"..");
        // A name must hold no separator, no C0 control character and no DEL or C1 character (0x7F
        // to 0x9F).
        EXPECT_FALSE(name.contains(u'/') || name.contains(u'\\'));
        for (const QChar c : name) {
            EXPECT_GE(c.unicode(), 0x20);
            EXPECT_FALSE(c.unicode() >= 0x7F && c.unicode() <= 0x9F);
        }
        EXPECT_LE(name.toUtf8().size(), 255);
        // The copy made through c_str stops at the first NUL, so the two are equal only when the
        // name holds no NUL.
        EXPECT_EQ(name.toUtf8(), name.toUtf8().toStdString().c_str()) << "a NUL in the name";
        // Joining the name to the root and cleaning the path must leave the root as the parent, so
        // the name adds exactly one level.
        EXPECT_EQ(QFileInfo(QDir::cleanPath(root + u'/' + name)).path(), root);
        // Only keys under 200 bytes must come back from their folder name. The two long keys need
        // only distinct names.
        if (key.toUtf8().size() < 200)
            EXPECT_EQ(keyForFolderName(name), key);
        names.insert(name);
    }
    // The set must be as large as the key list, so even tooLong and tooLong plus "x" get different
    // folders after shortening.
    EXPECT_EQ(names.size(), keys.size()) << "two keys share a folder";
}

TEST_F(AlbumTest, HostileKeysNeverLeaveThePictureFolder)
{
    writePicture(source("p.jpg"));
    // The tree is recorded before any album is made, so everything the loop creates shows up as
    // new.
    const QStringList before = treeBelow(home.path());
    const std::pair<QString, QString> stations[] = {
        {QStringLiteral(".."), QStringLiteral("..")},
        {QStringLiteral("../.."), QStringLiteral("../../../escaped")},
        {QString(), QString()},
        {QStringLiteral("/tmp"), QStringLiteral("a\\..\\..\\b")},
        {kGinza, QString(QChar(0)) + QStringLiteral("/..")},
    };
    for (const auto& [line, station] : stations) {
        Album album = albumBeside();
        album.showStation(line, station);
        // Every hostile line and station pair still gets a folder under program/Picture and takes
        // the one copy.
        EXPECT_TRUE(album.folder().startsWith(program + "/Picture/"));
        EXPECT_EQ(album.add({source("p.jpg")}).copied, 1);
        EXPECT_EQ(album.fileNames(), QStringList{"p.jpg"});
    }
    // Everything new is inside Picture, two levels down.
    for (const QString& path : treeBelow(home.path()))
        if (!before.contains(path)) {
            EXPECT_TRUE(path.startsWith("program/Picture")) << path.toStdString();
            EXPECT_LE(path.count(u'/'), 4) << path.toStdString();
        }
}

TEST_F(AlbumTest, AddingMakesTheFoldersAndListsOnlyPictures)
{
    writePicture(source("b.jpg"));
    writePicture(source("a.png"), QSize(10, 10), Qt::red, "PNG");
    writeBytes(source("notes.txt"), "not a picture");
    Album album = albumBeside();
    album.showStation(kGinza, kShibuya);
    EXPECT_FALSE(QFileInfo::exists(program + "/Picture"));
    EXPECT_TRUE(album.fileNames().isEmpty());

    const AddResult result = album.add({source("b.jpg"), source("notes.txt"), source("a.png")});
    // notes.txt counts among the three copies even though the listing shows only the two pictures.
    EXPECT_EQ(result.copied, 3);
    EXPECT_TRUE(result.skipped.isEmpty());
    EXPECT_TRUE(QFileInfo(beside(kGinza, kShibuya)).isDir());
    EXPECT_EQ(album.fileNames(), (QStringList{"a.png", "b.jpg"}));
    EXPECT_TRUE(QFileInfo::exists(beside(kGinza, kShibuya) + "/notes.txt")) << "copied, though not listed";
}

TEST_F(AlbumTest, ASameNameKeepsBothPicturesAndFailedCopiesAreSkipped)
{
    // Cameras repeat their names: every photo of one name is kept.
    writePicture(source("old/DSC_0001.JPG"), QSize(8, 8), Qt::red);
    writePicture(source("new/DSC_0001.JPG"), QSize(16, 16), Qt::blue);
    writePicture(source("third/DSC_0001.JPG"), QSize(24, 24), Qt::green);
    writePicture(source("q.jpg"));
    // A folder named folder.jpg is a source that cannot be copied as a file.
    QDir().mkpath(source("folder.jpg"));
    Album album = albumBeside();
    album.showStation(kGinza, kShibuya);
    album.add({source("old/DSC_0001.JPG")});
    const QString folder = beside(kGinza, kShibuya);
    // The first copy's hash is kept to show that the later adds of the same name never overwrite
    // it.
    const QByteArray first = fileHash(folder + "/DSC_0001.JPG");

    const AddResult result = album.add({source("missing.jpg"), source("folder.jpg"), source("new/DSC_0001.JPG"),
                                        source("q.jpg"), source("third/DSC_0001.JPG")});
    // The copies are new, q and third. missing and folder are skipped, in the order given, and the
    // renames run (2), then (3), in the order of the sources.
    EXPECT_EQ(result.copied, 3);
    EXPECT_EQ(result.skipped, (QStringList{source("missing.jpg"), source("folder.jpg")}));
    ASSERT_EQ(result.renamed.size(), 2);
    EXPECT_EQ(result.renamed[0].name, "DSC_0001 (2).JPG");
    EXPECT_EQ(result.renamed[1].name, "DSC_0001 (3).JPG");
    // "DSC_0001 (2).JPG" sorts before "DSC_0001.JPG" because the space comes before the dot, and
    // all three sort before q.jpg.
    EXPECT_EQ(album.fileNames(), (QStringList{"DSC_0001 (2).JPG", "DSC_0001 (3).JPG", "DSC_0001.JPG", "q.jpg"}));
    EXPECT_EQ(fileHash(folder + "/DSC_0001.JPG"), first);
    EXPECT_EQ(fileHash(folder + "/DSC_0001 (2).JPG"), fileHash(source("new/DSC_0001.JPG")));
    EXPECT_EQ(fileHash(folder + "/DSC_0001 (3).JPG"), fileHash(source("third/DSC_0001.JPG")));
    // No half-made copies lie about.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), 4);
}

TEST(FreeNames, TheNumberGoesBeforeTheLastSuffix)
{
    // A count of 1 keeps the name. A higher count goes before the last suffix. A name whose only
    // dot is its first character counts as having no suffix, and percent sequences stay as written
    // rather than being filled in.
    const struct {
        const char* name;
        int n;
        const char* expected;
    } cases[] = {
        {"photo.jpg", 1, "photo.jpg"},
        {"photo.jpg", 2, "photo (2).jpg"},
        {"a.b.png", 3, "a.b (3).png"},
        {"README", 2, "README (2)"},
        {".hidden", 2, ".hidden (2)"},
        {"駅.JPG", 10, "駅 (10).JPG"},
        // A name may hold what looks like a place for a number.
        {"100%1 %2.jpg", 2, "100%1 %2 (2).jpg"},
        {"%3.png", 4, "%3 (4).png"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(freeNameCandidate(QString::fromUtf8(c.name), c.n), QString::fromUtf8(c.expected)) << c.name;
}

TEST_F(AlbumTest, ALinkInTheAlbumIsNeverWrittenThrough)
{
    // Links of the album's names: to a file outside, to nothing, to a folder.
    writePicture(source("p.jpg"), QSize(16, 16), Qt::blue);
    writePicture(source("q.jpg"));
    writePicture(source("r.jpg"));
    const QString outside = home.path() + "/outside.jpg";
    writeBytes(outside, "the user's other file");
    const QByteArray outsideBefore = fileHash(outside);
    const QString folder = beside(kGinza, kShibuya);
    QDir().mkpath(folder);
    // Three links take the album's names: one points at a file outside, one at a path that does
    // not exist, and one at a folder.
    ASSERT_TRUE(QFile::link(outside, folder + "/p.jpg"));
    ASSERT_TRUE(QFile::link(home.path() + "/nowhere/q.jpg", folder + "/q.jpg"));
    ASSERT_TRUE(QFile::link(home.path(), folder + "/r.jpg"));

    Album album = albumBeside();
    album.showStation(kGinza, kShibuya);
    const AddResult result = album.add({source("p.jpg"), source("q.jpg"), source("r.jpg")});
    // Each linked name counts as taken, so all three sources are copied under new names. The
    // outside file keeps its bytes and the missing target is never created.
    EXPECT_EQ(result.copied, 3);
    EXPECT_EQ(fileHash(outside), outsideBefore);
    EXPECT_FALSE(QFileInfo::exists(home.path() + "/nowhere"));
    for (const char* name : {"p.jpg", "q.jpg", "r.jpg"})
        EXPECT_TRUE(QFileInfo(folder + "/" + name).isSymLink()) << name;
    for (const char* name : {"p", "q", "r"}) {
        const QString copy = folder + "/" + name + " (2).jpg";
        // Each "(2)" copy is a regular file holding its source's bytes, not another link.
        EXPECT_FALSE(QFileInfo(copy).isSymLink());
        EXPECT_EQ(fileHash(copy), fileHash(source(QString(name) + ".jpg"))) << name;
    }
}

TEST_F(AlbumTest, AFullDiskAddsNothingAndKeepsEveryPicture)
{
    // SmallDisk mounts a small tmpfs. Where mounting is not allowed the test skips rather than
    // fails.
    SmallDisk disk;
    if (!disk.mounted())
        GTEST_SKIP() << "cannot mount a tmpfs here (needs root)";
    writePicture(source("old/p.jpg"), QSize(8, 8), Qt::red);
    writePicture(source("new/p.jpg"), QSize(16, 16), Qt::blue);  // far below Qt's write buffer
    writePicture(source("q.jpg"));
    Album album(AlbumPlace(disk.path(), home.dataHome() + "/app", true));
    album.showStation(kGinza, kShibuya);
    ASSERT_EQ(album.add({source("old/p.jpg")}).copied, 1);
    // The disk is filled only after the first copy, so the album folder and p.jpg already exist on
    // it.
    disk.fill();
    const auto before = folderHashes(disk.path());

    const AddResult full = album.add({source("new/p.jpg"), source("q.jpg")});
    EXPECT_EQ(full.copied, 0);
    // Both adds fail with NotWritten and a reason text. The hashes show every earlier file
    // unchanged and no partial copy left.
    ASSERT_EQ(full.failures.size(), 2);
    EXPECT_EQ(full.failures[0].failure, CopyFailure::NotWritten);
    EXPECT_FALSE(full.failures[0].why.isEmpty());
    EXPECT_EQ(folderHashes(disk.path()), before) << "every file as it was, no partial copy";
    EXPECT_EQ(album.fileNames(), QStringList{"p.jpg"});

    disk.free();
    // Once space is freed the same two adds succeed. p.jpg is taken, so the new one becomes "p
    // (2).jpg" and the old one keeps its content.
    EXPECT_EQ(album.add({source("new/p.jpg"), source("q.jpg")}).copied, 2);
    EXPECT_EQ(album.fileNames(), (QStringList{"p (2).jpg", "p.jpg", "q.jpg"}));
    EXPECT_EQ(fileHash(album.folder() + "/p.jpg"), fileHash(source("old/p.jpg")));
}

TEST_F(AlbumTest, ANameThatIsNotTextIsRefusedNotSwappedForAnother)
{
    // The file system's bytes "caf\xe9.jpg" reach Qt as "caf\uFFFD.jpg",
    // which is also the name of another file.
    const QByteArray latin1 = QFile::encodeName(sources.path()) + "/caf\xe9.jpg";
    // Qt cannot remove a name it cannot read: the file goes by its bytes,
    // so that the temporary folder goes with the test.
    struct RemovedAtEnd {
        QByteArray path;
        ~RemovedAtEnd() { std::remove(path.constData()); }
    } removedAtEnd{latin1};
    // This is the file that the lossy decoding of the Latin-1 name would point at.
    writeBytes(QFile::decodeName(QFile::encodeName(sources.path()) + "/caf\xef\xbf\xbd.jpg"), "a different file");
    {
        // The Latin-1 named file is written by its raw bytes with C stdio, since Qt could not name
        // it exactly.
        FILE* f = std::fopen(latin1.constData(), "wb");
        ASSERT_NE(f, nullptr);
        std::fputs("the photo", f);
        std::fclose(f);
    }
    Album album = albumBeside();
    album.showStation(kGinza, kShibuya);
    // The decoded name no longer matches the file's bytes. The album refuses it as NameNotText
    // rather than copying the other file that the name now points at.
    const AddResult result = album.add({QFile::decodeName(latin1)});
    EXPECT_EQ(result.copied, 0);
    ASSERT_EQ(result.failures.size(), 1);
    EXPECT_EQ(result.failures[0].failure, CopyFailure::NameNotText);
    EXPECT_TRUE(album.fileNames().isEmpty());
}

TEST_F(AlbumTest, AddingAnAlbumsOwnPictureKeepsIt)
{
    writePicture(source("p.jpg"));
    Album album = albumBeside();
    album.showStation(kGinza, kShibuya);
    album.add({source("p.jpg")});
    const QString own = beside(kGinza, kShibuya) + "/p.jpg";
    const QByteArray bytes = readBytes(own);
    // Adding a file that already lies in the album counts as one copy, and the original keeps its
    // bytes.
    EXPECT_EQ(album.add({own}).copied, 1);
    EXPECT_EQ(readBytes(own), bytes);
}

TEST_F(AlbumTest, CopiesKeepTheirModificationTime)
{
    writePicture(source("p.jpg"));
    const QDateTime taken = QDateTime(QDate(2019, 4, 1), QTime(9, 30), Qt::UTC);
    setModified(source("p.jpg"), taken);
    Album album = albumBeside();
    album.showStation(kGinza, kShibuya);
    album.add({source("p.jpg")});
    // The comparison is made in UTC, so the check does not depend on the test machine's time zone.
    EXPECT_EQ(QFileInfo(beside(kGinza, kShibuya) + "/p.jpg").lastModified().toUTC(), taken);
}

TEST_F(AlbumTest, ListsTheListedTypesWhateverTheirCase)
{
    const QString folder = beside(kGinza, kShibuya);
    // The extensions match whatever their case. The unlisted names are a .txt file, a double
    // extension that ends in .txt, a name with no dot, a hidden dotted name, webp and a backup
    // ending in a tilde.
    const QStringList listed = {"a.JPG", "b.jpeg", "c.TiFF", "d.pcx", "e.Fpx", "f.gif", "g.png", "h.BMP", "i.tif"};
    const QStringList unlisted = {"j.txt", "k.jpg.txt", "jpg", ".hidden.jpg", "l.webp", "m.jpg~"};
    for (const QString& name : listed + unlisted)
        writeBytes(folder + "/" + name, "x");
    // A folder with a picture's name is not listed.
    QDir().mkpath(folder + "/n.jpg");
    Album album = albumBeside();
    album.showStation(kGinza, kShibuya);
    EXPECT_EQ(album.fileNames(), listed);
    for (const QString& name : listed)
        EXPECT_TRUE(isListedPicture(name)) << name.toStdString();
    for (const QString& name : unlisted)
        EXPECT_FALSE(isListedPicture(name)) << name.toStdString();
}

TEST_F(AlbumTest, BothOrdersAndTheOrderKeptAcrossAStationMove)
{
    const QDateTime day(QDate(2026, 12, 1), QTime(12, 0), Qt::UTC);
    const struct {
        QString line, station, name;
        int minutes;
    } files[] = {
        {kGinza, kShibuya, "b.jpg", 1},    {kGinza, kShibuya, "C.jpg", 3},    {kGinza, kShibuya, "a.jpg", 2},
        {kHanzomon, kShibuya, "z.png", 1}, {kHanzomon, kShibuya, "y.png", 5}, {kHanzomon, kShibuya, "x.png", 3},
    };
    for (const auto& f : files) {
        writePicture(beside(f.line, f.station) + "/" + f.name);
        setModified(beside(f.line, f.station) + "/" + f.name, day.addSecs(60 * f.minutes));
    }
    Album album = albumBeside();
    album.showStation(kGinza, kShibuya);
    // A new album starts in name order.
    EXPECT_EQ(album.sortOrder(), SortOrder::ByName);
    EXPECT_EQ(album.fileNames(), (QStringList{"a.jpg", "b.jpg", "C.jpg"}));
    album.setSortOrder(SortOrder::ByDate);
    EXPECT_EQ(album.fileNames(), (QStringList{"b.jpg", "a.jpg", "C.jpg"}));

    album.showStation(kHanzomon, kShibuya);
    // The sort order belongs to the Album object, not to the station, so it carries across
    // showStation.
    EXPECT_EQ(album.sortOrder(), SortOrder::ByDate);
    EXPECT_EQ(album.fileNames(), (QStringList{"z.png", "x.png", "y.png"}));
    album.setSortOrder(SortOrder::ByName);
    album.showStation(kGinza, kShibuya);
    EXPECT_EQ(album.fileNames(), (QStringList{"a.jpg", "b.jpg", "C.jpg"}));
}

TEST_F(AlbumTest, TheSameStationOnTwoLinesKeepsTwoAlbums)
{
    writePicture(source("ginza.jpg"));
    writePicture(source("hanzomon.jpg"));
    Album album = albumBeside();
    album.showStation(kGinza, kShibuya);
    album.add({source("ginza.jpg")});
    album.showStation(kHanzomon, kShibuya);
    EXPECT_TRUE(album.fileNames().isEmpty());
    album.add({source("hanzomon.jpg")});
    EXPECT_EQ(album.folder(), beside(kHanzomon, kShibuya));
    EXPECT_EQ(album.fileNames(), QStringList{"hanzomon.jpg"});
    album.showStation(kGinza, kShibuya);
    EXPECT_EQ(album.fileNames(), QStringList{"ginza.jpg"});
}

TEST_F(AlbumTest, OnlyAListedFileCanBeSelectedAndAReloadClearsIt)
{
    writePicture(beside(kGinza, kShibuya) + "/a.jpg");
    writeBytes(beside(kGinza, kShibuya) + "/b.txt", "x");
    Album album = albumBeside();
    album.showStation(kGinza, kShibuya);
    EXPECT_TRUE(album.selectedFile().isEmpty());
    // select accepts only an exact listed name. b.txt is not listed, ../a.jpg is a path, A.JPG
    // differs in case and the empty name matches nothing.
    for (const QString& name :
         {QStringLiteral("b.txt"), QStringLiteral("../a.jpg"), QStringLiteral("A.JPG"), QString()})
        EXPECT_FALSE(album.select(name)) << name.toStdString();
    EXPECT_TRUE(album.select("a.jpg"));
    EXPECT_EQ(album.selectedPath(), beside(kGinza, kShibuya) + "/a.jpg");
    album.reload();
    EXPECT_TRUE(album.selectedFile().isEmpty());
    album.select("a.jpg");
    // Changing the sort order also reloads, and that clears the selection.
    album.setSortOrder(SortOrder::ByDate);
    EXPECT_TRUE(album.selectedFile().isEmpty());
}

TEST_F(AlbumTest, DeletingMovesTheSelectedFileToTheTrash)
{
    writePicture(beside(kGinza, kShibuya) + "/a.jpg");
    writePicture(beside(kGinza, kShibuya) + "/b.jpg");
    const QString cwd = QDir::currentPath();
    // The current folder's entries are recorded to show that no trash folder is made there.
    const QStringList cwdBefore = QDir(cwd).entryList();
    Album album = albumBeside();
    album.showStation(kGinza, kShibuya);

    // Nothing selected: nothing goes.
    EXPECT_EQ(album.trashSelected(), TrashResult::NothingSelected);
    EXPECT_EQ(album.fileNames().size(), 2);

    // Declined: the caller only reloads, which clears the selection.
    album.select("a.jpg");
    album.reload();
    EXPECT_EQ(album.fileNames().size(), 2);
    EXPECT_TRUE(album.selectedFile().isEmpty());

    // Accepted.
    album.select("a.jpg");
    // The trash folder under the data home does not exist yet, so trashing must create it.
    EXPECT_FALSE(QFileInfo::exists(home.dataHome()));
    EXPECT_EQ(album.trashSelected(), TrashResult::Trashed);
    EXPECT_EQ(album.fileNames(), QStringList{"b.jpg"});
    EXPECT_FALSE(QFileInfo::exists(beside(kGinza, kShibuya) + "/a.jpg"));
    // The file goes to Trash/files in the data home rather than being deleted.
    EXPECT_TRUE(QFileInfo::exists(home.dataHome() + "/Trash/files/a.jpg"));
    EXPECT_EQ(QDir(cwd).entryList(), cwdBefore) << "a trash made in the current folder";

    // Right after a delete the selection is gone: nothing more goes.
    EXPECT_TRUE(album.selectedFile().isEmpty());
    EXPECT_EQ(album.trashSelected(), TrashResult::NothingSelected);
    EXPECT_EQ(album.fileNames(), QStringList{"b.jpg"});
}

TEST_F(AlbumTest, AReadOnlyProgramFolderKeepsTheAlbumInTheUsersDataFolder)
{
    const QString user = home.dataHome() + "/app";
    writePicture(beside(kGinza, kShibuya) + "/shipped.jpg");
    writePicture(source("mine.jpg"));
    Album album(AlbumPlace(program, user, false));

    // Until the user changes it, what lies beside the program is shown.
    album.showStation(kGinza, kShibuya);
    // Before any add, the album shows the folder beside the program.
    EXPECT_EQ(album.folder(), beside(kGinza, kShibuya));
    EXPECT_EQ(album.fileNames(), QStringList{"shipped.jpg"});

    EXPECT_EQ(album.add({source("mine.jpg")}).copied, 1);
    const QString mine = user + "/Picture/" + kGinza + "/" + kShibuya;
    // After the first add the album switches to the user's folder and lists that folder together
    // with the program's files, mine.jpg and shipped.jpg.
    EXPECT_EQ(album.folder(), mine);
    EXPECT_EQ(album.fileNames(), (QStringList{"mine.jpg", "shipped.jpg"}));
    // Nothing new is written beside the program.
    EXPECT_EQ(QDir(beside(kGinza, kShibuya)).entryList(QDir::Files), QStringList{"shipped.jpg"});

    album.select("shipped.jpg");
    EXPECT_EQ(album.trashSelected(), TrashResult::Trashed);
    // Trashing the program's picture removes it from the listing, but the file beside the program
    // stays, as the next line checks.
    EXPECT_EQ(album.fileNames(), QStringList{"mine.jpg"});
    EXPECT_TRUE(QFileInfo::exists(beside(kGinza, kShibuya) + "/shipped.jpg")) << "the program's copy is left alone";

    // A station never shown before starts in the user's folder too.
    album.showStation(kHanzomon, kShibuya);
    // The write folder of a newly shown station lies in the user's data folder from the start.
    EXPECT_EQ(album.folders().write, user + "/Picture/" + kHanzomon + "/" + kShibuya);
}

TEST_F(AlbumTest, TheProgramFoldersWritabilityChoosesThePlace)
{
    // A writable program folder gets no user root, so its albums stay beside the program.
    EXPECT_TRUE(AlbumPlace::forProgramFolder(program).userRoot().isEmpty());
    QFile::setPermissions(program, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const bool stillWritable = QFileInfo(program).isWritable();
    const AlbumPlace place = AlbumPlace::forProgramFolder(program);
    // Write permission is restored before the skip or the check, so the temporary folder can still
    // be removed.
    QFile::setPermissions(program, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (stillWritable)
        GTEST_SKIP() << "this user may write any folder (root)";
    EXPECT_EQ(place.userRoot(), QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + "/Picture");
}

TEST_F(AlbumTest, AnInstalledDataFolderKeepsNoAlbumsEvenWhenItCanBeWritten)
{
    // A program folder at prefix/share/quorel is writable here, yet it still gets the user's data
    // folder as its album root.
    const QString installed = home.path() + "/prefix/share/quorel";
    ASSERT_TRUE(QDir().mkpath(installed));
    EXPECT_EQ(AlbumPlace::forProgramFolder(installed).userRoot(),
              QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + "/Picture");
}

TEST_F(AlbumTest, ATrashedNameWithANewlineGetsAWholeNote)
{
    // The trash's note says where the file came from, escaped: a newline
    // or a percent sign in the name must not break it or change it.
    const QString folder = beside(kGinza, kShibuya);
    const QString name = QStringLiteral("line\nbreak 100%.jpg");
    writePicture(folder + "/" + name);
    writePicture(folder + "/keep.jpg");
    const QByteArray kept = fileHash(folder + "/keep.jpg");
    Album album = albumBeside();
    album.showStation(kGinza, kShibuya);
    ASSERT_TRUE(album.select(name));
    EXPECT_EQ(album.trashSelected(), TrashResult::Trashed);
    EXPECT_EQ(album.fileNames(), QStringList{"keep.jpg"});
    EXPECT_EQ(fileHash(folder + "/keep.jpg"), kept);
    EXPECT_TRUE(QFileInfo::exists(home.dataHome() + "/Trash/files/" + name));
    const QByteArray note = readBytes(home.dataHome() + "/Trash/info/" + name + ".trashinfo");
    // The note has exactly three lines, so a raw newline from the name would show up as a fourth.
    const QList<QByteArray> lines = note.trimmed().split('\n');
    ASSERT_EQ(lines.size(), 3) << note.toStdString();
    EXPECT_EQ(lines[0], "[Trash Info]");
    // mid(5) drops "Path=", and the decoded rest must be the file's full original path.
    EXPECT_EQ(QUrl::fromPercentEncoding(lines[1].mid(5)), QFileInfo(folder + "/" + name).absoluteFilePath());
    // In the stored path the newline is written as %0A, the space as %20 and the percent sign as
    // %25.
    EXPECT_TRUE(lines[1].endsWith("line%0Abreak%20100%25.jpg")) << lines[1].toStdString();
    EXPECT_TRUE(lines[2].startsWith("DeletionDate="));
}
