#pragma once
// Runs the synthesiser programs, and the file work around them, from a
// thread of their own: starting a child
// (fork and exec) can hold the caller for tens of milliseconds, too long for
// the GUI thread. The result comes back to the caller's thread by a queued
// call.

#include <QObject>
#include <QStringList>
#include <QThread>

#include <functional>

// The nice value synthesis runs at, in the children and the espeak thread:
// on a machine of two cores, four announcements rendering at once would
// otherwise take the cores from the GUI thread's timers.
constexpr int kSynthesisNice = 10;

class ChildProcessThread {
public:
    static ChildProcessThread& instance();

    // Runs the program; done(ok) is called on the thread of `context` with
    // ok when it exited normally with status 0 within the time and then
    // `afterwards` (run on this thread, may be empty) returned true.
    void run(const QString& program, const QStringList& args, int timeoutMsecs, QObject* context,
             std::function<void(bool ok)> done, std::function<bool()> afterwards = {});
    // Runs file work on this thread, in order with the runs posted before
    // and after it.
    void post(std::function<void()> work);
    // Kills the children still running and ends the thread (at shutdown);
    // their callers are told nothing, and nothing posted later runs.
    static void stop();

private:
    ChildProcessThread();
    static ChildProcessThread*& pointer();
    QThread m_thread;
    QObject* m_worker;  // lives on m_thread
};
