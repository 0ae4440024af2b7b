/*
 * Builds the main window's widgets from the main form's controls, one view per drawn control, and
 * keeps them in step as the core reports changes. It registers itself as the main form's presenter
 * and listener and owns the modal windows shown over it. It pops up menus built either from the
 * station directory or from a menu control's items. Every user choice goes to the core through the
 * dispatcher. Showing the window starts the program, and closing it ends the program.
 */
#include "ui/MainWindow.h"

#include "core/Host.h"
#include "forms/InfoForm1.h"
#include "forms/Program.h"
#include "ui/Accessibility.h"
#include "ui/AlbumView.h"
#include "ui/ControlView.h"
#include "ui/InfoWindow.h"
#include "ui/LedLineView.h"
#include "ui/ModalWindow.h"
#include "ui/TimeDialog.h"
#include "ui/WidgetViews.h"

#include <algorithm>

#include "core/MenuItemControl.h"
#include "hosts/real/ScreenPlacement.h"
#include "navigation/DirectoryMenu.h"
#include "ui/Fonts.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QMenu>
#include <QTimer>

// The views are built before the listener is set, so every change notice finds its view.
MainWindow::MainWindow(Program& program)
    // Without the customise hint Qt adds the maximise box back to a plain window.
    : QWidget(nullptr,
              Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                  | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
    , m_program(program)
{
    setWindowTitle(QStringLiteral("QUOREL NETWORK - REALTIME SIMULATOR"));
    setFixedSize(kClientSize);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::black);
    setPalette(palette);
    buildViews();
    program.MainForm1->controls.setListener(this);
    WindowRegistry& windows = program.forms.windows;
    windows.setPresenter(program.MainForm1->controls.windowName(), this);
    // The windows shown modally over this one, made each time they are shown.
    EventDispatch& dispatch = program.MainForm1->host().dispatch();
    // Each ModalWindow gets the registry, its window name and a factory that makes the window
    // anew.
    m_modals.push_back(std::make_unique<ModalWindow>(
        windows, program.InfoForm1->controls.windowName(), this,
        [&program, &dispatch](QWidget* parent) { return new InfoWindow(*program.InfoForm1, dispatch, parent); }));
    m_modals.push_back(
        std::make_unique<ModalWindow>(windows, TMainForm1::kTimeDialog, this, [&program, &dispatch](QWidget* parent) {
            return new TimeDialog(*program.MainForm1, dispatch, parent);
        }));
    placeOnScreen(*this);
}

MainWindow::~MainWindow()
{
    // The modal windows go first, while this window and its registration still exist. Then the
    // registry and the core lose their pointers to it.
    m_modals.clear();
    m_program.forms.windows.setPresenter(m_program.MainForm1->controls.windowName(), nullptr);
    m_program.MainForm1->controls.setListener(nullptr);
}

void MainWindow::bringToFront()
{
    // show covers a hidden window, and activateWindow gives it keyboard focus.
    show();
    raise();
    activateWindow();
}

void MainWindow::repaintNow()
{
    repaint();
}

// The first callback shows a window by its registry name. The second opens a menu on the main
// window's presenter and is dropped when no presenter is registered. The registry is held by
// reference, so it must outlive the host's calls.
void routeHostToWindows(QtHost& host, const WindowRegistry& windows)
{
    host.setWindows([&windows](const QString& window) { windows.bringToFront(window); },
                    [&windows](const QString& menu, const QPoint& at) {
                        const RegisteredWindow* main = windows.mainWindow();
                        if (main && main->presenter)
                            main->presenter->popUpMenu(menu, at);
                    });
}

// Timers, menus, menu items and hidden controls get no view, and buildViews then skips their
// children as well. The casts rely on each kind being made as its matching control class.
ControlView* MainWindow::createView(Control& control, QWidget* parent)
{
    EventDispatch& dispatch = m_program.MainForm1->host().dispatch();
    switch (control.kind()) {
    case ControlKind::Timer:
    case ControlKind::Menu:
    case ControlKind::MenuItem:
    case ControlKind::Hidden:
        return nullptr;
    case ControlKind::ScrollBox:
        return new ScrollBoxView(control, dispatch, parent);
    case ControlKind::Memo:
        return new MemoView(control, dispatch, parent);
    case ControlKind::GroupBar:
        return new GroupBarView(control, dispatch, parent);
    case ControlKind::ComboBox:
        return new ComboView(static_cast<ComboBoxControl&>(control), dispatch, parent);
    case ControlKind::Clock:
        return new ClockView(static_cast<ClockControl&>(control), dispatch, parent);
    case ControlKind::LedLine:
        return new LedLineView(control, dispatch, parent);
    case ControlKind::LiveText:
        return new LiveTextView(control, dispatch, parent);
    case ControlKind::Thumbnails:
        return new AlbumView(static_cast<ThumbnailsControl&>(control), *m_program.MainForm1, parent);
    default:
        return new ControlView(control, dispatch, parent);
    }
}

