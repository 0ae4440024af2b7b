// The headless runner: the program's start-up in simulated time, printed
// as JSON, for any folder with a station database.

#include "core/EventDispatch.h"
#include "core/WaveFile.h"
#include "forms/Program.h"
#include "hosts/real/RealScheduler.h"
#include "hosts/recording/RecordingHost.h"
#include "support/Paths.h"
#include "support/StationFixture.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTime>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Starts the probe binary with the given arguments and environment, waits for it, hands back its
// exit code when asked, and parses standard output as one JSON document. If the output is not
// JSON, the parse error is reported as a failure and the empty object returned makes every later
// lookup yield null, so the calling test fails on its checks rather than crashing.
QJsonObject runProbe(const QStringList& arguments, int* exitCode = nullptr,
                     const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment())
{
    QProcess probe;
    probe.setProcessEnvironment(environment);
    probe.start(probePath(), arguments);
    // EXPECT rather than ASSERT because GoogleTest's ASSERT macros only compile in functions
    // returning void; a probe that hangs past 60 s is reported and its partial output is still
    // parsed.
    EXPECT_TRUE(probe.waitForFinished(60000));
    // The exit code is optional: a null pointer skips it, which is the default.
    if (exitCode)
        *exitCode = probe.exitCode();
    QJsonParseError error;
    // Only standard output is parsed, so anything the probe writes to standard error cannot spoil
    // the JSON.
    const QJsonDocument doc = QJsonDocument::fromJson(probe.readAllStandardOutput(), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    // object() gives an empty object when the document is null or an array.
    return doc.object();
}

}  // namespace

// The station name holds an apostrophe, and the test expects it back unchanged both as "station"
// and as the row's EKI_J.
TEST(Probe, PrintsTheStationRowListsAndControlsAtAGivenTime)
{
    StationFixture fixture;
    // A timetable column is a first line pairing a mark with a destination, a title line (empty
    // here), then hour rows of marked minutes; this one belongs to station A, so it must not reach
    // B's lists.
    fixture.addStation(stationRow("L", "A", {{"ZIKOKU1", "xx:X\r\n\r\n10:,xx06,xx07"}}));
    fixture.addStation(
        stationRow("L", "B's", {{"ZIKOKU2", "yy:Y\r\n\r\n10:,yy06"}, {"P_ZIKOKU4", "10:,6"}, {"COLOR", 33023}}));
    fixture.write();
    // Starting at 10:05:58 and advancing 3 s crosses 10:06:00, the minute change at which the
    // boards update.
    const QJsonObject state = runProbe({"--program-folder", fixture.folder(), "--line", "L", "--station", "B's", "--at",
                                        "10:05:58", "--advance", "3"});
    EXPECT_EQ(state["line"].toString(), "L");
    EXPECT_EQ(state["station"].toString(), "B's");
    const QJsonObject row = state["row"].toObject();
    EXPECT_EQ(row["EKI_J"].toString(), "B's");
    EXPECT_EQ(row["COLOR"].toInt(), 33023);
    // The row holds every station column, not only those the fixture set.
    EXPECT_EQ(row.keys().size(), stationColumns().size());
    const QJsonObject lists = state["lists"].toObject();
    // Track 2's list shows the minute before and the departure minute with the destination;
    // P_ZIKOKU4's "10:,6" becomes the single entry of Memo4_3, and Memo1_1 stays empty because B
    // has no track 1 timetable.
    EXPECT_EQ(lists["Memo2_1"].toArray(), QJsonArray({"10:05-10:06 Y"}));
    EXPECT_EQ(lists["Memo4_3"].toArray(), QJsonArray({"10:06"}));
    EXPECT_EQ(lists["Memo1_1"].toArray(), QJsonArray());
    // Twelve lists in all, present whether filled or empty.
    EXPECT_EQ(lists.keys().size(), 12);
    const QJsonObject controls = state["controls"].toObject();
    EXPECT_EQ(controls["Timer1"].toObject()["interval"].toInt(), 500);
    EXPECT_EQ(controls["Info05_2"].toObject()["caption"].toString(), "10:06");  // the board clocks at second 0
    EXPECT_EQ(controls["Train01t"].toObject()["interval"].toInt(), 10);
    EXPECT_TRUE(controls["S01"].toObject()["checked"].toBool());
    // For these three members only their presence is checked.
    for (const char* member : {"flags", "transfer", "events"})
        EXPECT_TRUE(state.contains(member)) << member;
    // The settings file of the folder is left alone.
    EXPECT_FALSE(QFile::exists(fixture.path("I_Quorel.ini")));
}

