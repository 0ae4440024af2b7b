// The windows by keyboard and for screen readers: every key of the table
// bound and doing its command, every control that can be pressed reachable
// with Tab, named and described (in the interface's language) for assistive
// technology, the main window named after its station.

#include "support/Paths.h"
#include "support/ProgramHarness.h"
#include "ui/Accessibility.h"
#include "ui/ControlView.h"
#include "ui/KeyboardShortcuts.h"
#include "ui/MainWindow.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QShortcut>
#include <gtest/gtest.h>

namespace {

// Builds the fixture each test here starts from: a started program, its main window, and a bare
// widget standing in for the map, with the keyboard table bound to both and both shown. Members
// are initialised in declaration order, so fixture exists before program is built over it.
struct Window {
    Window()
    {
        // Links the program folder's network.db and Train into the fixture folder before the
        // program starts, so the started program finds them there.
        for (const QString& item : {QStringLiteral("network.db"), QStringLiteral("Train")})
            QFile::link(QDir(programFolder()).filePath(item), fixture.path(item));
        installAccessibility();
        // Starting at 表参道 is what lets the first test expect PreviousStation to reach 渋谷 and
        // NextStation to return to the starting station.
        program.start(QStringLiteral("銀座線"), QStringLiteral("表参道"), QTime(12, 0, 30));
        window = std::make_unique<MainWindow>(*program.program);
        map = std::make_unique<QWidget>();
        // The map widget receives the CloseWindow key and the main window receives the rest, which
        // is why the first test searches the map only for CloseWindow.
        bindKeyboardShortcuts(*window, *map, *program.program);
        window->show();
        map->show();
    }
    // Returns the first QShortcut under owner, searched recursively, whose key equals the sequence
    // parsed from keys, or nullptr when none matches.
    QShortcut* shortcut(QWidget& owner, const char* keys) const
    {
        for (QShortcut* s : owner.findChildren<QShortcut*>()) {
            if (s->key() == QKeySequence(QString::fromLatin1(keys)))
                return s;
        }
        return nullptr;
    }
    StationFixture fixture;
    ProgramHarness program{fixture};
    std::unique_ptr<MainWindow> window;
    std::unique_ptr<QWidget> map;
};

}  // namespace

TEST(Keyboard, EveryKeyOfTheTableDoesItsCommand)
{
    Window w;
    RecordingHost& host = *w.program.host;
    TMainForm1& main = w.program.main();
    const QString station = main.currentStation;
    // With the map hidden first, a true visible flag after the RouteMap key can only have come
    // from that key.
    w.program.program->MapForm1->visible = false;  // so that M is seen to show it
    struct Expect {
        KeyCommand command;
        std::function<bool()> done;
    };
    // The checks run in this order against shared state: NextStation only passes because
    // PreviousStation moved away first, and Quit is last because it hides the main window the
    // other keys are bound to.
    const std::vector<Expect> expected = {
        {KeyCommand::UserGuide,
         [&] {
             return !host.log().ofKind("open").isEmpty()
                 && host.log().ofKind("open").last().fields.value("target").toString().endsWith("/Readme.txt");
         }},
        {KeyCommand::RouteMap, [&] { return w.program.program->MapForm1->visible; }},
        {KeyCommand::DirectoryMenu, [&] { return !host.log().ofKind("popup").isEmpty(); }},
        {KeyCommand::PreviousStation, [&] { return main.currentStation == QStringLiteral("渋谷"); }},
        {KeyCommand::NextStation, [&] { return main.currentStation == station; }},
        {KeyCommand::TimeDialog, [&] { return !host.log().ofKind("modal").isEmpty(); }},
        {KeyCommand::CloseWindow, [&] { return !w.map->isVisible(); }},
        {KeyCommand::Quit, [&] { return !w.window->isVisible(); }},
    };
    // Equal counts, together with the lookup of each expected command below, leave no table entry
    // without a check, provided no command appears twice in the table.
    ASSERT_EQ(keyboardShortcuts().size(), expected.size());
    for (const Expect& e : expected) {
        const auto entry = std::find_if(keyboardShortcuts().begin(), keyboardShortcuts().end(),
                                        [&](const KeyboardShortcut& k) { return k.command == e.command; });
        ASSERT_NE(entry, keyboardShortcuts().end());
        SCOPED_TRACE(entry->keys);
        QShortcut* bound = w.shortcut(e.command == KeyCommand::CloseWindow ? *w.map : *w.window, entry->keys);
        ASSERT_NE(bound, nullptr);
        // Emitting activated directly runs the bound command without a synthesised key press, so
        // keyboard focus plays no part.
        emit bound->activated();
        EXPECT_TRUE(e.done());
    }
}