void MainWindow::buildViews()
{
    // Controls come parent first, each later sibling above the earlier ones.
    for (Control* control : m_program.MainForm1->controls.controls()) {
        ControlView* parentView = control->parent() ? m_views.value(control->parent()) : nullptr;
        if (control->parent() && !parentView)
            continue;  // inside something that is not drawn
        // childArea lets a view hold its children in an inner widget rather than in itself.
        QWidget* parent = parentView ? parentView->childArea() : this;
        // A group always gets a plain view. Inside a group bar it is also handed to the bar, which
        // lays the groups out once all views exist.
        if (control->kind() == ControlKind::Group) {
            auto* bar = dynamic_cast<GroupBarView*>(parentView);
            auto* view = new ControlView(*control, m_program.MainForm1->host().dispatch(), parent);
            m_views.insert(control, view);
            if (bar)
                bar->addGroup(*control, view);
            continue;
        }
        ControlView* view = createView(*control, parent);
        if (!view)
            continue;
        m_views.insert(control, view);
        // raise keeps each later sibling above the earlier ones, in control-list order.
        view->raise();
    }
    // This runs after the loop so that each bar sees all of its groups.
    for (ControlView* view : std::as_const(m_views)) {
        if (auto* bar = dynamic_cast<GroupBarView*>(view))
            bar->layoutGroups();
    }
}

void MainWindow::controlChanged(Control& control)
{
    ControlView* view = m_views.value(&control);
    if (!view)
        return;
    view->sync();
    if (control.parent()) {
        ControlView* parent = m_views.value(control.parent());
        // A child's change is passed on to the scroll box that holds it. A group bar hears only of
        // changes to groups.
        if (auto* box = dynamic_cast<ScrollBoxView*>(parent))
            box->contentChanged();
        else if (auto* bar = dynamic_cast<GroupBarView*>(parent); bar && control.kind() == ControlKind::Group)
            bar->groupsChanged();  // the bar draws the group's caption
    }
}

void MainWindow::captionChanged(ControlSet& set)
{
    setWindowTitle(set.caption());
}

void MainWindow::repaintNow(Control& control)
{
    if (ControlView* view = m_views.value(&control))
        view->repaint();
}

// Menu actions run their handlers here through the core's dispatcher rather than at once.
void MainWindow::deliver(const std::function<void()>& handler)
{
    m_program.MainForm1->host().dispatch().deliver(handler);
}

void MainWindow::addDirectoryItem(QMenu& menu, const DirectoryMenuItem& item)
{
    switch (item.kind) {
    case DirectoryMenuItem::Kind::Separator:
        menu.addSeparator();
        break;
    case DirectoryMenuItem::Kind::SubMenu: {
        QMenu* sub = menu.addMenu(item.caption);
        for (const DirectoryMenuItem& child : item.items)
            addDirectoryItem(*sub, child);
        break;
    }
    // A pick with an entry moves to that station. The pick without an entry uses its caption as a
    // translation key in the Quorel context.
    case DirectoryMenuItem::Kind::Pick:
        if (const DirectoryEntry* pick = item.entry) {
            menu.addAction(item.caption, this,
                           [this, pick] { deliver([this, pick] { m_program.MainForm1->stationPick(*pick); }); });
        } else {
            // The item without a station: the route map.
            menu.addAction(QCoreApplication::translate("Quorel", item.caption.toUtf8().constData()), this,
                           [this] { deliver([this] { m_program.MainForm1->SN_00Click(); }); });
        }
        break;
    }
}

void MainWindow::popUpMenu(const QString& name, const QPoint& at)
{
    TMainForm1& main = *m_program.MainForm1;
    // exec blocks until an item is chosen or the menu is dismissed, and then the menu on the stack
    // is destroyed. An unknown name still shows an empty menu.
    QMenu menu(this);
    // The face name goes through windowFont's mapping, like any control font.
    menu.setFont(windowFont(QStringLiteral("ＭＳ Ｐゴシック"), 12));
    if (name == main.PopupMenu1.name()) {
        // The station directory, as navigation builds it.
        for (const DirectoryMenuItem& item : directoryMenu())
            addDirectoryItem(menu, item);
    } else if (Control* parent = main.controls.find(name)) {
        addMenuItems(menu, *parent);
    }
    menu.exec(at);
}

void MainWindow::addMenuItems(QMenu& menu, const Control& parent)
{
    // The items of a menu in order; an item that has items of its own is a sub-menu.
    TMainForm1& main = *m_program.MainForm1;
    // Each level scans the whole control list, so items appear in list order. An item with
    // children of its own becomes a sub-menu that keeps its enabled state.
    for (Control* control : main.controls.controls()) {
        auto* item = dynamic_cast<MenuItemControl*>(control);
        if (!item || item->parent() != &parent)
            continue;
        if (item->isSeparator()) {
            menu.addSeparator();
            continue;
        }
        const bool hasItems = std::any_of(main.controls.controls().begin(), main.controls.controls().end(),
                                          [item](const Control* c) { return c->parent() == item; });
        if (hasItems) {
            QMenu* sub = menu.addMenu(item->caption());
            sub->setEnabled(item->enabled());
            addMenuItems(*sub, *item);
            continue;
        }
        QAction* action = menu.addAction(item->caption());
        action->setCheckable(item->checkable);
        action->setChecked(item->checked());
        action->setEnabled(item->enabled());
        // onClick is checked when the action fires, so an item without one does nothing.
        connect(action, &QAction::triggered, this, [this, item] {
            if (item->onClick)
                deliver(item->onClick);
        });
    }
}

void MainWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Only the first show starts the program. Later shows, such as after hiding, do not.
    if (m_shown)
        return;
    // The zero-delay timer defers the start until control returns to the event loop, after this
    // show event completes.
    m_shown = true;
    // The window is on the screen first, then it runs its first station move.
    QTimer::singleShot(0, this, [this] { m_program.show(); });
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // The close is always accepted, after the program itself is closed.
    m_program.close();
    event->accept();
}