// An empty folder holds no database: the start-up failure is an error event stamped with the start
// time, the exit code stays 0, and "row" is null.
TEST(Probe, ReportsAStartUpThatCannotOpenTheDatabase)
{
    QTemporaryDir empty;
    int exitCode = -1;
    const QJsonObject state = runProbe({"--program-folder", empty.path(), "--at", "08:00:00"}, &exitCode);
    EXPECT_EQ(exitCode, 0);
    const QJsonArray events = state["events"].toArray();
    ASSERT_EQ(events.size(), 1);
    EXPECT_EQ(events[0].toObject()["kind"].toString(), "error");
    EXPECT_EQ(events[0].toObject()["at"].toString(), "08:00:00.000");
    EXPECT_TRUE(state["row"].isNull());
}

// Each argument list must end the probe with exit code 2: --at missing or out of range, an
// --advance that is not a finite non-negative number of ordinary size, a --seed that is no number,
// and a --date that is no real day or not in year-month-day form.
TEST(Probe, RejectsWrongArguments)
{
    const QStringList wrong[] = {
        {"--program-folder", "."},
        {"--program-folder", ".", "--at", "25:00:00"},
        {"--program-folder", ".", "--at", "08:00:00", "--advance", "nan"},
        {"--program-folder", ".", "--at", "08:00:00", "--advance", "inf"},
        {"--program-folder", ".", "--at", "08:00:00", "--advance", "1e300"},
        {"--program-folder", ".", "--at", "08:00:00", "--advance", "-1"},
        {"--program-folder", ".", "--at", "08:00:00", "--seed", "x"},
        {"--program-folder", ".", "--at", "08:00:00", "--date", "2026-02-30"},
        {"--program-folder", ".", "--at", "08:00:00", "--date", "07.11.2026"},
    };
    for (const QStringList& arguments : wrong) {
        QProcess probe;
        probe.start(probePath(), arguments);
        // ASSERT ends the loop at the first probe that does not finish, so later cases are not run
        // against a stuck process.
        ASSERT_TRUE(probe.waitForFinished(60000));
        EXPECT_EQ(probe.exitCode(), 2) << arguments.join(' ').toStdString();
    }
}

// The route map's markers are expected although the fixture's database holds only line L; their
// number, place and names are checked as they stand.
TEST(Probe, ReportsTheRouteMapsMarkersAndWindow)
{
    StationFixture fixture;
    fixture.addStation(stationRow("L", "A"));
    fixture.write();
    const QJsonObject state = runProbe(
        {"--program-folder", fixture.folder(), "--line", "L", "--station", "A", "--at", "10:00:00"});
    const QJsonObject controls = state["controls"].toObject();
    const QJsonObject g01 = controls["MapForm1.SN_G01"].toObject();
    EXPECT_EQ(g01["left"].toInt(), 357);
    EXPECT_EQ(g01["top"].toInt(), 592);
    EXPECT_EQ(g01["width"].toInt(), 10);
    EXPECT_EQ(g01["height"].toInt(), 10);
    EXPECT_EQ(g01["hint"].toString(), "渋谷 - Shibuya");
    EXPECT_TRUE(g01["visible"].toBool());
    EXPECT_EQ(controls["MapForm1.SN_MM03"].toObject()["hint"].toString(), "方南町 - Honancho");
    int markers = 0;
    // Every map marker is reported as a control named with the MapForm1.SN_ prefix.
    for (const QString& key : controls.keys())
        markers += key.startsWith("MapForm1.SN_");
    EXPECT_EQ(markers, 228);
    // Windows are reported by form name, with their size, centring and scroll position.
    const QJsonObject map = state["windows"].toObject()["MapForm1"].toObject();
    EXPECT_EQ(map["caption"].toString(), "◆ DUVIV OVEVER MAP");
    EXPECT_TRUE(map["visible"].toBool());
    EXPECT_TRUE(map["centred"].toBool());
    EXPECT_EQ(map["width"].toInt(), 800);
    EXPECT_EQ(map["height"].toInt(), 602);
    EXPECT_EQ(map["scrollLeft"].toInt(), 183);
    EXPECT_EQ(map["scrollTop"].toInt(), 229);
}