TEST(Keyboard, TheUserGuidesListEveryKey)
{
    // In both guides, each key must be followed by two spaces, so a key mentioned only inside
    // running text does not count.
    for (const char* guide : {"info/Readme.txt", "info/Readme-en.txt"}) {
        QFile file(QDir(sourceFolder()).filePath(guide));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        for (const KeyboardShortcut& k : keyboardShortcuts())
            EXPECT_TRUE(text.contains(QString::fromLatin1(k.keys) + "  ")) << guide << ": " << k.keys;
    }
}

TEST(Access, EveryPressableControlIsAFocusableNamedDescribedButton)
{
    Window w;
    int buttons = 0;
    // ControlView has no meta-object of its own: look among the widgets.
    for (QWidget* widget : w.window->findChildren<QWidget*>()) {
        auto* view = dynamic_cast<ControlView*>(widget);
        if (!view)
            continue;
        const Control& c = view->control();
        // Only controls with a click handler that are not of Hidden kind are counted and checked.
        if (!c.onClick || c.kind() == ControlKind::Hidden)
            continue;
        SCOPED_TRACE(c.name().toStdString());
        ++buttons;
        EXPECT_EQ(view->focusPolicy(), Qt::StrongFocus);
        QAccessibleInterface* access = QAccessible::queryAccessibleInterface(view);
        ASSERT_NE(access, nullptr);
        EXPECT_EQ(access->role(), QAccessible::Button);
        EXPECT_FALSE(access->text(QAccessible::Name).trimmed().isEmpty());
        // The description must equal the hint exactly, and the next check rejects an empty hint,
        // so an empty description cannot pass by matching an empty hint.
        EXPECT_EQ(access->text(QAccessible::Description).toStdString(), c.hint().toStdString());
        EXPECT_FALSE(c.hint().isEmpty());
        ASSERT_NE(access->actionInterface(), nullptr);
        EXPECT_TRUE(access->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    }
    // The name plate's two neighbours and the directory, the five bottom buttons, the address.
    EXPECT_GE(buttons, 9);
    // The neighbours' buttons say where they lead.
    auto* left = dynamic_cast<ControlView*>(w.window->findChild<QWidget*>("Info00_10"));
    // Info00_10 is expected to be found and to name 渋谷, the station that lies before 表参道 in the
    // first test.
    ASSERT_NE(left, nullptr);
    EXPECT_TRUE(left->accessibleName().contains(QStringLiteral("渋谷"))) << left->accessibleName().toStdString();
    // The main window is named after the station shown.
    EXPECT_TRUE(w.window->accessibleName().startsWith(QStringLiteral("表参道 Omote-sando")))
        << w.window->accessibleName().toStdString();
}

TEST(Access, PressingThroughAssistiveTechnologyClicksTheControl)
{
    Window w;
    auto* guide = dynamic_cast<ControlView*>(w.window->findChild<QWidget*>("FadeButton4"));
    ASSERT_NE(guide, nullptr);
    QAccessibleInterface* access = QAccessible::queryAccessibleInterface(guide);
    // The press goes through the accessibility action interface rather than a mouse event. Success
    // is then read as an open record in the recording host's log.
    access->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_FALSE(w.program.host->log().ofKind("open").isEmpty());
}
