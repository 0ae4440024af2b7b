/*
 * Stops the host's worker threads at exit. stopAll calls each thread class's stop in a fixed
 * order. quitAndJoin quits one thread's event loop and then waits in 20 ms steps until the thread
 * ends or the deadline passes, serving events when it is called on the application's thread.
 */
#include "hosts/real/WorkerThreads.h"

#include "hosts/real/AudioThread.h"
#include "hosts/real/ChildProcessThread.h"
#include "hosts/real/EspeakThread.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

bool WorkerThreads::quitAndJoin(QThread& thread, int timeoutMsecs)
{
    if (!thread.isRunning())
        return thread.wait(0);
    thread.quit();
    const QDeadlineTimer deadline(timeoutMsecs);
    const bool serve = QThread::currentThread() == QCoreApplication::instance()->thread();
    while (!thread.wait(QDeadlineTimer(20))) {
        if (deadline.hasExpired())
            return false;
        if (serve)
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    return true;
}

void WorkerThreads::stopAll()
{
    ChildProcessThread::stop();
    EspeakThread::stop();
    AudioThread::stop();
}