// The album lists only the picture files, sorted by name, with an upper-case extension kept;
// notes.txt is left out.
TEST(Probe, ReportsTheAlbumShownAndTheInformationWindow)
{
    StationFixture fixture;
    fixture.addStation(stationRow("L", "A"));
    fixture.write();
    const QString album = fixture.folder() + "/Picture/L/A";
    QDir().mkpath(album);
    for (const char* name : {"b.png", "a.JPG", "notes.txt"}) {
        QFile f(album + "/" + name);
        // Opening for writing creates an empty file, enough for the listing, which does not look
        // at the content.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const QJsonObject state = runProbe(
        {"--program-folder", fixture.folder(), "--line", "L", "--station", "A", "--at", "10:00:00"});
    const QJsonObject shown = state["album"].toObject();
    EXPECT_EQ(shown["folder"].toString(), album);
    EXPECT_EQ(shown["files"].toArray(), QJsonArray({"a.JPG", "b.png"}));
    EXPECT_EQ(shown["order"].toString(), "name");
    const QJsonObject controls = state["controls"].toObject();
    // Controls of other forms are keyed with the form's name as prefix; the main form's are not.
    EXPECT_EQ(controls["InfoForm1.SpeedButton2"].toObject()["caption"].toString(), "CLOSE (&X)");
    EXPECT_TRUE(controls["InfoForm1.Label3"].toObject()["caption"].toString().startsWith("mail : "));
    EXPECT_TRUE(controls["InfoForm1.Label2"].toObject()["caption"].toString().startsWith("url : "));
    EXPECT_EQ(controls["IkThumb1"].toObject()["width"].toInt(), 386);
}

// --speech-out: every speak event of the run rendered by the real engine
// into DIR/NNN.wav, in event order, each event naming its file and when
// its loudspeaker zone plays it. Two trains due in the same minute on the
// two tracks of one island platform: their announcements one after the
// other, and the arrival said once, not twice over itself.
TEST(Probe, WritesEachAnnouncementAsAWaveFile)
{
    // Line and station come from the settings file here, with Japanese announcements only, since
    // no --line or --station is given.
    StationFixture fixture;
    addIslandLine(fixture, {{"ZIKOKU1", "西:西町\r\n\r\n10:,西06"}, {"ZIKOKU2", "東:東町\r\n\r\n10:,東06"}});
    fixture.write();
    fixture.writeSettings({"[SET]", "NOW_ROSEN=L", "NOW_EKI=B", "S02=1", "LANGUAGE_J=1", "LANGUAGE_E=0"});
    // The built program's Japanese voice.
    QFile::link(programFolder() + "/Voice", fixture.path("Voice"));
    QTemporaryDir out, cache;
    QProcess probe;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The cache goes to a temporary folder, so the run neither reads nor fills the user's cache.
    env.insert("XDG_CACHE_HOME", cache.path());
    probe.setProcessEnvironment(env);
    probe.start(
        probePath(),
        {"--program-folder", fixture.folder(), "--at", "10:04:55", "--advance", "60", "--speech-out", out.path()});
    // A longer wait than runProbe's, since each announcement is rendered to a file.
    ASSERT_TRUE(probe.waitForFinished(120000));
    const QJsonObject state = QJsonDocument::fromJson(probe.readAllStandardOutput()).object();
    QStringList wavs;
    QVector<QJsonObject> speaks;
    for (const QJsonValue& e : state["events"].toArray()) {
        const QJsonObject event = e.toObject();
        if (event["kind"].toString() == "speak") {
            wavs << event["wav"].toString();
            speaks << event;
        }
    }
    // The timing checks below need the Japanese voice; without it they are skipped.
    const bool voice = QFile::exists(fixture.path("Voice/nitech_jp_atr503_m001.htsvoice"));
    ASSERT_GE(speaks.size(), 6);  // two approaches, two arrivals, two departures
    // The moment the zone's loudspeaker is free again: invalid until the first played
    // announcement.
    QTime free;
    int dropped = 0;
    for (const QJsonObject& event : speaks) {
        EXPECT_EQ(event["zone"].toInt(), 1) << "slots 1 and 2 share the near platform";
        if (!voice || event["wav"].toString().isEmpty())
            continue;
        // A repeat dropped because the same text is still playing has no playing time of its own
        // and is only counted.
        if (event["dropped"].toString() == "repeat") {
            ++dropped;
            continue;
        }
        // Each announcement plays no earlier than asked and no earlier than the end of the one
        // before it, so the zone's announcements never overlap.
        const QTime plays = QTime::fromString(event["plays"].toString(), "HH:mm:ss.zzz");
        const QTime asked = QTime::fromString(event["at"].toString(), "HH:mm:ss.zzz");
        ASSERT_TRUE(plays.isValid()) << event["plays"].toString().toStdString();
        EXPECT_GE(plays, asked);
        if (free.isValid())
            EXPECT_GE(plays, free) << "one after the other";
        // Example: one played at 10:05:00.000 lasting 4,500 ms frees the zone at 10:05:04.500.
        free = plays.addMSecs(int(WaveFile::lengthMsecs(event["wav"].toString())));
    }
    if (voice)
        EXPECT_EQ(dropped, 1) << "the second train's arrival text, while the first's is still playing";
    ASSERT_GE(wavs.size(), 2);
    if (QFile::exists(fixture.path("Voice/nitech_jp_atr503_m001.htsvoice")))
        EXPECT_FALSE(wavs.first().isEmpty());
    for (int i = 0; i < wavs.size(); ++i) {
        // Files are numbered from 001 in event order, and an event with no file still takes its
        // number: i = 0 gives 001.wav, i = 4 gives 005.wav.
        const QString expected = QDir(out.path()).filePath(QString("%1.wav").arg(i + 1, 3, 10, QChar('0')));
        if (wavs[i].isEmpty()) {
            // No installed voice speaks it: no file.
            EXPECT_FALSE(QFile::exists(expected));
            continue;
        }
        EXPECT_EQ(wavs[i], expected);
        QFile wav(expected);
        ASSERT_TRUE(wav.open(QIODevice::ReadOnly));
        // A written file must begin with the RIFF header of a wave file and hold more than 10,000
        // bytes.
        EXPECT_TRUE(wav.read(4) == "RIFF");
        EXPECT_GT(wav.size(), 10000);
    }
}

