// Start-up, settings and shutdown of the program's core, run by the
// recording host on small real station databases.

#include "core/Failure.h"
#include "core/IniFile.h"
#include "forms/Program.h"
#include "forms/VoiceForm1.h"
#include "hosts/recording/RecordingHost.h"
#include "support/StationFixture.h"
#include "support/Text.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <gtest/gtest.h>

namespace {

// Each test gets its own fixture of four station rows. start() builds and shows a Program on a
// fresh RecordingHost, stop() closes and destroys it, and stored() reads back what that shutdown
// left in I_Quorel.ini.
class StartUpTest : public ::testing::Test {
protected:
    // 表参道 carries the timetable, passing, END and CYAKU/HATU columns that
    // TheStationRowIsLocatedAndItsListsDerived reads. Its neighbours 渋谷 and 外苑前 carry timetables
    // of trains bound for it.
    void SetUp() override
    {
        // A timetable text is a header of code:destination pairs, an empty line, then one row per
        // hour: 'HH:' followed by code-prefixed minutes.
        fixture.addStation(stationRow("銀座線", "渋谷", {{"ZIKOKU2", crlf({"浅:浅草,上:上野", "", "06:,浅01,上31"})}}));
        fixture.addStation(stationRow("銀座線", "表参道",
                                      {{"ZIKOKU1", crlf({"渋:渋谷", "", "06:,渋00,渋30", "00:,渋05"})},
                                       {"ZIKOKU2", crlf({"浅:浅草", "", "06:,浅04"})},
                                       {"P_ZIKOKU3", crlf({"07:,5,35"})},
                                       {"END", "表"},
                                       {"CYAKU1", 2},
                                       {"HATU1", 1},
                                       {"CYAKU2", 1},
                                       {"HATU2", 2}}));
        fixture.addStation(
            stationRow("銀座線", "外苑前", {{"ZIKOKU1", crlf({"表:表参道,渋:渋谷", "", "08:,表10,渋20"})}}));
        fixture.addStation(stationRow("大江戸線", "　都庁前"));
        // Runs after every row is added. ADatabaseThatCannotBeOpenedEndsTheStartUp calls it again
        // to recreate network.db after removing it.
        fixture.write();
    }

    // Creates the windows and shows the main window, as the program does at start.
    Program& start(bool speechInstalled = true)
    {
        // (6 * 3600 + 10 * 60) * 1000 = 22,200,000, which is six hours ten minutes in
        // milliseconds. The host is new on each start, so its log holds only that start's events.
        host = std::make_unique<RecordingHost>((6 * 3600 + 10 * 60) * 1000, 7);
        host->programFolder = fixture.folder();
        // Set before the Program is built and shown, so the start-up already sees the engine and
        // its voices.
        host->speechEngine().installed = speechInstalled;
        host->speechEngine().voices = voices;
        program = std::make_unique<Program>(*host, fixture.folder());
        presenter.fronts.clear();
        // Registered after construction but before show(), so a bring-to-front made during
        // start-up reaches the recorder; fronts is cleared first, so a loop of starts counts only
        // the latest one's.
        program->forms.windows.setPresenter("MapForm1", &presenter);
        program->show();
        return *program;
    }

    void stop()
    {
        program->close();
        // Destroying the Program after close() is the shutdown whose written settings the stored()
        // checks read.
        program.reset();
    }

    QVariant stored(const QString& key)
    {
        // A fresh QSettings on each call reads the file as it is on disk now; 'SET/' + key names a
        // key in the [SET] section.
        QSettings ini(fixture.path("I_Quorel.ini"), QSettings::IniFormat);
        return ini.value("SET/" + key);
    }

    // The times the route map was brought to the front.
    struct Presenter : WindowPresenter {
        void bringToFront() override { fronts.append("MapForm1"); }
        QStringList fronts;
    } presenter;

    // Members are destroyed in reverse order, so program goes first while the host it was built on
    // and the presenter it points to are still alive.
    StationFixture fixture;
    QVector<RecordingSpeechEngine::Voice> voices;
    std::unique_ptr<RecordingHost> host;
    std::unique_ptr<Program> program;
};

}  // namespace

