// The album, the bottom bar's fade and the information window in the real
// window's widgets, driven by the recording host's core.

#include "album/Album.h"
#include "forms/InfoForm1.h"
#include "support/Paths.h"
#include "support/ProgramHarness.h"
#include "ui/AlbumStrip.h"
#include "ui/ControlView.h"
#include "ui/MainWindow.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QEnterEvent>
#include <QImage>
#include <QPushButton>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Runs the program on the real database and train folder, linked into the fixture's folder from
// the program's folder, and shows a real MainWindow over it. The cache variable is saved,
// redirected and restored around each test.
struct AlbumWindow {
    AlbumWindow()
    {
        // The strip's thumbnail cache goes to a folder of the test's own.
        qputenv("XDG_CACHE_HOME", cache.path().toLocal8Bit());
        for (const QString& item : {QStringLiteral("network.db"), QStringLiteral("Train")})
            QFile::link(QDir(programFolder()).filePath(item), fixture.path(item));
        program.start(QStringLiteral("銀座線"), QStringLiteral("渋谷"), QTime(12, 0, 30));
        window = std::make_unique<MainWindow>(*program.program);
        window->show();
    }
    // Pumps events in slices of up to 10 ms until done() holds or ms have passed. It then asks
    // done() once more, so the result reports the condition, not whether time ran out.
    bool waitFor(const std::function<bool()>& done, int ms = 3000)
    {
        QElapsedTimer clock;
        clock.start();
        while (!done() && clock.elapsed() < ms)
            QApplication::processEvents(QEventLoop::AllEvents, 10);
        return done();
    }
    ~AlbumWindow()
    {
        // The window goes first, while the program it shows is still alive; the remaining members
        // then go in reverse order of declaration.
        window.reset();
        // A variable that was unset before is unset again, rather than left set to an empty value.
        savedCache.isNull() ? qunsetenv("XDG_CACHE_HOME") : qputenv("XDG_CACHE_HOME", savedCache);
    }
    // Declared first, so it is read before the constructor body redirects the variable.
    QByteArray savedCache = qgetenv("XDG_CACHE_HOME");
    QTemporaryDir cache;
    StationFixture fixture;
    ProgramHarness program{fixture};
    std::unique_ptr<MainWindow> window;
};

}  // namespace

TEST(AlbumWindow, TheStripSitsUnderTheAddressAndShowsWhatIsAdded)
{
    AlbumWindow w;
    auto* strip = w.window->findChild<album::AlbumStrip*>();
    ASSERT_NE(strip, nullptr);
    QWidget* address = w.window->findChild<QWidget*>(QStringLiteral("SpeedButton1"));
    ASSERT_NE(address, nullptr);
    QWidget* view = strip->parentWidget();
    // The strip's view sits directly under the address button, which is 16 pixels tall.
    EXPECT_EQ(view->geometry(), QRect(0, 16, 386, 110));
    EXPECT_EQ(address->geometry(), QRect(1, 0, 385, 16));
    EXPECT_EQ(strip->count(), 0);

    QTemporaryDir sources;
    QStringList files;
    for (const char* name : {"b.png", "a.png"}) {
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        const QString path = sources.filePath(QString::fromLatin1(name));
        ASSERT_TRUE(picture.save(path));
        files << path;
    }
    // The files the host hands back when P01 asks for files to add. Both land in the album, and
    // the strip shows the album's folder.
    w.program.host->openFilesAnswer = files;
    TMainForm1& main = w.program.main();
    main.P01.onClick();
    ASSERT_EQ(strip->count(), 2);
    EXPECT_EQ(strip->folder(), main.album->folder());

    // A selection from the core moves the strip's selection without starting it afresh.
    main.IkThumb1SelectionChanged(QStringLiteral("b.png"));
    EXPECT_EQ(strip->selectedFile(), QStringLiteral("b.png"));
    EXPECT_EQ(strip->count(), 2);
}

TEST(AlbumWindow, AFadeButtonFadesUpInStepsOfTwoAndBackDown)
{
    AlbumWindow w;
    auto* site = dynamic_cast<ControlView*>(w.window->findChild<QWidget*>(QStringLiteral("FadeButton5")));
    ASSERT_NE(site, nullptr);
    QVector<int> levels;
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(site, &enter);
    // Records each distinct level seen while fading up; every one must differ from the first by a
    // multiple of kFadeStep.
    ASSERT_TRUE(w.waitFor([&] {
        if (levels.isEmpty() || levels.last() != site->fadeLevel())
            levels << site->fadeLevel();
        return site->fadeLevel() == ControlView::kFadeTop;
    }));
    for (int i = 1; i < levels.size(); ++i)
        EXPECT_EQ((levels[i] - levels[0]) % ControlView::kFadeStep, 0);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(site, &leave);
    EXPECT_TRUE(w.waitFor([&] { return site->fadeLevel() == 0; }));
}

TEST(AlbumWindow, TheInformationWindowShowsItsControlsAndClosesWithItsButton)
{
    AlbumWindow w;
    TInfoForm1& info = *w.program.program->InfoForm1;
    w.program.main().FadeButton0.onClick();  // the recording host only notes the request
    EXPECT_TRUE(info.showing);
    // The real host shows the window the handler asked for by its name, through the registry.
    w.program.program->forms.windows.bringToFront(info.controls.windowName());
    auto* dialog = w.window->findChild<QDialog*>(QStringLiteral("InfoForm1"));
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    // The dialog keeps its designed size and takes its title from the form's caption.
    EXPECT_EQ(dialog->size(), QSize(248, 128));
    EXPECT_EQ(dialog->windowTitle(), info.caption);
    auto* close = dialog->findChild<QPushButton*>(QStringLiteral("SpeedButton2"));
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->text(), QStringLiteral("CLOSE (&X)"));
    EXPECT_EQ(close->geometry(), QRect(85, 104, 77, 16));
    // A link without an address takes no click in the window either.
    for (Control* link : {&info.SpeedButton1, &info.SpeedButton3}) {
        QWidget* view = dialog->findChild<QWidget*>(link->name());
        ASSERT_NE(view, nullptr);
        // Each link's view mirrors its control's enabled state and hint, so a disabled link is
        // disabled in the window too.
        EXPECT_EQ(view->isEnabled(), link->enabled()) << qPrintable(link->name());
        EXPECT_EQ(view->toolTip(), link->hint());
    }
    close->click();
    EXPECT_FALSE(info.showing);
    // The dialog does not go away at once, so the test waits up to three seconds for it to be
    // gone.
    EXPECT_TRUE(w.waitFor([&] { return w.window->findChild<QDialog*>(QStringLiteral("InfoForm1")) == nullptr; }));
}