namespace {

// Station A of line L on one day type: its track 1 names the day in its
// title line and runs trains at 08:00 on weekdays, 08:30 on holidays.
void writeDayDatabases(StationFixture& fixture)
{
    // The weekday row goes to network.db; clearRows then leaves only the holiday row for
    // network-holiday.db, so each database holds one version of station A.
    fixture.addStation(stationRow("L", "A", {{"ZIKOKU1", "xx:X\r\nA 平日 時刻表1\r\n08:,xx00\r\n00:,xx40"}}));
    fixture.write();
    fixture.clearRows();
    fixture.addStation(stationRow("L", "A", {{"ZIKOKU1", "xx:X\r\nA 土休日 時刻表1\r\n08:,xx30\r\n00:,xx50"}}));
    fixture.write("network-holiday.db");
}

}  // namespace

// Each case runs the probe once; the title line of the loaded row shows which database supplied
// the station.
TEST(Probe, RunsTheTimetableOfTheServiceDayOfADateAndSaysWhich)
{
    StationFixture fixture;
    writeDayDatabases(fixture);
    const struct {
        QStringList date;
        const char* at;
        const char* dayType;
        const char* database;
        const char* firstDeparture;
        const char* serviceDate;
    } cases[] = {
        // Without a date: the weekday timetable, as always.
        {{}, "08:10:00", "weekday", "network.db", "07:59-08:00 X", "2026-11-04"},
        {{"--date", "2026-11-06"}, "23:50:00", "weekday", "network.db", "07:59-08:00 X", "2026-11-06"},  // Friday
        {{"--date", "2026-11-07"}, "00:30:00", "weekday", "network.db", "07:59-08:00 X", "2026-11-06"},  // its night
        {{"--date", "2026-11-07"}, "05:00:00", "holiday", "network-holiday.db", "08:29-08:30 X", "2026-11-07"},
        {{"--date", "2026-11-03"},
         "08:10:00",
         "holiday",
         "network-holiday.db",
         "08:29-08:30 X",
         "2026-11-03"},  // 文化の日
        {{"--date", "2026-12-30"}, "08:10:00", "holiday", "network-holiday.db", "08:29-08:30 X", "2026-12-30"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.date.join(' ') + " " + c.at).toStdString());
        const QJsonObject state = runProbe(
            QStringList{"--program-folder", fixture.folder(), "--line", "L", "--station", "A", "--at", c.at} + c.date);
        const QJsonObject day = state["day"].toObject();
        EXPECT_EQ(day["dayType"].toString(), c.dayType);
        EXPECT_EQ(day["database"].toString(), c.database);
        EXPECT_EQ(day["serviceDate"].toString(), c.serviceDate);
        // The calendar is followed only when a date is given; without one the weekday timetable
        // runs.
        EXPECT_EQ(day["followsCalendar"].toBool(), !c.date.isEmpty());
        EXPECT_FALSE(day["shifted"].toBool());
        EXPECT_EQ(day["zone"].toString(), "local");
        EXPECT_EQ(state["lists"].toObject()["Memo1_1"].toArray().first().toString(), c.firstDeparture);
        const QString title = state["row"].toObject()["ZIKOKU1"].toString().split("\r\n").value(1);
        EXPECT_EQ(title, QString("A %1 時刻表1").arg(QString(c.dayType) == "holiday" ? "土休日" : "平日"));
    }
}