// With no settings file and no voices, the defaults hold: S01, S02 and S04 are on, S05 is off,
// nothing in the empty voice list is selected, and the first start's station is shown with the map
// in front.
TEST_F(StartUpTest, FirstStartWithoutSettingsFile)
{
    TMainForm1& main = *start().MainForm1;
    EXPECT_TRUE(host->log().ofKind("error").isEmpty());
    // A station is shown, and the route map in front of it to pick another.
    EXPECT_EQ(main.currentLine, "銀座線");
    EXPECT_EQ(main.currentStation, "渋谷");
    EXPECT_EQ(program->DataForm1->Query0.fieldAsString("EKI_J"), "渋谷");
    EXPECT_EQ(main.Info00_01.caption(), "渋谷");
    EXPECT_EQ(presenter.fronts, QStringList{"MapForm1"});
    EXPECT_TRUE(program->MapForm1->visible);
    EXPECT_TRUE(main.S01.checked());
    EXPECT_TRUE(main.S02.checked());
    EXPECT_TRUE(main.S04.checked());
    EXPECT_FALSE(main.S05.checked());
    ASSERT_TRUE(main.VoiceForm1);
    EXPECT_EQ(main.VoiceForm1->ComboBox1.text(), "L&H TTS3000-2-1041");
    EXPECT_EQ(main.VoiceForm1->ComboBox1.itemIndex(), -1);
    // Set-up selects on the four instances, the first station move again.
    const auto selects = host->log().ofKind("select");
    // The four instances selected twice make eight. i % 4 + 1 cycles through 1 to 4, so i = 5
    // expects DirectSS2, and each select uses voice 0.
    ASSERT_EQ(selects.size(), 8);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(selects[i].fields["instance"].toString(), QStringLiteral("DirectSS%1").arg(i % 4 + 1));
        EXPECT_EQ(selects[i].fields["voice"].toInt(), 0);
    }

    stop();
    ASSERT_TRUE(QFile::exists(fixture.path("I_Quorel.ini")));
    EXPECT_EQ(stored("NOW_ROSEN").toString(), "銀座線");
    EXPECT_EQ(stored("NOW_EKI").toString(), "渋谷");
    EXPECT_EQ(stored("S01").toString(), "1");
    EXPECT_EQ(stored("S02").toString(), "1");
    // -1 is the stored form of "no voice selected".
    EXPECT_EQ(stored("VOICE").toString(), "-1");
    EXPECT_EQ(stored("LANGUAGE_J").toString(), "1");
    EXPECT_EQ(stored("LANGUAGE_E").toString(), "0");
}

// Values read at the first start are written at its shutdown and read again twice. The extra runs
// show nothing drifts, and the [OTHER] section, which the program does not use, survives each
// rewrite.
TEST_F(StartUpTest, SettingsRoundTripUnchanged)
{
    // Each voice is listed as its three fields joined by hyphens, in the order given; VOICE=1
    // picks the second.
    voices = {{"L&H TTS3000", 2, 1041}, {"TruVoice", 2, 1033}};
    const QStringList settings = {"[SET]",   "NOW_ROSEN=大江戸線", "NOW_EKI=　都庁前", "S01=0", "S02=1",   "S08=0",
                                  "VOICE=1", "LANGUAGE_J=0",       "LANGUAGE_E=1",     "",      "[OTHER]", "KEEP=me"};
    fixture.writeSettings(settings);
    TMainForm1& main = *start().MainForm1;
    EXPECT_EQ(main.currentLine, "大江戸線");
    EXPECT_EQ(main.currentStation, "　都庁前");
    EXPECT_EQ(program->DataForm1->Query0.fieldAsString("EKI_J"), "　都庁前");
    EXPECT_FALSE(main.S01.checked());
    EXPECT_TRUE(main.S02.checked());
    EXPECT_FALSE(main.S04.checked());
    EXPECT_TRUE(main.S05.checked());
    EXPECT_FALSE(main.S08.checked());
    EXPECT_FALSE(host->speechEngine().placeAcoustics) << "the speech is dry";
    EXPECT_EQ(main.VoiceForm1->ComboBox1.items(), (QStringList{"L&H TTS3000-2-1041", "TruVoice-2-1033"}));
    EXPECT_EQ(main.VoiceForm1->ComboBox1.itemIndex(), 1);
    stop();

    for (int run = 0; run < 2; ++run) {
        TMainForm1& again = *start().MainForm1;
        EXPECT_EQ(again.currentLine, "大江戸線");
        EXPECT_EQ(again.currentStation, "　都庁前");
        EXPECT_FALSE(again.S01.checked());
        EXPECT_TRUE(again.S02.checked());
        EXPECT_FALSE(again.S04.checked());
        EXPECT_TRUE(again.S05.checked());
        EXPECT_FALSE(again.S08.checked());
        EXPECT_EQ(again.VoiceForm1->ComboBox1.itemIndex(), 1);
        stop();
    }
    EXPECT_EQ(stored("NOW_EKI").toString(), "　都庁前");
    QSettings ini(fixture.path("I_Quorel.ini"), QSettings::IniFormat);
    EXPECT_EQ(ini.value("OTHER/KEEP").toString(), "me");
}

