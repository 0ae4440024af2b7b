/*
 * Runs child programs, and file work posted around them, on one worker thread made on the first
 * instance() call. Each run builds a QProcess owned by the worker that starts in its own session
 * at a lower priority. A report closure, shared by the finished, error and timeout paths, turns
 * the first of them into one outcome, queued back to the caller's object. stop kills the children
 * still left and then joins the thread.
 */
#include "hosts/real/ChildProcessThread.h"

#include "hosts/real/WorkerThreads.h"

#include <QPointer>
#include <QProcess>
#include <QTimer>

#include <memory>

#include <csignal>

#include <sys/resource.h>
#include <unistd.h>

ChildProcessThread*& ChildProcessThread::pointer()
{
    // The object is made on the first instance() call and never deleted here; stop leaves the
    // pointer set, so later calls still find it.
    static ChildProcessThread* thread = nullptr;
    return thread;
}

ChildProcessThread& ChildProcessThread::instance()
{
    if (!pointer())
        pointer() = new ChildProcessThread;
    return *pointer();
}

namespace {

// Ends whatever is left of a child's process group.
void endGroup(qint64 leader)
{
    // The guard matters: kill(0) would signal the caller's own group, and kill(-1) nearly every
    // process, so a leader of 0 (not yet started) is skipped.
    if (leader > 0)
        ::kill(-pid_t(leader), SIGKILL);
}

}  // namespace

void ChildProcessThread::stop()
{
    ChildProcessThread* thread = pointer();
    if (!thread || !thread->m_thread.isRunning())
        return;
    QObject* worker = thread->m_worker;
    // Blocking, so every child is dead before quitAndJoin; as with any blocking queued call, stop
    // must not run on the worker thread itself.
    QMetaObject::invokeMethod(
        worker,
        [worker] {
            for (QProcess* process : worker->findChildren<QProcess*>(Qt::FindDirectChildrenOnly)) {
                // Told nothing: the program ends, and with it its group
                // (each child leads its own).
                process->disconnect(worker);
                endGroup(process->processId());
                process->kill();
                process->waitForFinished(1000);
            }
        },
        Qt::BlockingQueuedConnection);
    WorkerThreads::quitAndJoin(thread->m_thread);
}

ChildProcessThread::ChildProcessThread() : m_worker(new QObject)
{
    m_thread.setObjectName(QStringLiteral("synthesis"));
    m_worker->moveToThread(&m_thread);
    m_thread.start();
    // The file work here (the acoustics of a rendering among it) gives way
    // to the GUI thread's timers, as the synthesisers do.
    QMetaObject::invokeMethod(m_worker, [] { setpriority(PRIO_PROCESS, gettid(), kSynthesisNice); });
}

void ChildProcessThread::run(const QString& program, const QStringList& args, int timeoutMsecs, QObject* context,
                             std::function<void(Outcome)> done, std::function<bool()> afterwards)
{
    // Checked in report: when the context has been deleted by then, done is not called.
    QPointer<QObject> back(context);
    QObject* worker = m_worker;
    QMetaObject::invokeMethod(worker, [=] {
        auto* process = new QProcess(worker);
        process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process->setStandardOutputFile(QProcess::nullDevice());
        // setsid makes the child lead a new group whose id is its pid, so endGroup(pid) also
        // reaches anything the child spawned.
        process->setChildProcessModifier([] {
            setsid();
            setpriority(PRIO_PROCESS, 0, kSynthesisNice);
        });
        // Shared so that the copies of report and the timer lambda see one state; all of them run
        // on the worker thread.
        auto reported = std::make_shared<bool>(false);
        auto timedOut = std::make_shared<bool>(false);
        auto leader = std::make_shared<qint64>(0);
        // Only the first call counts. Example: the timeout kills the child, finished then arrives
        // with CrashExit, and report(false) gives TimedOut, since timedOut is already set.
        auto report = [=](bool ok) {
            if (*reported)
                return;
            *reported = true;
            endGroup(*leader);
            process->deleteLater();
            // afterwards runs only after a clean exit, and can still turn it into Failed.
            if (ok && afterwards)
                ok = afterwards();
            const Outcome outcome = *timedOut ? Outcome::TimedOut : ok ? Outcome::Done : Outcome::Failed;
            if (back)
                QMetaObject::invokeMethod(
                    back, [done, outcome] { done(outcome); }, Qt::QueuedConnection);
        };
        // Until started arrives, leader stays 0, and endGroup does nothing.
        QObject::connect(process, &QProcess::started, worker, [process, leader] { *leader = process->processId(); });
        QObject::connect(process, &QProcess::finished, worker, [report](int code, QProcess::ExitStatus status) {
            report(status == QProcess::NormalExit && code == 0);
        });
        QObject::connect(process, &QProcess::errorOccurred, worker, [report](QProcess::ProcessError error) {
            // Other errors leave the report to the finished signal.
            if (error == QProcess::FailedToStart)
                report(false);
        });
        // The timer is tied to the process, so it is dropped when report deletes the process
        // first.
        QTimer::singleShot(timeoutMsecs, process, [process, leader, timedOut] {
            *timedOut = true;
            endGroup(*leader);
            process->kill();
        });
        process->start(program, args);
    });
}

void ChildProcessThread::post(std::function<void()> work)
{
    // A queued post, so work runs after the runs posted before it.
    QMetaObject::invokeMethod(m_worker, std::move(work));
}