// With TOKYO_TIME=1 in the settings, --at and --date are read on Tokyo's clock: the reported date
// and time equal those given, Saturday 05:00 is past 03:00 and so runs the holiday timetable, and
// the window title begins with the Tokyo marker.
TEST(Probe, ReadsTheDateAndTimeOnTokyosClockWhenTheSettingsKeepIt)
{
    StationFixture fixture;
    writeDayDatabases(fixture);
    fixture.writeSettings({"[SET]", "NOW_ROSEN=L", "NOW_EKI=A", "TOKYO_TIME=1"});
    const QJsonObject state = runProbe(
        {"--program-folder", fixture.folder(), "--at", "05:00:00", "--date", "2026-11-07"});
    const QJsonObject day = state["day"].toObject();
    EXPECT_EQ(day["zone"].toString(), "tokyo");
    EXPECT_EQ(day["date"].toString(), "2026-11-07");
    EXPECT_EQ(day["time"].toString(), "05:00:00.000");
    EXPECT_EQ(day["dayType"].toString(), "holiday");
    EXPECT_TRUE(state["windows"].toObject()["MainForm1"].toObject()["caption"].toString().startsWith(
        "東京 2026/11/07(土) 05:00 — "));
}

// The real scheduler with its time moved to 10:05:56 gives what the probe
// gives at that time: the same sounds and announcements in the same order,
// each within a few ticks of the same moment (a standing train, its doors
// closing at second 57, its departure at 10:06 and the sound of it).
TEST(Probe, TheRealClockMovedToATimeRunsAsTheProbeAtThatTime)
{
    // Track 2 has trains at 10:06 and 10:08, and the five sound files exist so that each play can
    // be logged.
    StationFixture fixture;
    addIslandLine(fixture, {{"ZIKOKU2", "東:東町\r\n\r\n10:,東06,東08"}});
    fixture.addSounds({"t_s.wav", "t_r.wav", "exp.wav", "open2.wav", "close2.wav"});
    fixture.write();
    fixture.writeSettings({"[SET]", "NOW_ROSEN=L", "NOW_EKI=B", "S02=1"});
    const QTime start(10, 5, 56);
    constexpr int kRunMs = 7500;

    // What happened, in order: kind and what it concerned, and when.
    struct Happening {
        QString what;
        qint64 at;
    };
    // Each event becomes its kind plus whichever of player, file, instance and text it has, with
    // its time in milliseconds since midnight, so sounds and texts are compared as well as kinds.
    auto happenings = [](const QJsonArray& events) {
        QVector<Happening> list;
        for (const QJsonValue& v : events) {
            const QJsonObject e = v.toObject();
            QString what = e["kind"].toString();
            for (const char* field : {"player", "file", "instance", "text"})
                if (e.contains(field))
                    what += u' ' + e[field].toString();
            const QTime at = QTime::fromString(e["at"].toString(), "HH:mm:ss.zzz");
            list.append({what, at.msecsSinceStartOfDay()});
        }
        return list;
    };

    const QJsonObject probe = runProbe({"--program-folder", fixture.folder(), "--at", "10:05:56", "--advance", "8"});
    const QVector<Happening> expected = happenings(probe["events"].toArray());

    // The program starts as the probe's does, on the real clock moved to that time.
    RealScheduler scheduler;
    RecordingHost host(scheduler, 1);
    host.programFolder = fixture.folder();
    // The clock is moved before the program is built, so its start-up already sees 10:05:56 of
    // today.
    scheduler.shiftTo(QDateTime(QDate::currentDate(), start, scheduler.timeZone()));
    Program program(host, fixture.folder());
    program.show();
    // The real timers run for 7.5 s of wall time in this event loop, then the program is closed.
    QEventLoop loop;
    QTimer::singleShot(kRunMs, &loop, &QEventLoop::quit);
    loop.exec();
    program.close();
    QJsonArray real;
    // The recording host's log is turned into the probe's JSON shape, so the same happenings
    // lambda reads both.
    for (const EventLog::Event& e : host.log().events()) {
        QJsonObject o{{"kind", e.kind}, {"at", EventLog::timeOfDay(e.at)}};
        for (auto it = e.fields.begin(); it != e.fields.end(); ++it)
            o.insert(it.key(), it.value());
        real.append(o);
    }
    const QVector<Happening> got = happenings(real);

    // Both ran longer than this; compare what both saw before it.
    const qint64 end = QTime(10, 6, 2, 800).msecsSinceStartOfDay();
    QStringList expectedWhat, gotWhat;
    for (const Happening& h : expected)
        if (h.at < end)
            expectedWhat.append(h.what);
    for (const Happening& h : got)
        if (h.at < end)
            gotWhat.append(h.what);
    // ASSERT so that lists of different length are never indexed together below.
    ASSERT_EQ(gotWhat, expectedWhat);
    EXPECT_GE(expectedWhat.size(), 4);
    // Each happening within 300 ms of the probe's time for it.
    for (qsizetype i = 0; i < expectedWhat.size(); ++i)
        EXPECT_NEAR(double(got[i].at), double(expected[i].at), 300.0) << expectedWhat[i].toStdString();
}

