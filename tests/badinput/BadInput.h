#pragma once
// What the bad-input tests share: a small real network with a station B on
// line L that uses every column the program reads, a good station G1 on a
// line G of its own, a settings file the user has been keeping, and a run of
// the program in simulated time (recording host) that tells what the user
// would have seen.
//
// Every case spoils one thing of line L and then checks the same promises:
// no crash, no storm of boxes, a later move to G1 shows G1 and runs its train
// normally, and the settings file comes back with nothing lost.

#include "core/Control.h"
#include "core/Failure.h"
#include "forms/Program.h"
#include "hosts/recording/RecordingHost.h"
#include "support/StationFixture.h"
#include "support/Text.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QSet>
#include <QTime>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace badinput {

inline const QStringList kSounds = {"t_s.wav",    "t_r.wav",    "g_s.wav",   "g_r.wav",   "exp.wav",
                                    "open1.wav",  "open2.wav",  "open3.wav", "open4.wav", "close1.wav",
                                    "close2.wav", "close3.wav", "close4.wav"};

// Station B: every column holds a value the program uses. Slot 2 has
// stopping trains at 10:06 and 10:20 (doors on slot 2), slot 1 at 10:12, a
// train passes slot 1 at 10:09, trains ending here arrive on slot 1 at 10:15.
inline Row goodStationB()
{
    return stationRow("L", "B",
                      {{"ROSEN_E", "Test Line"},
                       {"EKI_E", "Bee"},
                       {"STA_NO", "T02"},
                       {"COLOR", 33023},
                       {"FLOOR", -1},
                       {"ADDRESS", "1-2-3 Bee"},
                       {"URL1", "http://example.invalid/b"},
                       {"RINSETU", "C"},
                       {"HOME", "島1"},
                       {"STRUCT1", "0111111119"},
                       {"STRUCT2", "0111111119"},
                       {"HOMEN1", "A方面"},
                       {"HOMEN2", "C方面"},
                       {"NORIBA1", "1"},
                       {"NORIBA2", "2"},
                       {"ZIKOKU1", crlf({"西:西町", "", "10:,西12"})},
                       {"ZIKOKU2", crlf({"東:東町,急:急行", "", "10:,東06,急東20"})},
                       {"ZIKOKU3", crlf({"西:西町", "", "10:,西13"})},
                       {"ZIKOKU4", crlf({"東:東町", "", "10:,東14"})},
                       {"P_ZIKOKU1", crlf({"10:,9"})},
                       {"P_ZIKOKU2", crlf({"10:,17"})},
                       {"P_ZIKOKU3", crlf({"10:,9"})},
                       {"P_ZIKOKU4", crlf({"10:,9"})},
                       {"END", "終"},
                       {"CYAKU1", 1},
                       {"HATU1", 1},
                       {"CYAKU2", 2},
                       {"HATU2", 2},
                       {"RENRAKU_J", "C線"},
                       {"RENRAKU_E", "the C Line"}});
}

inline Row goodTrainL()
{
    return {{"ROSEN_J", "L"}, {"IMAGE", "t"}, {"TYPE", "t type"}, {"SOUND", "t"}, {"ZAHYO", "100,400"}};
}

inline const QByteArray kSettings
    = "; kept by the user\r\n[SET]\r\nNOW_ROSEN=L\r\nNOW_EKI=B\r\nS01=1\r\nS02=1\r\nS08=1\r\nVOICE=1\r\n"
      "LANGUAGE_J=1\r\nLANGUAGE_E=1\r\n\r\n[OTHER]\r\nPATH=C:\\Quorel\\Train\r\n";
// The same after a run that ended at G1.
inline QByteArray settingsAtG1()
{
    QByteArray s = kSettings;
    s.replace("NOW_ROSEN=L\r\n", "NOW_ROSEN=G\r\n");
    s.replace("NOW_EKI=B\r\n", "NOW_EKI=G1\r\n");
    return s;
}

inline void writePictures(StationFixture& fixture, const QString& image, int width)
{
    QDir(fixture.folder()).mkpath("Train/Door");
    QImage picture(width, 58, QImage::Format_RGB32);
    picture.fill(qRgb(0, 90, 200));
    picture.save(fixture.path("Train/" + image + ".dat"), "BMP");
    for (int n = 0; n <= 10; ++n) {
        QImage frame(18, 26, QImage::Format_RGB32);
        frame.fill(qRgb(n, n, n));
        frame.save(fixture.path(QString("Train/Door/%1_%2.dat").arg(image).arg(n)), "BMP");
    }
}

// Stations A, B, C of line L, G1 of line G, one kind of train each.
// stationB and trainL are the rows under test.
inline void buildNetwork(StationFixture& fixture, const Row& stationB = goodStationB(),
                         const Row& trainL = goodTrainL())
{
    fixture.addStation(stationRow("L", "A", {{"EKI_E", "Ay"}, {"ZIKOKU1", crlf({"終:終点", "", "10:,終14"})}}));
    fixture.addStation(stationB);
    fixture.addStation(stationRow("L", "C", {{"EKI_E", "Cee"}, {"ZIKOKU2", crlf({"終:終点", "", "10:,終17"})}}));
    fixture.addStation(stationRow("G", "G1",
                                  {{"ROSEN_E", "Good Line"},
                                   {"EKI_E", "Gee"},
                                   {"STA_NO", "G01"},
                                   {"COLOR", 255},
                                   {"FLOOR", 1},
                                   {"HOME", "島1"},
                                   {"STRUCT1", "0111111119"},
                                   {"NORIBA1", "1"},
                                   {"NORIBA2", "2"},
                                   {"ZIKOKU2", crlf({"北:北町", "", "10:,北24"})}}));
    fixture.addTrain(trainL);
    fixture.addTrain({{"ROSEN_J", "G"}, {"IMAGE", "g"}, {"TYPE", "g type"}, {"SOUND", "g"}, {"ZAHYO", "100,400"}});
    writePictures(fixture, "t", 600);
    writePictures(fixture, "g", 600);
    fixture.addSounds(kSounds);
    fixture.write();
}