// LANGUAGE_J is absent and keeps its default, so both language items end up checked at once.
TEST_F(StartUpTest, AnnouncementsOffAndEnglishOnFromTheSettingsFile)
{
    fixture.writeSettings({"[SET]", "S02=0", "LANGUAGE_E=1"});
    TMainForm1& main = *start().MainForm1;
    EXPECT_FALSE(main.S02.checked());
    EXPECT_TRUE(main.S05.checked());
    EXPECT_TRUE(main.S04.checked());
    EXPECT_TRUE(main.S01.checked());
}

// S01=7 reads as on. The unreadable S02 and VOICE fall back to their defaults, on and -1, and
// LANGUAGE_J=0 turns the Japanese item off.
TEST_F(StartUpTest, BooleansAreAnyWholeNumberAndRubbishGivesTheDefault)
{
    fixture.writeSettings({"[SET]", "S01=7", "S02=yes", "LANGUAGE_J=0", "VOICE=many"});
    voices = {{"A", 1, 1}};
    TMainForm1& main = *start().MainForm1;
    EXPECT_TRUE(main.S01.checked());
    EXPECT_TRUE(main.S02.checked());
    EXPECT_FALSE(main.S04.checked());
    EXPECT_EQ(main.VoiceForm1->ComboBox1.itemIndex(), -1);
}

TEST_F(StartUpTest, AVoiceIndexBeyondTheListLeavesNoSelection)
{
    // An index past the one-item list is not clamped to the last item; nothing is selected.
    fixture.writeSettings({"[SET]", "VOICE=5"});
    voices = {{"A", 1, 1}};
    TMainForm1& main = *start().MainForm1;
    EXPECT_EQ(main.VoiceForm1->ComboBox1.itemIndex(), -1);
}

