// A long copy off the GUI thread in the real host: the GUI thread keeps
// its timers (the trains and the clock) while the work runs, a progress
// box appears for a long one, its cancel reaches the work, and the end comes
// as an event of its own.

#include "hosts/real/QtHost.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProgressDialog>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

#include <atomic>

TEST(LongCopy, TheWindowsTimersKeepRunningAndCancelReachesTheWork)
{
    QtHost host;
    std::atomic<bool> sawCancel{false};
    bool finished = false;
    bool finishedOnGuiThread = false;
    host.startLongTask(
        QStringLiteral("copying"),
        [&](const TaskProgress& progress) {
            // 3 s of work in 10 ms steps, as a copy of 1 MB chunks goes.
            for (int step = 1; step <= 300; ++step) {
                QThread::msleep(10);
                if (!progress(step, 300)) {
                    sawCancel = true;
                    return;
                }
            }
        },
        [&] {
            finished = true;
            finishedOnGuiThread = QThread::currentThread() == qApp->thread();
        });
    EXPECT_FALSE(finished) << "startLongTask returns at once";

    // A 10 ms timer on the GUI thread stands for the trains.
    QElapsedTimer clock;
    clock.start();
    qint64 last = 0;
    qint64 worstGap = 0;
    int ticks = 0;
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        worstGap = qMax(worstGap, clock.elapsed() - last);
        last = clock.elapsed();
        ++ticks;
    });
    tick.start(10);
    QProgressDialog* box = nullptr;
    while (!finished && clock.elapsed() < 10000) {
        QApplication::processEvents(QEventLoop::AllEvents, 10);
        if (!box && clock.elapsed() > 1000) {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* b = qobject_cast<QProgressDialog*>(w); b && b->isVisible())
                    box = b;
            if (box)
                if (auto* button = box->findChild<QPushButton*>())
                    button->click();
        }
    }
    EXPECT_TRUE(finished);
    EXPECT_TRUE(finishedOnGuiThread);
    ASSERT_NE(box, nullptr) << "a long copy shows its progress";
    EXPECT_TRUE(sawCancel);
    EXPECT_GT(ticks, 50);
    EXPECT_LT(worstGap, 200) << "the GUI thread was held";
}