inline void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(bytes);
}

inline QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What a run showed the user.
struct Outcome {
    QStringList boxes;  // error boxes, in order
    QList<int> counts;  // how many failures each box stands for
    int boxesAfterGoodMove = 0;
    bool goodStationShown = false;  // G1's name plate and board
    bool goodTrainHalted = false;   // G1's train stood at its platform with the doors open
    QByteArray settings;            // the settings file after the close

    QString summary() const
    {
        QStringList parts;
        for (int i = 0; i < boxes.size(); ++i)
            parts << QStringLiteral("[%1x] %2").arg(counts[i]).arg(boxes[i].left(160));
        return parts.isEmpty() ? QStringLiteral("no box") : parts.join(QStringLiteral(" | "));
    }
};

// Starts the program at 10:04:50 on the folder's settings (L/B), runs to
// 10:21, moves to G1, runs to 10:24:10 and closes the program.
class ProgramRun {
public:
    explicit ProgramRun(StationFixture& fixture) : m_folder(fixture.folder()) {}
    explicit ProgramRun(QString folder) : m_folder(std::move(folder)) {}

    // Called once the window is shown, before the time runs.
    std::function<void(Program&)> onStarted;

    // Before start(): a host without a speech engine, etc.
    RecordingHost& host()
    {
        if (!m_host) {
            m_host = std::make_unique<RecordingHost>(QTime(10, 4, 50).msecsSinceStartOfDay(), 3);
            m_host->programFolder = m_folder;
            m_host->speechEngine().voices = {{"L&H TTS3000", 2, 1041}, {"TruVoice", 2, 1033}};
        }
        return *m_host;
    }

    // Returns null when the program cannot start (the database could not be
    // opened): the box is then the first of the outcome's boxes.
    Outcome run(const QTime& firstPartUntil = QTime(10, 21, 0))
    {
        Outcome outcome;
        RecordingHost& h = host();
        try {
            m_program = std::make_unique<Program>(h, m_folder);
        } catch (const Failure& failure) {
            outcome.boxes << failure.message();
            outcome.counts << 1;
            outcome.settings = readFile(settingsPath());
            return outcome;
        }
        m_program->show();
        if (onStarted)
            onStarted(*m_program);
        runUntil(firstPartUntil);
        const int before = int(h.log().ofKind("error").size());

        TMainForm1& m = *m_program->MainForm1;
        m.currentLine = "G";
        m.currentStation = "G1";
        h.dispatch().deliver([&] { m.Button0Click(nullptr); });
        outcome.goodStationShown = m.Info00_01.caption() == "G1" && m.Info06_3.caption() == "10:24 北町";
        runUntil(QTime(10, 23, 45));
        const int stopPoint = (1500 - 600) / 2 + 50;
        outcome.goodTrainHalted = !m.Train02t.enabled() && qAbs(m.Train02.left() - stopPoint) <= 1
            && m.Train02.hint() == "g type" && !m.Door02t.enabled() && m.Door02.left() == m.Train02.left();
        runUntil(QTime(10, 24, 10));
        m_program->close();

        for (const EventLog::Event& e : h.log().ofKind("error")) {
            outcome.boxes << e.fields["message"].toString();
            outcome.counts << e.fields["count"].toInt();
        }
        outcome.boxesAfterGoodMove = int(outcome.boxes.size()) - before;
        outcome.settings = readFile(settingsPath());
        return outcome;
    }

    QString settingsPath() const { return QDir(m_folder).filePath("I_Quorel.ini"); }

    Program* program() { return m_program.get(); }

private:
    void runUntil(const QTime& t)
    {
        const qint64 now = m_host->virtualTime().msecsSinceMidnight();
        m_host->virtualTime().advance(t.msecsSinceStartOfDay() - now);
    }

    QString m_folder;
    std::unique_ptr<RecordingHost> m_host;
    std::unique_ptr<Program> m_program;
};

// Between two actions of the user the same message is never shown twice:
// a failure met again is counted on its box.
inline bool eachMessageOnce(const QStringList& boxes)
{
    return QSet<QString>(boxes.begin(), boxes.end()).size() == boxes.size();
}

// The promises every case keeps: each failure one box (a storm would be
// hundreds), a later move to a good station works without a box, nothing
// of the settings is lost.
inline void expectNoStormAndNothingLost(const Outcome& o, int mostBoxes = 6)
{
    for (const QString& box : o.boxes) {
        EXPECT_LE(box.size(), 501) << "a box of " << box.size() << " characters";
        for (const QChar c : box)
            EXPECT_FALSE((c.unicode() < 0x20 && c != u'\n') || c.unicode() == 0x7F) << box.toStdString();
    }
    const QStringList firstPart = o.boxes.mid(0, o.boxes.size() - o.boxesAfterGoodMove);
    EXPECT_TRUE(eachMessageOnce(firstPart)) << o.summary().toStdString();
    EXPECT_LE(o.boxes.size(), mostBoxes) << o.summary().toStdString();
    EXPECT_EQ(o.boxesAfterGoodMove, 0) << o.summary().toStdString();
    EXPECT_TRUE(o.goodStationShown) << o.summary().toStdString();
    EXPECT_TRUE(o.goodTrainHalted) << o.summary().toStdString();
    EXPECT_EQ(o.settings, settingsAtG1()) << o.settings.toStdString();
}

}  // namespace badinput
