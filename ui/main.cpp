// quorel: the platform simulator.

#include "forms/Program.h"
#include "ui/Fonts.h"
#include "ui/MainWindow.h"
#include "ui/MapWindow.h"
#include "hosts/real/QtHost.h"
#include "core/Failure.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QMessageBox>

#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("quorel"));
    QApplication::setApplicationDisplayName(QStringLiteral("QUOREL NETWORK - REALTIME SIMULATOR"));
    QApplication::setApplicationVersion(QStringLiteral(QUOREL_VERSION));
    installFontSubstitutes();
    QApplication::setFont(windowFont(QStringLiteral("ＭＳ Ｐゴシック"), 12));

    QCommandLineParser parser;
    const QCommandLineOption atOption(QStringLiteral("at"),
                                      QStringLiteral("Start the clock at this time (today's date when only the time is given)."),
                                      QStringLiteral("YYYY-MM-DD HH:MM[:SS]"));
    parser.addOption(atOption);
    // A wrong command line is told and the program starts as without it.
    if (!parser.parse(QApplication::arguments()))
        std::fprintf(stderr, "quorel: %s\n", qPrintable(parser.errorText()));
    QDate startDate;
    QTime startTime;
    if (parser.isSet(atOption) && !TMainForm1::parseStartTime(parser.value(atOption), startDate, startTime))
        std::fprintf(stderr, "quorel: --at wants \"YYYY-MM-DD HH:MM[:SS]\" or \"HH:MM[:SS]\", not \"%s\"; the clock keeps the real time\n",
                     qPrintable(parser.value(atOption)));

    QtHost host;
    host.useRealSpeech(QCoreApplication::applicationDirPath());
    std::unique_ptr<Program> program;
    try {
        program = std::make_unique<Program>(host, QCoreApplication::applicationDirPath());
    } catch (const Failure& failure) {
        QMessageBox::critical(nullptr, QApplication::applicationDisplayName(), failure.message());
        return 1;
    }
    program->MainForm1->followsCalendar = true;
    program->MainForm1->requestedStartDate = startDate;
    program->MainForm1->requestedStartTime = startTime;
    MainWindow window(*program);
    host.setMainWindow(&window);
    host.setMenuPresenter(&window);
    // The route map is defined visible: it is on the screen from the start,
    // the main window shown after it and above it.
    MapWindow map(*program->MapForm1, host.dispatch(), &window);
    map.show();
    window.show();
    const int status = QApplication::exec();
    return status;
}
