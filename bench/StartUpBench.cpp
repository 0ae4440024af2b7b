// The program's start-up as the user waits for it: from the process's start
// (the kernel's record of it) and from main() to the first frame of the main
// window on the screen, with the real speech engine, the route map and the
// window as the program makes them. Exits after that frame.
//
//   quorel-bench-start-up [PROGRAM_FOLDER]     (under an X display)

#include "BenchSupport.h"
#include "forms/Program.h"
#include "hosts/real/QtHost.h"
#include "ui/Fonts.h"
#include "ui/MainWindow.h"
#include "ui/MapWindow.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <unistd.h>

namespace {

// Milliseconds since the process started, from /proc (field 22, in clock
// ticks since boot) against the boot-time clock.
double msSinceProcessStart()
{
    QFile f(QStringLiteral("/proc/self/stat"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray stat = f.readAll();
    const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 20)
        return -1;
    const double startS = fields[19].toDouble() / sysconf(_SC_CLK_TCK);
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return (now.tv_sec + now.tv_nsec / 1e9 - startS) * 1000;
}

class FirstFrame : public QApplication {
public:
    using QApplication::QApplication;
    QWidget* window = nullptr;
    std::function<void()> onFrame;
    bool notify(QObject* receiver, QEvent* event) override
    {
        const bool paint = event->type() == QEvent::UpdateRequest && receiver == window;
        const bool result = QApplication::notify(receiver, event);
        if (paint && onFrame) {
            auto frame = std::move(onFrame);
            onFrame = nullptr;
            frame();
        }
        return result;
    }
};

}  // namespace

int main(int argc, char** argv)
{
    const double beforeMain = msSinceProcessStart();
    QElapsedTimer sinceMain;
    sinceMain.start();
    QTemporaryDir home;
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_CACHE_HOME", (home.path() + "/cache").toLocal8Bit());
    qputenv("XDG_DATA_HOME", (home.path() + "/data").toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toLocal8Bit());
    FirstFrame app(argc, argv);
    installFontSubstitutes();
    QApplication::setFont(windowFont(QStringLiteral("ＭＳ Ｐゴシック"), 12));
    const QString source = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QCoreApplication::applicationDirPath();
    // A program folder of links, so that the settings written at the end
    // stay out of the real one.
    const QString folder = home.path() + "/program";
    QDir().mkpath(folder);
    for (const char* item : {"network.db", "Train", "Sound", "Voice", "Picture"})
        QFile::link(QDir(source).absoluteFilePath(item), folder + "/" + item);

    QtHost host;
    host.useRealSpeech(folder);
    Program program(host, folder);
    MainWindow window(program);
    host.setMainWindow(&window);
    routeHostToWindows(host, program.forms.windows);
    MapWindow map(program);
    app.window = &window;
    app.onFrame = [&] {
        const double fromMain = sinceMain.nsecsElapsed() / 1e6;
        std::printf("start-up to the first frame: %.1f ms from main(), %.1f ms from the process's start\n", fromMain,
                    fromMain + beforeMain);
        std::printf("load average %s", bench::loadAverage().constData());
        QTimer::singleShot(0, &app, &QApplication::quit);
    };
    map.show();
    window.show();
    return QApplication::exec();
}
