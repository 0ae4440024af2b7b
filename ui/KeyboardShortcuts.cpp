/*
 * Keeps the program's key table and turns each entry into a QShortcut. The main window's commands
 * run their form handler through the core's dispatcher. The close key acts on the route map
 * window, and the quit key acts on the main window directly, without the dispatcher.
 */
#include "ui/KeyboardShortcuts.h"

#include "core/EventDispatch.h"
#include "core/Host.h"
#include "forms/Program.h"

#include <QCoreApplication>
#include <QShortcut>
#include <QWidget>

const std::vector<KeyboardShortcut>& keyboardShortcuts()
{
    // Built once, on the first call. QT_TRANSLATE_NOOP only marks the texts for translation under
    // the "Quorel" context; they are translated where they are shown.
    static const std::vector<KeyboardShortcut> table = {
        {"F1", KeyCommand::UserGuide, QT_TRANSLATE_NOOP("Quorel", "ユーザーズガイドを開く")},
        {"Ctrl+Q", KeyCommand::Quit, QT_TRANSLATE_NOOP("Quorel", "終了する")},
        {"M", KeyCommand::RouteMap, QT_TRANSLATE_NOOP("Quorel", "路線図を表示する")},
        {"D", KeyCommand::DirectoryMenu, QT_TRANSLATE_NOOP("Quorel", "駅を選ぶメニューを開く")},
        {"Left", KeyCommand::PreviousStation, QT_TRANSLATE_NOOP("Quorel", "左隣の駅へ移動する")},
        {"Right", KeyCommand::NextStation, QT_TRANSLATE_NOOP("Quorel", "右隣の駅へ移動する")},
        {"T", KeyCommand::TimeDialog, QT_TRANSLATE_NOOP("Quorel", "時刻を指定する")},
        {"Esc", KeyCommand::CloseWindow, QT_TRANSLATE_NOOP("Quorel", "路線図・ソフトウェア情報を閉じる")},
    };
    return table;
}

void bindKeyboardShortcuts(QWidget& mainWindow, QWidget& routeMap, Program& program)
{
    TMainForm1& main = *program.MainForm1;
    EventDispatch& dispatch = main.host().dispatch();
    for (const KeyboardShortcut& entry : keyboardShortcuts()) {
        const QKeySequence keys(QString::fromLatin1(entry.keys));
        if (entry.command == KeyCommand::CloseWindow) {
            // The information window is a dialog: Esc closes it by itself.
            auto* close = new QShortcut(keys, &routeMap);
            // The shortcut belongs to the route map and keeps the default window context, so it
            // fires only while that window is active.
            QObject::connect(close, &QShortcut::activated, &routeMap, [&routeMap] { routeMap.close(); });
            continue;
        }
        if (entry.command == KeyCommand::Quit) {
            auto* quit = new QShortcut(keys, &mainWindow);
            // With application context, Ctrl+Q works from any of the program's windows. Closing
            // the main window runs its closeEvent, which closes the program.
            quit->setContext(Qt::ApplicationShortcut);
            QObject::connect(quit, &QShortcut::activated, &mainWindow, [&mainWindow] { mainWindow.close(); });
            continue;
        }
        std::function<void()> handler;
        switch (entry.command) {
        case KeyCommand::UserGuide:
            handler = [&main] { main.FadeButton4Click(); };
            break;
        case KeyCommand::RouteMap:
            handler = [&main] { main.SN_00Click(); };
            break;
        case KeyCommand::DirectoryMenu:
            handler = [&main] { main.Info00_15Click(); };
            break;
        case KeyCommand::PreviousStation:
            handler = [&main] { main.Info00_10Click(); };
            break;
        case KeyCommand::NextStation:
            handler = [&main] { main.Info00_11Click(); };
            break;
        case KeyCommand::TimeDialog:
            handler = [&main] { main.S07Click(); };
            break;
        default:
            break;
        }
        // With the default window context, these keys act only while the main window is active.
        // The handler is copied into the slot, so it outlives this loop.
        auto* shortcut = new QShortcut(keys, &mainWindow);
        QObject::connect(shortcut, &QShortcut::activated, &mainWindow,
                         [&dispatch, handler] { dispatch.deliver(handler); });
    }
}
