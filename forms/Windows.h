#pragma once
// The program's windows, all made one way. A window's form asks the screen
// for what it needs through a WindowPresenter; every window is listed once in
// the WindowRegistry (Program.cpp fills it), where the ui hangs each window's
// presenter, the real host finds the window a handler shows, and the probe
// finds every window to report.

#include <QPoint>
#include <QString>
#include <functional>
#include <vector>

class ControlSet;
class JsonWriter;

// What a window's form asks of the screen. The ui implements one for each
// window it makes; tests record the calls.
class WindowPresenter {
public:
    virtual ~WindowPresenter() = default;
    // Shows the window and brings it to the front; a modal window is shown
    // modally (the call returns at once).
    virtual void bringToFront() = 0;
    // Draws the window at once, without returning to the event loop.
    virtual void repaintNow() {}
    // The window goes (a modal one closes itself).
    virtual void hide() {}
    // The form's state beyond its controls changed (the map's trains).
    virtual void refresh() {}
    // Pops up one of the window's menus at a point of the desktop.
    virtual void popUpMenu(const QString& menu, const QPoint& at)
    {
        Q_UNUSED(menu)
        Q_UNUSED(at)
    }
};

// One window of the program.
struct RegisteredWindow {
    // The window's name: its controls' window, what the host's showModal and
    // the probe call it.
    QString name;
    // Its controls; null for a window without controls of its own, or while
    // the window does not exist (the voice window before the speech set-up).
    std::function<ControlSet*()> controls;
    // Writes the members of what the probe reports of the window beyond its
    // controls; empty: the report has no entry for it.
    std::function<void(JsonWriter&)> report;
    // The ui's side of the window, while the ui has made it.
    WindowPresenter* presenter = nullptr;

    ControlSet* controlSet() const { return controls ? controls() : nullptr; }
    // A window with controls of its own exists while they do.
    bool exists() const { return !controls || controls(); }
};

class WindowRegistry {
public:
    // Windows are listed in the order they are reported; the first is the
    // main window, whose controls are reported by their bare names.
    void add(RegisteredWindow window) { m_windows.push_back(std::move(window)); }
    const std::vector<RegisteredWindow>& windows() const { return m_windows; }
    const RegisteredWindow* find(const QString& name) const;
    const RegisteredWindow* mainWindow() const { return m_windows.empty() ? nullptr : &m_windows.front(); }

    // The ui hangs a window's presenter here when it makes the window and
    // takes it off (nullptr) when the window goes.
    void setPresenter(const QString& window, WindowPresenter* presenter);
    WindowPresenter* presenter(const QString& window) const;

    // What a form asks of its window, or of another; nothing when the ui has
    // not made that window (headless runs).
    void bringToFront(const QString& window) const;
    void repaintNow(const QString& window) const;
    void hide(const QString& window) const;
    void refresh(const QString& window) const;

private:
    std::vector<RegisteredWindow> m_windows;
};
