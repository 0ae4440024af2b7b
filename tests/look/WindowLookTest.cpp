// The main window's frame, and the scene's scroll bar and wheel, on the real
// window built over a started program.

#include "hosts/real/ScreenPlacement.h"
#include "support/Paths.h"
#include "support/ProgramHarness.h"
#include "ui/MainWindow.h"
#include "ui/MapWindow.h"
#include "ui/ShownText.h"
#include "ui/ViewScaleStart.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <QWheelEvent>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

struct Window {
    Window()
    {
        for (const QString& item : {QStringLiteral("network.db"), QStringLiteral("Train")})
            QFile::link(QDir(programFolder()).filePath(item), fixture.path(item));
        program.start(QStringLiteral("銀座線"), QStringLiteral("表参道"), QTime(12, 0, 30));
        window = std::make_unique<MainWindow>(*program.program);
        window->show();  // lays the views out
    }
    QScrollBar* sceneBar() const
    {
        QWidget* box = window->findChild<QWidget*>(QStringLiteral("ScrollBox1"));
        return box ? box->findChild<QScrollBar*>() : nullptr;
    }
    StationFixture fixture;
    ProgramHarness program{fixture};
    std::unique_ptr<MainWindow> window;
};

// The style option a horizontal scroll bar is drawn with, as it stands.
QStyleOptionSlider horizontalBarOption(const QScrollBar& bar)
{
    QStyleOptionSlider option;
    option.initFrom(&bar);
    option.orientation = Qt::Horizontal;
    option.minimum = bar.minimum();
    option.maximum = bar.maximum();
    option.sliderPosition = option.sliderValue = bar.value();
    option.pageStep = bar.pageStep();
    option.singleStep = bar.singleStep();
    option.subControls = QStyle::SC_All;
    return option;
}

void wheel(QWidget* target, QPoint angle, QPoint pixels = {})
{
    QWheelEvent event(QPointF(100, 50), QPointF(100, 50), pixels, angle, Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(target, &event);
}

TEST(WindowLook, TheFrameHasNoMaximiseBoxAndAFixedSize)
{
    Window w;
    const Qt::WindowFlags flags = w.window->windowFlags();
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(flags & Qt::WindowSystemMenuHint);
    EXPECT_EQ(w.window->minimumSize(), QSize(986, 357));
    EXPECT_EQ(w.window->maximumSize(), QSize(986, 357));
}

TEST(WindowLook, PartialWheelStepsAndTouchpadPixelsAddUp)
{
    Window w;
    QScrollBar* bar = w.sceneBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_GT(bar->maximum(), 500);
    QWidget* box = bar->parentWidget();
    bar->setValue(0);
    struct Case {
        QPoint angle;
        QPoint pixels;
        int times;
        int moved;  // pixels the scene moves right to left in all
    };
    const Case cases[] = {
        {{0, -120}, {}, 1, 60},   // a wheel notch
        {{0, -30}, {}, 4, 60},    // four quarter notches of a fine wheel
        {{0, -1}, {}, 3, 1},      // three eighths of a degree: one pixel, a half kept
        {{0, -1}, {}, 1, 1},      // ... which the next one completes
        {{0, 0}, {0, -7}, 1, 7},  // a touchpad reports pixels
        {{-60, 0}, {}, 1, 30},    // a sideways turn
        {{0, 120}, {}, 1, -60},   // back
    };
    for (const Case& c : cases) {
        const int before = bar->value();
        for (int i = 0; i < c.times; ++i)
            wheel(box, c.angle, c.pixels);
        EXPECT_EQ(bar->value() - before, c.moved) << c.angle.x() << "," << c.angle.y();
    }
}

TEST(WindowLook, TheSceneBarHasBothArrowButtonsAndADarkerThumb)
{
    Window w;
    QScrollBar* bar = w.sceneBar();
    ASSERT_NE(bar, nullptr);
    bar->resize(962, 12);
    bar->setValue(bar->maximum() / 2);
    const QStyleOptionSlider option = horizontalBarOption(*bar);
    const QRect sub = bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSubLine, bar);
    const QRect add = bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarAddLine, bar);
    const QRect thumb = bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, bar);
    EXPECT_GE(sub.width(), 10);
    EXPECT_LE(sub.left(), 1);
    EXPECT_GE(add.width(), 10);
    EXPECT_GE(add.right(), 960);
    const QImage image = bar->grab().toImage();
    const QColor track = image.pixelColor((sub.right() + thumb.left()) / 2, 6);
    const QColor handle = image.pixelColor(thumb.center());
    EXPECT_GT(track.lightness(), 230);  // a white track
    EXPECT_LT(handle.lightness(), track.lightness() - 40);
}

