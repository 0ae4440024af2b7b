// quorel: the platform simulator.

#include "core/Failure.h"
#include "core/ProgramFolder.h"
#include "forms/ProductInfo.h"
#include "forms/Program.h"
#include "hosts/real/QtHost.h"
#include "hosts/real/TerminationSignals.h"
#include "ui/Accessibility.h"
#include "ui/Fonts.h"
#include "ui/KeyboardShortcuts.h"
#include "ui/MainWindow.h"
#include "ui/MapWindow.h"
#include "ui/ViewScaleStart.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDialog>
#include <QDirIterator>
#include <QIcon>
#include <QMessageBox>
#include <QProcess>
#include <QTimer>

#include <cstdio>
#include <vector>

namespace {

// Closes the program as its close box does. A box or menu open inside a
// handler is closed first and the handler let to end, since a close that
// came while it runs would be dropped and the settings not written.
void closeAsTheCloseBox(QWidget& window, EventDispatch& dispatch, int triesLeft = 200)
{
    bool waiting = false;
    if (QWidget* popup = QApplication::activePopupWidget()) {
        popup->close();
        waiting = true;
    } else if (QWidget* modal = QApplication::activeModalWidget()) {
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
        waiting = true;
    } else if (dispatch.busy()) {
        waiting = true;
    }
    if (waiting && triesLeft > 0) {
        QTimer::singleShot(5, &window,
                           [&window, &dispatch, triesLeft] { closeAsTheCloseBox(window, dispatch, triesLeft - 1); });
        return;
    }
    window.close();
}

// The icon of the menu entry at every size the build drew.
QIcon programIcon()
{
    QIcon icon;
    QDirIterator sizes(QStringLiteral(":/icons"), {QStringLiteral("*.png")}, QDir::Files, QDirIterator::Subdirectories);
    while (sizes.hasNext())
        icon.addFile(sizes.next());
    return icon;
}

// The command line for an application made before the program's own: Qt
// takes its options out of the list it is given, and the program's
// application must see them still.
struct ArgumentsCopy {
    ArgumentsCopy(int argc, char** argv) : count(argc), values(argv, argv + argc + 1) {}
    int count;
    std::vector<char*> values;
};

// Starts the program again with its command line, the program's time given
// by startAt (or the real time when it is empty) in place of any --at.
void startProgramAgain(const QString& startAt)
{
    const QStringList arguments = QCoreApplication::arguments();
    QStringList next;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        if (arguments[i] == QStringLiteral("--at")) {
            ++i;
            continue;
        }
        if (!arguments[i].startsWith(QStringLiteral("--at=")))
            next << arguments[i];
    }
    if (!startAt.isEmpty())
        next << QStringLiteral("--at") << startAt;
    if (!QProcess::startDetached(QCoreApplication::applicationFilePath(), next))
        std::fprintf(stderr, "quorel: could not start again\n");
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication::setApplicationName(QStringLiteral("quorel"));
    // No application display name: Qt would append it to every window's
    // caption, and each window's caption stands alone.
    QApplication::setApplicationVersion(QStringLiteral(QUOREL_VERSION));

    // The command line is read before the windows' application exists, so
    // that --help and --version need no display.
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("A real-time simulator of subway station platforms.\n"
                       "The station database, sounds, pictures and voices are read from the program's folder\n"
                       "or from the installed data folder (../share/quorel beside it)."));
    const QCommandLineOption helpOption = parser.addHelpOption();
    const QCommandLineOption versionOption = parser.addVersionOption();
    const QCommandLineOption atOption(
        QStringLiteral("at"),
        QStringLiteral("Start the clock at this time (today's date when only the time is given)."),
        QStringLiteral("YYYY-MM-DD HH:MM[:SS]"));
    parser.addOption(atOption);
    QString programFolder;
    {
        ArgumentsCopy copy(argc, argv);
        QCoreApplication commandLine(copy.count, copy.values.data());
        // A wrong command line is told and the program starts as without it.
        if (!parser.parse(QCoreApplication::arguments()))
            std::fprintf(stderr, "quorel: %s\n", qPrintable(parser.errorText()));
        if (parser.isSet(helpOption))
            parser.showHelp(0);
        if (parser.isSet(versionOption))
            parser.showVersion();
        programFolder = programfolder::locate(QCoreApplication::applicationDirPath());
    }
    QDate startDate;
    QTime startTime;
    if (parser.isSet(atOption) && !TMainForm1::parseStartTime(parser.value(atOption), startDate, startTime))
        std::fprintf(
            stderr,
            "quorel: --at wants \"YYYY-MM-DD HH:MM[:SS]\" or \"HH:MM[:SS]\", not \"%s\"; the clock keeps the real time\n",
            qPrintable(parser.value(atOption)));

    // The view scale: the chosen one, or the desktop's, as large as the screen holds.
    const int chosenScale = viewscale::read(SettingsLocation::forProgramFolder(programFolder)).percent;
    viewscale::ScreenArea screen;
    {
        ArgumentsCopy copy(argc, argv);
        screen = viewscale::primaryScreenArea(copy.count, copy.values.data());
    }
    viewscale::FactorEnvironment scaleFactor(viewscale::startFactor(chosenScale, screen, MainWindow::kClientSize),
                                             screen);
    QApplication app(argc, argv);
    scaleFactor.restore();
    // The windows' application id and icon are the menu entry's.
    QGuiApplication::setDesktopFileName(QStringLiteral(QUOREL_APP_ID));
    QApplication::setWindowIcon(programIcon());
    installFontSubstitutes();
    installAccessibility();
    QApplication::setFont(windowFont(QStringLiteral("ＭＳ Ｐゴシック"), 12));

    // Destroyed in the reverse order: the windows, the program, then the
    // host, which stops and joins the worker threads.
    QtHost host;
    host.setTitle(product::kTitle);
    host.useRealSpeech(programFolder);
    std::unique_ptr<Program> program;
    try {
        program = std::make_unique<Program>(host, programFolder);
    } catch (const Failure& failure) {
        QMessageBox::critical(nullptr, product::kTitle, failure.message());
        return 1;
    }
    program->MainForm1->followsCalendar = true;
    program->MainForm1->requestedStartDate = startDate;
    program->MainForm1->requestedStartTime = startTime;
    MainWindow window(*program);
    program->MainForm1->setViewScaleShown(qRound(window.devicePixelRatioF() * 100));
    host.setMainWindow(&window);
    routeHostToWindows(host, program->forms.windows);
    // The route map is defined visible: it is on the screen from the start,
    // the main window shown after it and above it.
    MapWindow map(*program);
    bindKeyboardShortcuts(window, map, *program);
    map.show();
    window.show();
    // A desktop session or `kill` ending the program closes it as the close box does.
    TerminationSignals::install([&window, &host] { closeAsTheCloseBox(window, host.dispatch()); });
    // A new view scale closes the program so too, and starts it again.
    host.setClose([&window, &host] { closeAsTheCloseBox(window, host.dispatch()); });
    const int status = QApplication::exec();
    if (host.startAgainAsked())
        startProgramAgain(host.startAgainAt());
    return status;
}
