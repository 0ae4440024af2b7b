// The album's handlers through the main window, run by the recording host:
// the add dialog's answer, the question before the trash, the sort orders
// across station moves, and one album per line and station.

#include "AlbumTestSupport.h"
#include "album/Album.h"
#include "forms/MainForm1.h"
#include "support/ProgramHarness.h"

#include <QFile>
#include <QTime>

namespace {

// Each test gets a fresh station fixture and a main window that the harness starts at Shibuya on
// the Ginza line at 10:00. The recording host logs every dialog, question, message and open as an
// event of a kind.
class AlbumHandlersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Only this row carries ADDRESS and URL1, which the address button test reads. The
        // Hanzomon line row shares the station name Shibuya, which gives the two-album test its
        // second album.
        fixture.addStation(
            stationRow("銀座線", "渋谷", {{"ADDRESS", "渋谷区"}, {"URL1", "https://example.org/shibuya"}}));
        fixture.addStation(stationRow("銀座線", "表参道"));
        fixture.addStation(stationRow("半蔵門線", "渋谷"));
        // The rows are written before the harness starts, so the window opens on data that already
        // holds all three.
        fixture.write();
        main = &harness.start("銀座線", "渋谷", QTime(10, 0));
    }

    // Pictures made outside the album, ready to be added.
    QString source(const QString& name, QDateTime modified = {})
    {
        const QString path = sources.filePath(name);
        // A .txt name gets bytes that are not a picture, so the album copies the file but leaves
        // it out of the listing.
        if (name.endsWith(".txt"))
            writeBytes(path, "not a picture");
        else
            writePicture(path);
        // The default invalid QDateTime leaves the file's time as written. A valid one sets the
        // modification time, which the date order reads.
        if (modified.isValid()) {
            QFile f(path);
            f.open(QIODevice::ReadWrite);
            f.setFileTime(modified, QFileDevice::FileModificationTime);
        }
        return path;
    }

    void add(const QStringList& paths)
    {
        // The host hands these paths back as the answer of the open-files dialog that P01 raises.
        // An empty list stands for a cancelled dialog.
        harness.host->openFilesAnswer = paths;
        main->P01.onClick();
    }

    QString albumFolder(const QString& line, const QString& station) const
    {
        // An album lives in the program folder under Picture/line/station, one level for each key.
        return fixture.folder() + "/Picture/" + line + "/" + station;
    }

    // Tests compare these counts before and after a click to see what that one click caused.
    int count(const char* kind) { return int(harness.host->log().ofKind(kind).size()); }

    TemporaryHome home;  // the trash of these tests
    QTemporaryDir sources;
    StationFixture fixture;
    ProgramHarness harness{fixture};
    TMainForm1* main = nullptr;
};

}  // namespace

TEST_F(AlbumHandlersTest, AddingMakesTheFoldersCopiesEveryFileAndListsOnlyPictures)
{
    EXPECT_TRUE(main->IkThumb1.files().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(fixture.folder() + "/Picture"));
    // The sources are given as b, a, notes. The listing comes back in name order, a before b, and
    // notes.txt is copied but not listed.
    add({source("b.png"), source("a.jpg"), source("notes.txt")});

    const auto asked = harness.host->log().ofKind("openFiles");
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0].fields["title"].toString(), QString::fromUtf8("写真の追加(複数のファイルを選択可)"));
    EXPECT_TRUE(asked[0].fields["filters"].toString().startsWith(
        QString::fromUtf8("すべての画像ﾌｧｲﾙ (*.bmp;*.jpg;*.jpeg;*.gif;*.tif;*.tiff;*.pcx;*.fpx;*.png)")));
    const QString folder = albumFolder("銀座線", "渋谷");
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_TRUE(QFileInfo::exists(folder + "/notes.txt"));  // copied, not listed
    EXPECT_EQ(main->IkThumb1.folder(), folder);
    EXPECT_EQ(main->IkThumb1.files(), QStringList({"a.jpg", "b.png"}));
}

// A second a.png with other content is stored as "a (2).png" and the first file keeps its bytes.
// In name order "a (2).png" comes first because the space (0x20) sorts before the dot (0x2E).
TEST_F(AlbumHandlersTest, ASameNameKeepsBothAndSaysUnderWhichName)
{
    add({source("a.png")});
    const QString folder = albumFolder("銀座線", "渋谷");
    const QByteArray first = readBytes(folder + "/a.png");
    const QString other = sources.filePath("other/a.png");
    writePicture(other, QSize(10, 10), Qt::red);
    add({other});
    EXPECT_EQ(readBytes(folder + "/a.png"), first);
    EXPECT_EQ(readBytes(folder + "/a (2).png"), readBytes(other));
    EXPECT_EQ(main->IkThumb1.files(), QStringList({"a (2).png", "a.png"}));
    // A name clash asks no question. It leaves exactly one message that names both the old and the
    // new name.
    EXPECT_EQ(count("question"), 0);
    const auto messages = harness.host->log().ofKind("message");
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].fields.value("text").toString(),
              "「a.png」と同じ名前の写真があるため、「a (2).png」として追加しました。");
}