// A memo lays out a damaged field only as far as it can show: each line up to
// a caption's length, the whole up to its own; a surrogate pair is never cut.
TEST(WindowLook, AMemoShowsLongLinesCutAndShortOnesWhole)
{
    const QString shortLines = QStringLiteral("渋:渋谷\r\n\r\n08:,渋15,渋20\r\n09:,渋05\r\n");
    EXPECT_EQ(shownMemoText(shortLines), shortLines);

    const QString longLine = QString(kMostShownCharacters + 10, u'渋');
    const QStringList shown = shownMemoText(QStringLiteral("a\n") + longLine + QStringLiteral("\nb")).split(u'\n');
    ASSERT_EQ(shown.size(), 3);
    EXPECT_EQ(shown[0], QStringLiteral("a"));
    EXPECT_EQ(shown[1].size(), kMostShownCharacters);
    EXPECT_EQ(shown[2], QStringLiteral("b"));

    const QString pairs = QString(kMostShownCharacters - 1, u'x') + QStringLiteral("\U0001F683\U0001F683");
    EXPECT_EQ(shownMemoText(pairs), QString(kMostShownCharacters - 1, u'x'));

    QString manyLines;
    for (int i = 0; i < 20000; ++i)
        manyLines += QStringLiteral("08:,渋15\n");
    EXPECT_EQ(shownMemoText(manyLines).size(), kMostMemoCharacters);
}

}  // namespace

// Every window is placed inside the available area of its screen: centred
// when it fits; one larger than the area with its top-left corner at the
// area's (title bar and close box within reach), a resizable one made to fit.
TEST(WindowLook, WindowsArePlacedInsideTheAvailableAreaOfTheScreen)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    struct Case {
        const char* what;
        QSize size;
        bool fixed;
        Placement how;
        QPoint from;
        QRect expected;
    } cases[] = {
        {"fits: centred",
         {200, 100},
         true,
         Placement::Centre,
         {},
         QRect(area.center() - QPoint(100, 50), QSize(200, 100))},
        {"wider and taller, fixed: at the corner",
         area.size() + QSize(300, 200),
         true,
         Placement::Centre,
         {},
         QRect(area.topLeft(), area.size() + QSize(300, 200))},
        {"taller, resizable: made to fit",
         {200, area.height() + 150},
         false,
         Placement::Centre,
         {},
         QRect(QPoint(area.center().x() - 100, area.top()), QSize(200, area.height()))},
        {"kept where it is",
         {200, 100},
         true,
         Placement::KeepPlace,
         area.topLeft() + QPoint(10, 20),
         QRect(area.topLeft() + QPoint(10, 20), QSize(200, 100))},
        {"kept, but moved back from beyond the corner",
         {200, 100},
         true,
         Placement::KeepPlace,
         area.bottomRight(),
         QRect(area.bottomRight() - QPoint(199, 99), QSize(200, 100))},
        {"kept, but moved back from above the top",
         {200, 100},
         true,
         Placement::KeepPlace,
         area.topLeft() - QPoint(50, 84),
         QRect(area.topLeft(), QSize(200, 100))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QWidget window;
        if (c.fixed)
            window.setFixedSize(c.size);
        else
            window.resize(c.size);
        window.move(c.from);
        placeOnScreen(window, c.how);
        EXPECT_EQ(window.frameGeometry(), c.expected);
    }
}

// The main window and the route map come up inside the screen, and each
// caption stands alone (no application name appended by the toolkit).
TEST(WindowLook, TheMainWindowAndTheMapComeUpInsideTheScreenWithTheirOwnCaptions)
{
    Window w;
    MapWindow map(*w.program.program);
    map.show();
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    for (QWidget* window : {static_cast<QWidget*>(w.window.get()), static_cast<QWidget*>(&map)}) {
        SCOPED_TRACE(window->windowTitle().toStdString());
        EXPECT_GE(window->frameGeometry().left(), area.left());
        EXPECT_GE(window->frameGeometry().top(), area.top());
        if (window->width() <= area.width())
            EXPECT_LE(window->frameGeometry().right(), area.right());
    }
    EXPECT_EQ(map.windowTitle(), "◆ DUVIV OVEVER MAP");
    EXPECT_EQ(map.windowHandle()->title(), "◆ DUVIV OVEVER MAP");
    EXPECT_EQ(w.window->windowHandle()->title(), "QUOREL NETWORK - REALTIME SIMULATOR");
}

