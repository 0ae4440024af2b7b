// A whole station row through a station move in the core: the bytes are
// the start time and the columns of station B's row and of its line's train
// row, split at 0x1E, written into a small real database between two plain
// neighbours. The program starts at B and runs four minutes of simulated
// time. Whatever the row holds: boxes with clear messages, never a crash, a
// hang or a storm of boxes.

#include "FuzzApp.h"
#include "hosts/recording/EventLog.h"
#include "support/ProgramHarness.h"

#include <QFileInfo>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

// The columns the bytes fill, in order; line and station stay "L" and "B"
// so that the move finds the row.
const QStringList kStationColumns
    = QStringLiteral(
          "ROSEN_E EKI_E STA_NO COLOR FLOOR ADDRESS URL1 RINSETU HOME STRUCT1 STRUCT2 HOMEN1 HOMEN2 NORIBA1 NORIBA2 "
          "ZIKOKU1 ZIKOKU2 ZIKOKU3 ZIKOKU4 P_ZIKOKU1 P_ZIKOKU2 P_ZIKOKU3 P_ZIKOKU4 END CYAKU1 HATU1 CYAKU2 HATU2 "
          "RENRAKU_J RENRAKU_E")
          .split(u' ');
const QStringList kTrainColumns = QStringLiteral("IMAGE TYPE SOUND ZAHYO").split(u' ');

// More boxes than this in four minutes without a move is a storm, and so
// are more failures in all (the repeats counted on a box).
constexpr int kMostBoxes = 20;
constexpr int kMostFailures = 100;

StationFixture& fixture()
{
    // Destroyed at exit, so that its folder goes with the run.
    static const std::unique_ptr<StationFixture> f = [] {
        // The database is written for every input: memory, not the disk.
        if (QFileInfo(QStringLiteral("/dev/shm")).isWritable())
            qputenv("TMPDIR", "/dev/shm");
        auto made = std::make_unique<StationFixture>();
        made->addTrainWithPictures(QStringLiteral("L"), QStringLiteral("t"), 600, QStringLiteral("100,400"));
        made->addSounds({"t_s.wav", "t_r.wav", "exp.wav", "open1.wav", "open2.wav", "open3.wav", "open4.wav",
                         "close1.wav", "close2.wav", "close3.wav", "close4.wav"});
        return made;
    }();
    return *f;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    startOffscreenGui();

    const QList<QByteArray> fields = QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)).split('\x1e');
    QTime at = QTime::fromString(QString::fromUtf8(fields.value(0)), QStringLiteral("HH:mm:ss"));
    if (!at.isValid())
        at = QTime(10, 5, 0);
    Row station{{QStringLiteral("ROSEN_J"), QStringLiteral("L")}, {QStringLiteral("EKI_J"), QStringLiteral("B")}};
    Row train{{QStringLiteral("ROSEN_J"), QStringLiteral("L")}};
    for (qsizetype i = 1; i < fields.size(); ++i) {
        const QString value = QString::fromUtf8(fields[i]);
        const qsizetype column = i - 1;
        if (column < kStationColumns.size())
            station.insert(kStationColumns[column], value);
        else if (column - kStationColumns.size() < kTrainColumns.size())
            train.insert(kTrainColumns[column - kStationColumns.size()], value);
    }

    StationFixture& f = fixture();
    f.clearRows();
    f.addStation(
        stationRow(QStringLiteral("L"), QStringLiteral("A"), {{QStringLiteral("EKI_E"), QStringLiteral("Ay")}}));
    f.addStation(station);
    f.addStation(
        stationRow(QStringLiteral("L"), QStringLiteral("C"), {{QStringLiteral("EKI_E"), QStringLiteral("Cee")}}));
    f.addTrain(train);
    f.write();

    ProgramHarness program(f);
    program.start(QStringLiteral("L"), QStringLiteral("B"), at);
    program.advance(4 * 60 * 1000);
    // For a look at one case: what the run did.
    if (qEnvironmentVariableIsSet("QUOREL_FUZZ_VERBOSE")) {
        std::fprintf(stderr, "%d events at %s\n", int(program.host->log().events().size()), qPrintable(program.time()));
        for (const EventLog::Event& e : program.host->log().ofKind(QStringLiteral("error")))
            std::fprintf(stderr, "error x%d: %s\n", e.fields.value(QStringLiteral("count")).toInt(),
                         qPrintable(e.fields.value(QStringLiteral("message")).toString()));
    }
    const QVector<EventLog::Event> boxes = program.host->log().ofKind(QStringLiteral("error"));
    int failures = 0;
    for (const EventLog::Event& e : boxes)
        failures += e.fields.value(QStringLiteral("count")).toInt();
    if (boxes.size() > kMostBoxes || failures > kMostFailures)
        std::abort();
    return 0;
}