TEST_F(AlbumHandlersTest, APictureNotAddedIsNamedWithItsReason)
{
    // gone.png is never written, so it cannot be read. b.png is still added, and the one message
    // names only the file that was left out.
    add({sources.filePath("gone.png"), source("b.png")});
    EXPECT_EQ(main->IkThumb1.files(), QStringList({"b.png"}));
    const auto messages = harness.host->log().ofKind("message");
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].fields.value("text").toString(), "「gone.png」を読めないため、追加しませんでした。");
}

TEST_F(AlbumHandlersTest, ACancelledDialogAddsNothingAndMakesNoFolder)
{
    // An empty answer from the dialog stands for a cancel, so not even the Picture folder is made.
    add({});
    EXPECT_FALSE(QFileInfo::exists(fixture.folder() + "/Picture"));
}

TEST_F(AlbumHandlersTest, DeletingAsksFirstAndADeclineKeepsThePicture)
{
    add({source("a.png"), source("b.png")});
    const QString folder = albumFolder("銀座線", "渋谷");

    struct Case {
        const char* what;
        const char* select;  // nullptr: nothing selected
        bool answer;
        int questions;  // asked in this step
        QStringList left;
    };
    // The cases run in order on shared state. The third case trashes a.png, and the fourth then
    // checks that the reload after the delete left nothing selected, so the next click asks
    // nothing.
    const Case cases[] = {
        {"nothing selected", nullptr, true, 0, {"a.png", "b.png"}},
        {"declined", "a.png", false, 1, {"a.png", "b.png"}},
        {"accepted", "a.png", true, 1, {"b.png"}},
        {"right after a delete (the reload cleared the selection)", nullptr, true, 0, {"b.png"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.select)
            main->album->select(QString::fromUtf8(c.select));
        // The answer is set in every case, but it is read only when a question is actually asked.
        harness.host->answerYes = c.answer;
        const int before = count("question");
        main->P02.onClick();
        EXPECT_EQ(count("question") - before, c.questions);
        EXPECT_EQ(main->IkThumb1.files(), c.left);
        // Both the view and the folder on disk are checked, so a declined question must also leave
        // the file in place.
        EXPECT_EQ(QDir(folder).entryList(QDir::Files, QDir::Name), c.left);
    }
    // The last question comes from the accepted case and must be worded by trashQuestion for that
    // file's name.
    EXPECT_EQ(harness.host->log().ofKind("question").last().fields["text"].toString(),
              TMainForm1::trashQuestion("a.png"));
    // The accepted one went to the trash, not away.
    EXPECT_TRUE(QFileInfo::exists(home.dataHome() + "/Trash/files/a.png"));
    EXPECT_TRUE(main->album->selectedFile().isEmpty());
}

TEST_F(AlbumHandlersTest, ADeclinedDeleteStillReloadsTheView)
{
    add({source("a.png")});
    main->album->select("a.png");
    // Put into the folder from outside while the question waits.
    writePicture(albumFolder("銀座線", "渋谷") + "/c.png");
    // The view's serial is recorded before the click. A larger value afterwards shows that the
    // view was reloaded even though the delete was declined.
    const quint64 shown = main->IkThumb1.serial();
    harness.host->answerYes = false;
    main->P02.onClick();
    EXPECT_GT(main->IkThumb1.serial(), shown);
    // c.png was written from outside after the selection, and it appears only because the declined
    // delete still reloaded the folder.
    EXPECT_EQ(main->IkThumb1.files(), QStringList({"a.png", "c.png"}));
    EXPECT_TRUE(main->album->selectedFile().isEmpty());
    EXPECT_EQ(main->IkThumb1.selected(), "");
}

TEST_F(AlbumHandlersTest, BothSortOrdersAreKeptAcrossAStationMove)
{
    const QDateTime base(QDate(2024, 5, 1), QTime(12, 0));
    const QStringList sorted = {"a.png", "b.png", "c.png"};
    // The times are c at base, a at +60 s and b at +120 s. That gives c, a, b in date order and a,
    // b, c in name order.
    const QStringList byDate = {"c.png", "a.png", "b.png"};
    for (const auto& [line, station] : {std::pair{"銀座線", "渋谷"}, std::pair{"銀座線", "表参道"}}) {
        harness.moveTo(line, station);
        add({source("a.png", base.addSecs(60)), source("b.png", base.addSecs(120)), source("c.png", base)});
    }
    harness.moveTo("銀座線", "渋谷");

    // P04_2 picks the date order and P04_1 the name order. Each click checks its own item and
    // unchecks the other.
    main->P04_2.onClick();
    EXPECT_TRUE(main->P04_2.checked());
    EXPECT_FALSE(main->P04_1.checked());
    EXPECT_EQ(main->IkThumb1.files(), byDate);
    // The chosen order is one setting for the whole window: after the date order is picked at
    // Shibuya, Omotesando also shows c, a, b.
    harness.moveTo("銀座線", "表参道");
    EXPECT_EQ(main->IkThumb1.files(), byDate);

    main->P04_1.onClick();
    EXPECT_TRUE(main->P04_1.checked());
    EXPECT_FALSE(main->P04_2.checked());
    harness.moveTo("銀座線", "渋谷");
    EXPECT_EQ(main->IkThumb1.files(), sorted);
}

TEST_F(AlbumHandlersTest, TheSameStationOnTwoLinesKeepsTwoAlbums)
{
    add({source("ginza.png")});
    harness.moveTo("半蔵門線", "渋谷");
    // The same station name on another line opens its own folder, which is still empty.
    EXPECT_TRUE(main->IkThumb1.files().isEmpty());
    add({source("hanzomon.png")});
    EXPECT_EQ(main->IkThumb1.folder(), albumFolder("半蔵門線", "渋谷"));
    EXPECT_EQ(main->IkThumb1.files(), QStringList({"hanzomon.png"}));
    harness.moveTo("銀座線", "渋谷");
    EXPECT_EQ(main->IkThumb1.files(), QStringList({"ginza.png"}));
}

TEST_F(AlbumHandlersTest, SelectingAPictureOpensItAndOnlyAPictureOfTheAlbum)
{
    add({source("a.png")});
    const QString folder = albumFolder("銀座線", "渋谷");
    // Only this first call opens anything. The second call's name climbs out of the album with
    // "..", and the third names a folder that is not the album's.
    main->VIkThumb1SelectFile(folder, "a.png");
    main->VIkThumb1SelectFile(folder, "../../../network.db");
    main->VIkThumb1SelectFile(fixture.folder(), "network.db");
    const auto opened = harness.host->log().ofKind("open");
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].fields["target"].toString(), folder + "/a.png");
}