// The part of a scroll bar under the mouse lights up.
TEST(WindowLook, TheScrollBarsHotTrackThePartUnderTheMouse)
{
    Window w;
    QScrollBar* bar = w.sceneBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->testAttribute(Qt::WA_Hover));
    bar->resize(962, 12);
    bar->setValue(bar->maximum() / 2);
    QStyleOptionSlider option = horizontalBarOption(*bar);
    option.rect = QRect(0, 0, 962, 12);
    const QRect thumb = bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, bar);
    const QRect add = bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarAddLine, bar);
    auto draw = [&](QStyle::SubControls hovered) {
        QImage image(962, 12, QImage::Format_RGB32);
        QPainter p(&image);
        QStyleOptionSlider o = option;
        o.activeSubControls = hovered;
        if (hovered != QStyle::SC_None)
            o.state |= QStyle::State_MouseOver;
        bar->style()->drawComplexControl(QStyle::CC_ScrollBar, &o, &p, bar);
        return image;
    };
    const QImage still = draw(QStyle::SC_None);
    const QImage onThumb = draw(QStyle::SC_ScrollBarSlider);
    const QImage onArrow = draw(QStyle::SC_ScrollBarAddLine);
    EXPECT_NE(onThumb.pixel(thumb.center()), still.pixel(thumb.center()));
    EXPECT_EQ(onThumb.pixel(add.center() + QPoint(0, 3)), still.pixel(add.center() + QPoint(0, 3)));
    EXPECT_NE(onArrow.pixel(add.center() + QPoint(3, 3)), still.pixel(add.center() + QPoint(3, 3)));
    EXPECT_EQ(onArrow.pixel(thumb.center()), still.pixel(thumb.center()));
}

// The bottom strip has a line round its edge over the gradient.
TEST(WindowLook, TheBottomStripIsOutlined)
{
    Window w;
    QWidget* strip = w.window->findChild<QWidget*>(QStringLiteral("Info"));
    ASSERT_NE(strip, nullptr);
    const QImage image = strip->grab().toImage();
    ASSERT_EQ(image.size(), QSize(986, 21));
    for (QPoint edge : {QPoint(500, 0), QPoint(500, 20), QPoint(0, 10), QPoint(985, 10)})
        EXPECT_EQ(QColor(image.pixel(edge)), QColor(Qt::black)) << edge.x() << "," << edge.y();
    EXPECT_GT(QColor(image.pixel(500, 10)).blue(), 200);  // the gradient inside
}

// The factor the windows are drawn at: the scale chosen, or the desktop's,
// lowered in 5 % steps until the main window and its frame fit the
// available area, never below 1.
TEST(WindowLook, TheViewScaleIsTheLargestTheScreenHolds)
{
    const QSize main = MainWindow::kClientSize;
    const struct {
        const char* what;
        int percent;
        viewscale::ScreenArea screen;
        qreal factor;
    } cases[] = {
        {"150 % fits 1600 x 1000", 150, {{1600, 1000}, 1}, 1.5},
        {"200 % on 1600 x 1000: the largest that fits", 200, {{1600, 1000}, 1}, 1.6},
        {"the desktop's 2 on 1600 x 1000", 0, {{800, 500}, 2}, 1.6},
        {"the desktop's 1.25 fits", 0, {{1536, 864}, 1.25}, 1.25},
        {"100 % on 1920 x 1080 at the desktop's 2", 100, {{960, 540}, 2}, 1},
        {"200 % on 2560 x 1440", 200, {{2560, 1440}, 1}, 2},
        {"a screen smaller than the window: never below 1", 150, {{800, 600}, 1}, 1},
        {"no screen known: the choice", 200, {}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(viewscale::startFactor(c.percent, c.screen, main), c.factor, 1e-9);
    }
}

// Every window the ui makes hangs its presenter in the program's registry
// while it exists and takes it off when it goes, so that no form reaches a
// window that is gone; a modal window is made each time it is shown.
TEST(WindowLook, EachWindowIsReachedThroughTheRegistryOnlyWhileItExists)
{
    Window w;
    const WindowRegistry& windows = w.program.program->forms.windows;
    const QStringList made = {"MainForm1", "MapForm1", "InfoForm1", "TimeDialog"};
    {
        MapWindow map(*w.program.program);
        for (const QString& name : made)
            EXPECT_NE(windows.presenter(name), nullptr) << qPrintable(name);
        EXPECT_EQ(windows.presenter("VoiceForm1"), nullptr);  // never shown
        windows.bringToFront("TimeDialog");
        const QList<QDialog*> open = w.window->findChildren<QDialog*>();
        ASSERT_EQ(open.size(), 1);
        EXPECT_TRUE(open.front()->isVisible());
        EXPECT_TRUE(open.front()->isModal());
        windows.hide("TimeDialog");
        EXPECT_FALSE(open.front()->isVisible());
    }
    EXPECT_EQ(windows.presenter("MapForm1"), nullptr);
    w.window.reset();
    for (const QString& name : made)
        EXPECT_EQ(windows.presenter(name), nullptr) << qPrintable(name);
}
