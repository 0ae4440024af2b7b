#pragma once
// The program's keys: one table, read by the windows that bind them, the
// tests and the user guide's list.

#include <QKeySequence>
#include <QString>

#include <vector>

class Program;
class QWidget;

enum class KeyCommand {
    UserGuide,
    Quit,
    RouteMap,
    DirectoryMenu,
    PreviousStation,
    NextStation,
    TimeDialog,
    CloseWindow
};

struct KeyboardShortcut {
    const char* keys;  // as QKeySequence reads it ("Ctrl+Q")
    KeyCommand command;
    const char* what;  // what it does, the system's own text (translated for the guide and the ui)
};

const std::vector<KeyboardShortcut>& keyboardShortcuts();

// Binds the table's keys: the main window's commands on the main window, the
// close key on the route map; Ctrl+Q closes the program as the close box does.
void bindKeyboardShortcuts(QWidget& mainWindow, QWidget& routeMap, Program& program);
