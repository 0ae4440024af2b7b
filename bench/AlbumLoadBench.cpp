// The program with a photo album of 300 camera photos (4000 x 3000 JPEG) at
// 表参道 on the 銀座線: how much the album's thumbnailing costs the station
// move and the timers of a train run. In one run:
//  1. moves 渋谷 -> 表参道 with the album folder put aside (the move without
//     the album), then with it back and the disk cache emptied before each
//     move (each move starts thumbnailing all 300 photos afresh);
//  2. four trains run in at 表参道 while its 300 photos are thumbnailed
//     from cold: the worst lateness of the program's timers against a bare
//     thread sleeping to deadlines beside it, in the same seconds.
// Sounds and announcements are off, so that only the album adds work.
//
//   quorel-bench-album-load [PROGRAM_FOLDER]     (under an X display)

#include "BenchSupport.h"
#include "forms/Program.h"
#include "hosts/real/QtHost.h"
#include "ui/AlbumStrip.h"
#include "ui/Fonts.h"
#include "ui/MainWindow.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kPhotos = 300;
constexpr int kMoves = 8;

void runFor(int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
}

struct Spread {
    double median = 0, worst = 0;
};

Spread spread(std::vector<double> ms)
{
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], ms.back()};
}

}  // namespace

int main(int argc, char** argv)
{
    QTemporaryDir dir;
    qputenv("HOME", dir.path().toLocal8Bit());
    qputenv("XDG_DATA_HOME", (dir.path() + "/data").toLocal8Bit());
    const QString cache = dir.path() + "/cache";
    qputenv("XDG_CACHE_HOME", cache.toLocal8Bit());
    QApplication app(argc, argv);
    installFontSubstitutes();
    const QString source = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QCoreApplication::applicationDirPath();

    const QString folder = dir.path() + "/program";
    QDir().mkpath(folder);
    QFile::copy(QDir(source).filePath("network.db"), folder + "/network.db");
    QFile::setPermissions(folder + "/network.db", QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QFile::link(QDir(source).absoluteFilePath("Train"), folder + "/Train");
    QFile::link(QDir(source).absoluteFilePath("Sound"), folder + "/Sound");

    // Trains at least half a minute after the moves are done (they take ten
    // seconds or so): the run-in starts 31 to 90 s from now.
    QTime departure = QTime::currentTime().addSecs(150);
    departure = QTime(departure.hour(), departure.minute());
    bench::giveFourTrains(folder + "/network.db", departure);
    const QTime runIn = departure.addSecs(-60);

    const QString album = folder + "/Picture/銀座線/表参道";
    const QString aside = dir.path() + "/aside";
    QDir().mkpath(album);
    QElapsedTimer made;
    made.start();
    constexpr int kDrawn = 6;
    for (int i = 0; i < kPhotos; ++i) {
        const QString path = album + QStringLiteral("/IMG_%1.JPG").arg(i, 4, 10, QChar(u'0'));
        if (i < kDrawn)
            bench::photo(i).save(path, "JPEG", 88);
        else
            QFile::copy(album + QStringLiteral("/IMG_%1.JPG").arg(i % kDrawn, 4, 10, QChar(u'0')), path);
    }
    std::printf("%d photos of 4000 x 3000 made in %.1f s; load average %s", kPhotos, made.elapsed() / 1e3,
                bench::loadAverage().constData());

    QFile ini(folder + "/I_Quorel.ini");
    ini.open(QIODevice::WriteOnly);
    ini.write("[SET]\nNOW_ROSEN=銀座線\nNOW_EKI=渋谷\nS01=0\nS02=0\n");
    ini.close();

    QtHost host;
    Program program(host, folder);
    MainWindow window(program);
    host.setMainWindow(&window);
    window.show();
    runFor(1000);
    TMainForm1& main = *program.MainForm1;
    auto* strip = window.findChild<album::AlbumStrip*>();
    if (!strip) {
        std::printf("no album strip in the window\n");
        return 1;
    }
    auto moveTo = [&](const char* station) {
        main.currentLine = QStringLiteral("銀座線");
        main.currentStation = QString::fromUtf8(station);
        QElapsedTimer t;
        t.start();
        host.dispatch().deliver([&] { main.Button0Click(nullptr); });
        QApplication::processEvents();
        return t.nsecsElapsed() / 1e6;
    };

    // 1. The station move without and with the album.
    std::vector<double> without, with;
    QDir().rename(album, aside);
    for (int i = 0; i < kMoves; ++i) {
        moveTo("渋谷");
        runFor(100);
        without.push_back(moveTo("表参道"));
        runFor(100);
    }
    QDir().rename(aside, album);
    int pendingAfterMove = 0;
    for (int i = 0; i < kMoves; ++i) {
        moveTo("渋谷");
        runFor(100);
        QDir(cache).removeRecursively();
        with.push_back(moveTo("表参道"));
        pendingAfterMove = std::max(pendingAfterMove, strip->thumbnails().pending());
        runFor(300);
    }
    const Spread a = spread(without), b = spread(with);
    std::printf("station move 渋谷 -> 表参道, %d each: without the album median %.2f ms, worst %.2f ms; "
                "with 300 photos to thumbnail median %.2f ms, worst %.2f ms (%+.2f ms median, %+.2f ms worst)\n",
                kMoves, a.median, a.worst, b.median, b.worst, b.median - a.median, b.worst - a.worst);
    std::printf("  thumbnails still to make right after the move: %d\n", pendingAfterMove);

    // 2. A train run while the album is thumbnailed from cold.
    moveTo("渋谷");
    if (QTime::currentTime() > runIn.addSecs(-4)) {
        std::printf("the moves ran past the trains' time: no train run measured\n");
        return 1;
    }
    while (QTime::currentTime() < runIn.addSecs(-4))
        runFor(200);
    QDir(cache).removeRecursively();
    moveTo("表参道");
    bench::BareSampler bare;
    bare.record(true);
    host.realScheduler().resetLateness();
    QElapsedTimer thumbnailing;
    thumbnailing.start();
    double thumbnailsDoneS = -1;
    const QTime end = departure.addSecs(30);
    while (QTime::currentTime() < end) {
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        if (thumbnailsDoneS < 0 && strip->thumbnails().pending() == 0)
            thumbnailsDoneS = thumbnailing.elapsed() / 1e3;
    }
    bare.record(false);
    const auto late = host.realScheduler().lateness();
    const bench::Lateness machine = bare.lateness();
    std::printf("train run at 表参道 from %s to %s (run-in, halt and departure of four trains)\n",
                qPrintable(runIn.addSecs(-4).toString("HH:mm:ss")), qPrintable(end.toString("HH:mm:ss")));
    std::printf("  300 thumbnails made in %.1f s of it\n", thumbnailsDoneS);
    std::printf("  program timers: %lld ticks, mean lateness %.3f ms, worst %.3f ms (%s), over 2 ms late %lld\n",
                qlonglong(late.ticks), late.ticks ? late.totalMs / late.ticks : 0.0, late.worstMs,
                qPrintable(late.worstTimer), qlonglong(late.overTwoMs));
    machine.print("  bare thread beside it (no Qt), same time:");
    std::printf("  worst lateness over the bare thread's: %+.3f ms\n", late.worstMs - machine.worst());
    std::printf("load average at the end: %s", bench::loadAverage().constData());
    return 0;
}
