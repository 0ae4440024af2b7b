// quorel: the platform simulator.

#include "forms/Program.h"
#include "forms/ProductInfo.h"
#include "ui/Fonts.h"
#include "ui/MainWindow.h"
#include "ui/MapWindow.h"
#include "ui/Accessibility.h"
#include "ui/KeyboardShortcuts.h"
#include "hosts/real/QtHost.h"
#include "hosts/real/TerminationSignals.h"
#include "core/Failure.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDialog>
#include <QMessageBox>
#include <QTimer>

#include <cstdio>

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
        QTimer::singleShot(5, &window, [&window, &dispatch, triesLeft] {
            closeAsTheCloseBox(window, dispatch, triesLeft - 1);
        });
        return;
    }
    window.close();
}

}  // namespace



int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("quorel"));
    // No application display name: Qt would append it to every window's
    // caption, and each window's caption stands alone.
    QApplication::setApplicationVersion(QStringLiteral(QUOREL_VERSION));
    installFontSubstitutes();
    installAccessibility();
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

    // Destroyed in the reverse order: the windows, the program, then the
    // host, which stops and joins the worker threads.
    QtHost host;
    host.setTitle(product::kTitle);
    host.useRealSpeech(QCoreApplication::applicationDirPath());
    std::unique_ptr<Program> program;
    try {
        program = std::make_unique<Program>(host, QCoreApplication::applicationDirPath());
    } catch (const Failure& failure) {
        QMessageBox::critical(nullptr, product::kTitle, failure.message());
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
    bindKeyboardShortcuts(window, map, *program);
    map.show();
    window.show();
    // A desktop session or `kill` ending the program closes it as the close box does.
    TerminationSignals::install([&window, &host] { closeAsTheCloseBox(window, host.dispatch()); });
    return QApplication::exec();
}