// eSpeak NG's data missing: that engine's voices are left out and the run
// goes on (the library would otherwise end the process at its start-up).
TEST(Probe, ASpeechEngineThatCannotStartOnlyLeavesItsVoicesOut)
{
    StationFixture fixture;
    fixture.addStation(stationRow("L", "B", {{"EKI_E", "Bee"}}));
    fixture.write();
    QTemporaryDir out, cache, noData;
    QProcess probe;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_CACHE_HOME", cache.path());
    // An empty folder as eSpeak NG's data path, so that engine cannot start.
    env.insert("ESPEAK_DATA_PATH", noData.path());
    probe.setProcessEnvironment(env);
    probe.start(probePath(),
                {"--program-folder", fixture.folder(), "--line", "L", "--station", "B", "--at", "10:04:55",
                 "--speech-out", out.path()});
    ASSERT_TRUE(probe.waitForFinished(60000));
    // The run ends normally with code 0 and a station loaded, and no item of the voice list starts
    // with the engine's name.
    EXPECT_EQ(probe.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(probe.exitCode(), 0);
    const QJsonObject state = QJsonDocument::fromJson(probe.readAllStandardOutput()).object();
    ASSERT_EQ(state["station"].toString(), "B");
    for (const QJsonValue& item : state["controls"].toObject()["VoiceForm1.ComboBox1"].toObject()["items"].toArray())
        EXPECT_FALSE(item.toString().startsWith("eSpeak")) << item.toString().toStdString();
}

// The album's menu and a click through the probe: a second photo of one
// name is kept beside the first, a link in the album is never written
// through, a deleted picture goes to the trash, a hostile address opens nothing.
TEST(Probe, AlbumAddDeleteAndClicksShowTheirEffects)
{
    // URL1 holds a file address, which the click on SpeedButton1 must not open.
    StationFixture fixture;
    fixture.addStation(stationRow("L", "A", {{"URL1", "file:///etc/passwd"}}));
    fixture.write();
    QTemporaryDir home;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // HOME and XDG_DATA_HOME in a temporary folder, so the deleted picture lands in the trash
    // under data/Trash/files there.
    env.insert("HOME", home.path());
    env.insert("XDG_DATA_HOME", home.path() + "/data");
    // ASSERT in a lambda returning void only leaves the lambda; the test goes on.
    auto put = [](const QString& path, const QByteArray& bytes) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    put(home.filePath("one/p.jpg"), "first photo");
    put(home.filePath("two/p.jpg"), "second photo");
    put(home.filePath("outside.jpg"), "not the album's");
    const QString album = fixture.folder() + "/Picture/L/A";
    QDir().mkpath(album);
    // q.jpg in the album is a link to a file outside it; adding three/q.jpg must not write through
    // the link, so the photo is kept as q (2).jpg and outside.jpg keeps its bytes.
    ASSERT_TRUE(QFile::link(home.filePath("outside.jpg"), album + "/q.jpg"));
    put(home.filePath("three/q.jpg"), "third photo");

    const QJsonObject state = runProbe({"--program-folder", fixture.folder(), "--line", "L", "--station", "A", "--at",
                                        "10:00:00", "--album-add", home.filePath("one/p.jpg"),
                                        home.filePath("two/p.jpg"), home.filePath("three/q.jpg"), "--album-delete",
                                        "p.jpg", "--click", "SpeedButton1"},
                                       nullptr, env);
    // two/p.jpg became p (2).jpg beside p.jpg, then p.jpg was deleted, leaving these three names.
    EXPECT_EQ(state["album"].toObject()["files"].toArray(), QJsonArray({"p (2).jpg", "q (2).jpg", "q.jpg"}));
    QFile outside(home.filePath("outside.jpg"));
    ASSERT_TRUE(outside.open(QIODevice::ReadOnly));
    EXPECT_EQ(outside.readAll(), "not the album's");
    QStringList kinds;
    QString refused;
    for (const QJsonValue& e : state["events"].toArray()) {
        const QJsonObject event = e.toObject();
        kinds << event["kind"].toString();
        if (event["kind"].toString() == "message" && event["text"].toString().contains("/etc/passwd"))
            refused = event["text"].toString();
    }
    // No open event, exactly one question event, and a message naming the refused address.
    EXPECT_FALSE(kinds.contains("open"));
    EXPECT_EQ(kinds.count("question"), 1);
    EXPECT_FALSE(refused.isEmpty());
    EXPECT_TRUE(QFile::exists(home.path() + "/data/Trash/files/p.jpg"));
}

// A route map marker answers a press of the mouse button, and --click
// gives it one: the main window moves to the marker's station.
TEST(Probe, AClickOnARouteMapMarkerMovesToItsStation)
{
    // The built program's own folder and database, with the route map's real stations; the click
    // on marker G03 moves from 渋谷 to 外苑前.
    const QJsonObject state = runProbe({"--program-folder", programFolder(), "--line", "銀座線", "--station", "渋谷",
                                        "--at", "10:00:00", "--click", "MapForm1.SN_G03"});
    EXPECT_EQ(state["line"].toString(), "銀座線");
    EXPECT_EQ(state["station"].toString(), "外苑前");
}

// The probe speaks the language of its locale, as the program does: its
// JSON holds the texts a user of that locale sees, and the caption lines.
TEST(Probe, ShowsTheTextsOfItsLocalesLanguage)
{
    StationFixture fixture;
    fixture.addStation(stationRow("L", "A"));
    fixture.write();
    // LC_ALL is saved so it can be put back after the cases.
    const QByteArray saved = qgetenv("LC_ALL");
    const struct {
        const char* locale;
        const char* guideHint;
        const char* captionsItem;
        const char* voiceWindow;
    } cases[] = {
        {"en_US.UTF-8", "User guide", "Show captions", "Platform announcements - voice settings"},
        {"ja_JP.UTF-8", "ユーザーズガイド", "字幕を表示する", "ホームアナウンス - ボイス設定"},
        {"C", "ユーザーズガイド", "字幕を表示する", "ホームアナウンス - ボイス設定"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        // runProbe's default environment argument is taken at each call, so the locale set here
        // reaches the probe.
        qputenv("LC_ALL", c.locale);
        const QJsonObject state = runProbe(
            {"--program-folder", fixture.folder(), "--line", "L", "--station", "A", "--at", "10:00:00"});
        const QJsonObject controls = state["controls"].toObject();
        EXPECT_EQ(controls["FadeButton4"].toObject()["hint"].toString().toStdString(), c.guideHint);
        EXPECT_EQ(controls["S11"].toObject()["caption"].toString().toStdString(), c.captionsItem);
        EXPECT_FALSE(controls["Caption1"].toObject()["visible"].toBool());
        EXPECT_TRUE(controls["Caption1"].toObject().contains("caption"));
        // In the C locale the texts are Japanese, the same as in the Japanese locale.
        EXPECT_EQ(state["windows"]["VoiceForm1"]["caption"].toString().toStdString(), c.voiceWindow);
    }
    qputenv("LC_ALL", saved);
}