// Without an engine, the host records a beep, a message and a question, in that order, and the
// question takes the default answer No. The announcement and language items are unchecked and
// disabled for the run. At shutdown their values are written as 0.
TEST_F(StartUpTest, WithoutASpeechEngineAnnouncementsAreOffForTheRun)
{
    fixture.writeSettings({"[SET]", "S02=1", "VOICE=3", "LANGUAGE_J=1", "LANGUAGE_E=1"});
    TMainForm1& main = *start(false).MainForm1;
    const auto& events = host->log().events();
    ASSERT_GE(events.size(), 3);
    EXPECT_EQ(events[0].kind, "beep");
    EXPECT_EQ(events[1].kind, "message");
    EXPECT_EQ(events[1].fields["text"].toString(),
              QString::fromUtf8("音声合成エンジン'Open JTalk'(open-jtalk, open-jtalk-mecab-naist-jdic)、"
                                "'Festival'(festival, festvox-us-slt-hts)、'eSpeak NG'(espeak-ng-data)"
                                "がインストールされていません。\n\n"
                                " ※[ホームアナウンス]は流れません。"));
    EXPECT_EQ(events[2].kind, "question");
    EXPECT_EQ(events[2].fields["text"].toString(), QString::fromUtf8("インストール方法(Readme.txt)を開きますか？"));
    EXPECT_TRUE(host->log().ofKind("open").isEmpty());  // answered No
    for (MenuItemControl* item : {&main.S02, &main.S04, &main.S05}) {
        EXPECT_FALSE(item->checked()) << item->name().toStdString();
        EXPECT_FALSE(item->enabled()) << item->name().toStdString();
    }
    EXPECT_TRUE(main.S01.enabled());
    EXPECT_TRUE(host->log().ofKind("error").isEmpty());  // the start-up goes on

    stop();
    EXPECT_EQ(stored("S02").toString(), "0");
    EXPECT_EQ(stored("LANGUAGE_J").toString(), "0");
    EXPECT_EQ(stored("LANGUAGE_E").toString(), "0");
    EXPECT_EQ(stored("VOICE").toString(), "3");  // not written: kept as it was
}

TEST_F(StartUpTest, YesToTheQuestionOpensTheUserGuide)
{
    // Built by hand rather than through start(), so answerYes can be set before show(); no
    // presenter is registered for the map here.
    host = std::make_unique<RecordingHost>(0, 1);
    host->speechEngine().installed = false;
    host->answerYes = true;
    program = std::make_unique<Program>(*host, fixture.folder());
    program->show();
    const auto opened = host->log().ofKind("open");
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].fields["target"].toString(), fixture.folder() + "/Readme.txt");
}

// Product names are taken as they are: '%' in a name is no placeholder.
TEST_F(StartUpTest, VoiceListItemsAreTheNamesAsGiven)
{
    // Names such as '%1%3' or 'A%2B' look like QString::arg placeholders; the expected items keep
    // them character for character.
    voices = {{"100%", 1, 1041}, {"A%2B", 2, 1033}, {"%1%3", 0, 0}, {"L&H TTS3000", 2, 1041}};
    TMainForm1& main = *start().MainForm1;
    const ComboBoxControl& list = main.VoiceForm1->ComboBox1;
    EXPECT_EQ(list.items(), QStringList({"100%-1-1041", "A%2B-2-1033", "%1%3-0-0", "L&H TTS3000-2-1041"}));
}

// The language items find their voice by the whole item text, wherever it is
// in the list and whatever the names before it hold; on an installation
// without it, the first voice of the language.
TEST_F(StartUpTest, LanguageChoiceFindsVoicesWhoseNamesHoldPercentSigns)
{
    // Each case gives the installed voices, the language item clicked and the item index expected
    // afterwards. The third voice field marks the language: these cases take 1041 as Japanese and
    // both 1033 and 2057 as English.
    struct Case {
        QVector<RecordingSpeechEngine::Voice> voices;
        bool english;
        int expected;
    };
    // In the fifth case the only voice has the expected name but another middle field. The whole
    // item text does not match, so the first Japanese voice, index 0, is chosen. In the last case
    // no voice is Japanese, and the index stays -1.
    const QVector<Case> cases = {
        {{{"100%", 1, 1041}, {"L&H TTS3000", 2, 1041}}, false, 1},
        {{{"A%2B", 2, 1033}, {"TruVoice", 2, 1033}}, true, 1},
        {{{"L&H TTS3000%2", 2, 1041}, {"L&H TTS3000", 2, 1041}}, false, 1},
        {{{"TruVoice", 2, 1033}, {"100%", 2, 1033}}, true, 0},
        // Without the named voice, the first of the language.
        {{{"L&H TTS3000", 1, 1041}}, false, 0},
        {{{"Open JTalk", 1, 1041}, {"Festival", 2, 1033}, {"eSpeak NG", 1, 2057}}, false, 0},
        {{{"Open JTalk", 1, 1041}, {"eSpeak NG", 1, 2057}, {"Festival", 2, 1033}}, true, 2},
        {{{"Open JTalk", 1, 1041}, {"eSpeak NG", 1, 2057}}, true, 1},
        {{{"eSpeak NG", 1, 2057}}, false, -1},  // no Japanese voice: the selection stays
    };
    for (const Case& c : cases) {
        // A bare [SET] each round, because the previous stop() wrote its own VOICE and language
        // values.
        fixture.writeSettings({"[SET]"});
        voices = c.voices;
        TMainForm1& main = *start().MainForm1;
        if (c.english)
            main.S05Click();
        else
            main.S04Click();
        EXPECT_EQ(main.VoiceForm1->ComboBox1.itemIndex(), c.expected) << c.voices.first().productName.toStdString();
        stop();
    }
}

