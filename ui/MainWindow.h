#pragma once
// The main window: draws the main window's controls from the core's state
// and forwards input to the core's handlers.

#include "core/Control.h"
#include "forms/Windows.h"
#include "hosts/real/QtHost.h"

#include <QHash>
#include <QWidget>
#include <memory>
#include <vector>

class ControlView;
class ModalWindow;
class Program;
class ScrollBoxView;
class QMenu;
struct DirectoryMenuItem;

class MainWindow : public QWidget, public WindowPresenter, private ControlListener {
public:
    // Hangs itself and the modal windows over it in the program's registry.
    explicit MainWindow(Program& program);
    ~MainWindow() override;

    // The client area, as the window is designed (its fixed size).
    static constexpr QSize kClientSize{986, 357};

    void bringToFront() override;
    void repaintNow() override;
    void popUpMenu(const QString& menu, const QPoint& at) override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void controlChanged(Control& control) override;
    void repaintNow(Control& control) override;
    void captionChanged(ControlSet& set) override;
    void buildViews();
    ControlView* createView(Control& control, QWidget* parent);
    void deliver(const std::function<void()>& handler);
    void addDirectoryItem(QMenu& menu, const DirectoryMenuItem& item);
    void addMenuItems(QMenu& menu, const Control& parent);

    Program& m_program;
    QHash<const Control*, ControlView*> m_views;
    std::vector<std::unique_ptr<ModalWindow>> m_modals;
    bool m_shown = false;
};

// The host reaches the program's windows through their registry: a window
// shown modally by its name, the main window's menus.
void routeHostToWindows(QtHost& host, const WindowRegistry& windows);