TEST_F(AlbumHandlersTest, TheFolderAndTheAddressOpenWithTheShell)
{
    // Before any add the album folder does not exist, so P06 opens nothing.
    main->P06.onClick();  // no folder yet: nothing
    EXPECT_EQ(count("open"), 0);
    add({source("a.png")});
    main->P06.onClick();
    main->SpeedButton1.onClick();
    // The button's caption carries the station row's ADDRESS field.
    EXPECT_EQ(main->SpeedButton1.caption(), QString::fromUtf8("address:渋谷区"));
    QStringList targets;
    for (const auto& e : harness.host->log().ofKind("open"))
        targets << e.fields["target"].toString();
    // The open events come in click order: the album folder from P06, then URL1 from the address
    // button.
    EXPECT_EQ(targets, QStringList({albumFolder("銀座線", "渋谷"), "https://example.org/shibuya"}));

    // The Omotesando row has no URL1, so the count stays at the two opens above.
    harness.moveTo("銀座線", "表参道");  // no URL1: nothing opens
    main->SpeedButton1.onClick();
    EXPECT_EQ(count("open"), 2);
}

TEST_F(AlbumHandlersTest, AnAddressFromTheDataOpensOnlyAsAWebPage)
{
    // These are a script address, a local file address, a network share, a bare path and an ftp
    // address. None of them is a web page.
    const QStringList hostile = {"javascript:alert(document.cookie)", "file:///etc/passwd", "smb://server/share",
                                 "/etc/passwd", "ftp://example.org/x"};
    for (const QString& url : hostile) {
        SCOPED_TRACE(url.toStdString());
        // The URL is written into the row before the move, so the window reads the new value when
        // it arrives at the station.
        fixture.exec(QStringLiteral("UPDATE station SET URL1='%1' WHERE EKI_J='表参道'").arg(url));
        harness.moveTo("銀座線", "表参道");
        const int opened = count("open");
        const int boxes = count("message");
        main->SpeedButton1.onClick();
        EXPECT_EQ(count("open"), opened);
        // Each refused address opens nothing and shows exactly one message, and that message
        // quotes the address.
        ASSERT_EQ(count("message"), boxes + 1);
        EXPECT_TRUE(harness.host->log().ofKind("message").constLast().fields["text"].toString().contains(url));
    }
    // The refusals must appear only as messages, never as errors logged by the harness.
    EXPECT_TRUE(harness.errors().isEmpty()) << harness.errors().join('\n').toStdString();
}
