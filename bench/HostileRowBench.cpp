// Whatever a station row or a train row holds, the station move and every
// timer tick stay quick: each case below writes one hostile value into a
// copy of the built database (表参道 on the 銀座線, or that line's trains),
// moves to the station in the core (simulated time, no window) and runs
// three minutes of trains from 08:14:30 in 1 ms steps, timing each step: the
// worst step is the slowest tick (the clock's, a train's or a door's). The
// times are the thread's CPU time, so that a busy machine does not add its
// own waits to them.
//
// With --window, each case's move is also timed in the real window, as the
// user waits for it (its repaints included; wall time).
//
//   quorel-bench-hostile-rows [PROGRAM_FOLDER] [--window] [--only TEXT]   (--window: under an X display)

#include "forms/Program.h"
#include "hosts/real/QtHost.h"
#include "hosts/recording/RecordingHost.h"
#include "ui/Fonts.h"
#include "ui/MainWindow.h"

#include <QApplication>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTime>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>

namespace {

double cpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

struct Case {
    const char* what;
    const char* table;  // "station" (表参道's row) or "Train" (every 銀座線 train)
    const char* column;
    std::function<QString()> value;  // empty: the row as built
};

QString repeated(const QString& piece, int times)
{
    QString s;
    s.reserve(piece.size() * times);
    for (int i = 0; i < times; ++i)
        s += piece;
    return s;
}

const QString kHeader = QStringLiteral("渋:渋谷\r\n表参道 平日 時刻表2\r\n");

const Case kCases[] = {
    {"as built", "station", "", {}},
    {"timetable of 200,000 lines", "station", "ZIKOKU2",
     [] { return kHeader + repeated(QStringLiteral("08:,渋15,渋16\r\n"), 200000); }},
    {"timetable hour line of 100,000 minutes", "station", "ZIKOKU2",
     [] { return kHeader + QStringLiteral("08:") + repeated(QStringLiteral(",渋15"), 100000); }},
    {"timetable legend of 1 MB", "station", "ZIKOKU2",
     [] { return repeated(QStringLiteral("渋:渋谷,"), 150000) + QStringLiteral("\r\n\r\n08:,渋15"); }},
    {"passing times of 200,000 lines", "station", "P_ZIKOKU1",
     [] { return kHeader + repeated(QStringLiteral("08:,渋15\r\n"), 200000); }},
    {"segment code of 100,000 digits", "station", "STRUCT1", [] { return repeated(QStringLiteral("1"), 100000); }},
    {"station name in Latin letters of 1 MB", "station", "EKI_E",
     [] { return repeated(QStringLiteral("Omote"), 200000); }},
    {"transfers of 1 MB", "station", "RENRAKU_J", [] { return repeated(QStringLiteral("千代田線、"), 100000); }},
    {"10,000 adjacent stations", "station", "RINSETU", [] { return repeated(QStringLiteral("永田町,"), 10000); }},
    {"address of 1 MB", "station", "ADDRESS", [] { return repeated(QStringLiteral("東京都港区"), 200000); }},
    {"100,000 door positions", "Train", "ZAHYO",
     [] { return repeated(QStringLiteral("18,"), 100000) + QStringLiteral("18"); }},
    {"train type of 1 MB", "Train", "TYPE", [] { return repeated(QStringLiteral("1000系"), 200000); }},
};

bool write(const QString& dbPath, const Case& c)
{
    if (!c.value)
        return true;
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("hostile"));
        db.setDatabaseName(dbPath);
        if (db.open()) {
            QSqlQuery q(db);
            const QString where = QByteArrayView(c.table) == "station"
                ? QStringLiteral("WHERE ROSEN_J='銀座線' AND EKI_J='表参道'")
                : QStringLiteral("WHERE ROSEN_J='銀座線'");
            q.prepare(
                QStringLiteral("UPDATE %1 SET %2=? %3").arg(QLatin1String(c.table), QLatin1String(c.column), where));
            q.addBindValue(c.value());
            ok = q.exec() && q.numRowsAffected() > 0;
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("hostile"));
    return ok;
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    installFontSubstitutes();
    QString source = QCoreApplication::applicationDirPath();
    bool window = false;
    QString only;  // --only TEXT: the cases whose name holds TEXT, to profile one
    for (int i = 1; i < argc; ++i) {
        if (QByteArrayView(argv[i]) == "--window")
            window = true;
        else if (QByteArrayView(argv[i]) == "--only" && i + 1 < argc)
            only = QString::fromLocal8Bit(argv[++i]);
        else
            source = QString::fromLocal8Bit(argv[i]);
    }
    std::printf("CPU milliseconds of the GUI thread%s:\n%-40s %12s %14s %12s %8s%s\n",
                window ? "; the window's move in wall milliseconds" : "", "case", "move", "worst tick", "3 minutes",
                "errors", window ? "  window move" : "");
    int failed = 0;
    for (const Case& c : kCases) {
        if (!QString::fromUtf8(c.what).contains(only))
            continue;
        QTemporaryDir dir;
        QFile::copy(QDir(source).filePath("network.db"), dir.filePath("network.db"));
        QFile::setPermissions(dir.filePath("network.db"), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QFile::link(QDir(source).absoluteFilePath("Train"), dir.filePath("Train"));
        QFile::link(QDir(source).absoluteFilePath("Sound"), dir.filePath("Sound"));
        if (!write(dir.filePath("network.db"), c)) {
            std::printf("%-40s could not be written\n", c.what);
            ++failed;
            continue;
        }
        QFile ini(dir.filePath("I_Quorel.ini"));
        ini.open(QIODevice::WriteOnly);
        ini.write("[SET]\nNOW_ROSEN=銀座線\nNOW_EKI=渋谷\n");
        ini.close();

        RecordingHost host(QTime(8, 14, 30).msecsSinceStartOfDay(), 1);
        Program program(host, dir.path());
        program.show();
        TMainForm1& main = *program.MainForm1;
        main.currentLine = QStringLiteral("銀座線");
        main.currentStation = QStringLiteral("表参道");
        double start = cpuMs();
        host.dispatch().deliver([&] { main.Button0Click(nullptr); });
        const double moveMs = cpuMs() - start;

        double worstStep = 0;
        const double all = cpuMs();
        for (int ms = 0; ms < 3 * 60 * 1000; ++ms) {
            start = cpuMs();
            host.virtualTime().advance(1);
            worstStep = std::max(worstStep, cpuMs() - start);
        }
        const double allMs = cpuMs() - all;
        const auto errors = host.log().ofKind(QStringLiteral("error"));
        std::printf("%-40s %12.2f %14.3f %12.1f %8lld", c.what, moveMs, worstStep, allMs, qlonglong(errors.size()));
        // A box would wait for its OK: the window times only the cases the core ran clean.
        if (window && errors.isEmpty()) {
            QtHost realHost;
            Program real(realHost, dir.path());
            MainWindow view(real);
            realHost.setMainWindow(&view);
            view.show();
            for (int i = 0; i < 20; ++i)
                QApplication::processEvents();
            TMainForm1& shown = *real.MainForm1;
            shown.currentLine = QStringLiteral("銀座線");
            shown.currentStation = QStringLiteral("表参道");
            QElapsedTimer wall;
            wall.start();
            realHost.dispatch().deliver([&] { shown.Button0Click(nullptr); });
            QApplication::processEvents();
            std::printf("  %11.2f", wall.nsecsElapsed() / 1e6);
        }
        std::printf("\n");
        if (!errors.isEmpty())
            std::printf("    first error: %s\n",
                        qPrintable(errors.first().fields.value("message").toString().left(160)));
    }
    return failed;
}