// An unreadable settings file gives the defaults without an error, and the shutdown writes a
// readable one in its place.
TEST_F(StartUpTest, ABrokenSettingsFileGivesDefaultsAndANewFileAtShutdown)
{
    QFile file(fixture.path("I_Quorel.ini"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The length is passed explicitly because the bytes contain a zero, which would end a
    // QByteArray built from the pointer alone.
    file.write(QByteArray("\xff\xfe\x00garbage[[[=\n\x01\x02 S01 0\n", 24));
    file.close();
    fixture.writeSettings({"\x7f[SET", "=", "S01"});
    TMainForm1& main = *start().MainForm1;
    EXPECT_TRUE(main.S01.checked());
    EXPECT_EQ(main.currentLine, "銀座線");  // no station named: the first start's
    EXPECT_TRUE(host->log().ofKind("error").isEmpty());
    // Set directly, without a move, to show that the shutdown writes whatever currentLine holds at
    // that moment.
    main.currentLine = QStringLiteral("大江戸線");
    stop();
    EXPECT_EQ(stored("NOW_ROSEN").toString(), "大江戸線");
    EXPECT_EQ(stored("S01").toString(), "1");
}

TEST_F(StartUpTest, TheStationRowIsLocatedAndItsListsDerived)
{
    fixture.writeSettings({"[SET]", "NOW_ROSEN=銀座線", "NOW_EKI=表参道"});
    start();
    TDataForm1& data = *program->DataForm1;
    EXPECT_TRUE(host->log().ofKind("error").isEmpty());
    EXPECT_EQ(data.Query0.fieldAsString("EKI_J"), "表参道");
    // Each departure becomes a one-minute window ending at it, with the destination taken from the
    // header: '06:,渋00' gives '05:59-06:00 渋谷', and the '00:' row gives '00:04-00:05 渋谷'.
    EXPECT_EQ(data.lists(1).working,
              QStringList::fromVector({QString::fromUtf8("05:59-06:00 渋谷"), QString::fromUtf8("06:29-06:30 渋谷"),
                                       QString::fromUtf8("00:04-00:05 渋谷")}));
    EXPECT_EQ(data.lists(2).working, QStringList{QString::fromUtf8("06:03-06:04 浅草")});
    // The passing column has no codes: '07:,5,35' gives 07:05 and 07:35, zero-padded.
    EXPECT_EQ(data.lists(3).passing, (QStringList{"07:05", "07:35"}));
    // Trains ending here: from 渋谷's slot 2 (code 表: none) and 外苑前's slot 1.
    EXPECT_EQ(data.lists(1).terminal, QStringList());
    EXPECT_EQ(data.lists(2).terminal, QStringList{"08:11-08:12"});
    for (int slot = 1; slot <= 4; ++slot)
        EXPECT_TRUE(data.trainQuery(slot).active());
}

// The settings name a station the database does not hold (a line renamed,
// a station gone): the first start's station is shown instead, with the
// map in front; one it holds is shown as it is, the map left behind.
TEST_F(StartUpTest, AStoredStationThatIsNotThereStartsAsAFirstStartDoes)
{
    // Each case stores a line and a station, then gives what should be shown and whether the map
    // comes to the front. The third case's station exists, but on another line, so a match needs
    // both names.
    struct Case {
        const char* line;
        const char* station;
        const char* shownLine;
        const char* shownStation;
        bool mapInFront;
    } cases[] = {
        {"銀座線", "どこにもない", "銀座線", "渋谷", true},
        {"どこにもない線", "渋谷", "銀座線", "渋谷", true},
        {"大江戸線", "渋谷", "銀座線", "渋谷", true},
        {"銀座線", "表参道", "銀座線", "表参道", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.station);
        fixture.writeSettings({"[SET]", QStringLiteral("NOW_ROSEN=%1").arg(QString::fromUtf8(c.line)),
                               QStringLiteral("NOW_EKI=%1").arg(QString::fromUtf8(c.station))});
        TMainForm1& main = *start().MainForm1;
        EXPECT_EQ(main.currentLine, QString::fromUtf8(c.shownLine));
        EXPECT_EQ(main.currentStation, QString::fromUtf8(c.shownStation));
        EXPECT_EQ(program->DataForm1->Query0.fieldAsString("EKI_J"), QString::fromUtf8(c.shownStation));
        EXPECT_EQ(presenter.fronts.contains("MapForm1"), c.mapInFront);
        program.reset();
    }
}

TEST_F(StartUpTest, WithoutTheFirstStartsStationTheDatabasesFirstStationIsShown)
{
    // With this row gone, 表参道, the next row added for 銀座線, is shown, and no error is logged.
    fixture.exec("DELETE FROM station WHERE ROSEN_J='銀座線' AND EKI_J='渋谷'");
    TMainForm1& main = *start().MainForm1;
    EXPECT_TRUE(host->log().ofKind("error").isEmpty());
    EXPECT_EQ(main.currentLine, "銀座線");
    EXPECT_EQ(main.currentStation, "表参道");
    EXPECT_EQ(main.Info00_01.caption(), "表参道");
}

TEST_F(StartUpTest, MalformedDataEndsTheFirstMoveWithAnErrorAndTheWindowStaysOpen)
{
    // The minutes '浅x4' hold a non-digit, so parsing that hour row fails during the first move.
    fixture.exec("UPDATE station SET ZIKOKU1='浅:浅草\r\n\r\n06:,浅x4' WHERE EKI_J='表参道'");
    fixture.writeSettings({"[SET]", "NOW_ROSEN=銀座線", "NOW_EKI=表参道"});
    start();
    const auto errors = host->log().ofKind("error");
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors[0].fields["message"].toString(), "'x4' is not a valid integer value");
    EXPECT_FALSE(program->DataForm1->Query1.active());  // the later steps did not run
    stop();                                             // and the program still closes normally
    EXPECT_EQ(stored("NOW_EKI").toString(), "表参道");
}

TEST_F(StartUpTest, ADatabaseThatCannotBeOpenedEndsTheStartUp)
{
    // Both a missing database file and one without the station table make the Program constructor
    // itself throw, so show() is never reached.
    QFile::remove(fixture.path("network.db"));
    RecordingHost recording(0, 1);
    EXPECT_THROW(Program(recording, fixture.folder()), DatabaseError);

    fixture.write();
    fixture.exec("DROP TABLE station");
    EXPECT_THROW(Program(recording, fixture.folder()), DatabaseError);
}

TEST(SettingsLocation, AnInstalledProgramKeepsTheSettingsInTheUsersFolder)
{
    // Separate temporary folders stand for the program's folder and the user's; the write path
    // lies in a subfolder that does not exist yet.
    QTemporaryDir program;
    QTemporaryDir user;
    const QString beside = QDir(program.path()).filePath("I_Quorel.ini");
    QFile file(beside);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[SET]\nS01=0\nNOW_EKI=x\n");
    file.close();
    const SettingsLocation location{beside, QDir(user.path()).filePath("sub/I_Quorel.ini")};
    {
        // The braces end the IniFile before the written file is read back below.
        IniFile ini(location);
        EXPECT_FALSE(ini.readBool("SET", "S01", true));
        ini.writeString("SET", "NOW_EKI", "渋谷");
    }
    QSettings written(location.writePath, QSettings::IniFormat);
    EXPECT_EQ(written.value("SET/NOW_EKI").toString(), "渋谷");
    // A key this IniFile did not write is copied from the installed file into the user's, and the
    // installed file stays byte for byte as it was.
    EXPECT_EQ(written.value("SET/S01").toString(), "0");  // carried over from the installed file
    QFile original(beside);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    EXPECT_EQ(original.readAll(), QByteArray("[SET]\nS01=0\nNOW_EKI=x\n"));
}

TEST_F(StartUpTest, TheViewScaleIsReadFromTheSettingsAndAnythingElseFollowsTheDesktop)
{
    // Each case pairs a stored VIEW_SCALE with the expected scale and the one menu item that must
    // be checked. 100, 150 and 200 are taken; 0, 120 and text fall back to 0, which follows the
    // desktop.
    const struct {
        const char* stored;
        int scale;
        MenuItemControl TMainForm1::*item;
    } cases[] = {
        {"150", 150, &TMainForm1::S09_3}, {"200", 200, &TMainForm1::S09_4}, {"100", 100, &TMainForm1::S09_2},
        {"0", 0, &TMainForm1::S09_1},     {"120", 0, &TMainForm1::S09_1},   {"big", 0, &TMainForm1::S09_1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        fixture.writeSettings({"[SET]", QStringLiteral("VIEW_SCALE=") + c.stored});
        TMainForm1& main = *start().MainForm1;
        EXPECT_EQ(main.viewScale, c.scale);
        for (MenuItemControl* item : {&main.S09_1, &main.S09_2, &main.S09_3, &main.S09_4})
            EXPECT_EQ(item->checked(), item == &(main.*c.item)) << item->name().toStdString();
        stop();
    }
}

TEST_F(StartUpTest, AChosenViewScaleStartsTheProgramAgainAndIsKeptForTheNextStart)
{
    TMainForm1& first = *start().MainForm1;
    EXPECT_EQ(first.S09_1.caption(), "デスクトップに合わせる");
    EXPECT_TRUE(first.S09_1.checked());
    EXPECT_EQ(first.S09_3.caption(), "150 %");
    // What the windows are drawn at is told beside the choice.
    first.setViewScaleShown(125);
    EXPECT_EQ(first.S09_1.caption(), "デスクトップに合わせる（125 %）");
    stop();
    // A scale that was never chosen leaves the key out of the file.
    EXPECT_FALSE(stored("VIEW_SCALE").isValid());  // never chosen: not written

    TMainForm1& main = *start().MainForm1;
    // Choosing a scale asks for a new start, logged as one startAgain event.
    main.S09_3.onClick();
    EXPECT_TRUE(main.S09_3.checked());
    EXPECT_FALSE(main.S09_1.checked());
    // On the real clock the new start takes the real time.
    auto again = host->log().ofKind("startAgain");
    ASSERT_EQ(again.size(), 1);
    EXPECT_EQ(again[0].fields["at"].toString(), "");
    // A scale the screen cannot hold is told with the one shown.
    main.setViewScaleShown(120);
    EXPECT_EQ(main.S09_3.caption(), "150 %（画面に合わせて 120 %）");
    stop();
    EXPECT_EQ(stored("VIEW_SCALE").toString(), "150");

    TMainForm1& next = *start().MainForm1;
    EXPECT_TRUE(next.S09_3.checked());
    // A moved time goes on in the new start.
    host->dispatch().deliver([&] { next.setProgramTime(QDate(2026, 11, 3), QTime(10, 5, 30), ClockZone::Local); });
    next.S09_3.onClick();  // the scale shown: nothing to do
    next.S09_2.onClick();
    again = host->log().ofKind("startAgain");
    // One startAgain after two clicks shows that the click on the scale already shown logged none;
    // this host is new, so the log started empty. Its 'at' carries the moved time, seconds
    // included.
    ASSERT_EQ(again.size(), 1);
    EXPECT_EQ(again[0].fields["at"].toString(), "2026-11-03 10:05:30");
    stop();
    EXPECT_EQ(stored("VIEW_SCALE").toString(), "100");
}
