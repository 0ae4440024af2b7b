#pragma once
// Work too long for the GUI thread, such as copying a 2 GB picture. A host
// that can runs it on a worker thread and returns at once: the window keeps
// running (trains, clock, boards) and shows a progress box with a cancel
// button while it lasts; when the work has ended, finished runs as an event
// of its own. Any other host runs both at once.

#include "core/Host.h"

#include <QString>
#include <QtGlobal>

#include <functional>

// Told the work done so far of total; false once the user cancelled.
using TaskProgress = std::function<bool(qint64 done, qint64 total)>;
using LongWork = std::function<void(const TaskProgress& progress)>;

class LongTaskRunner {
public:
    virtual ~LongTaskRunner() = default;
    // work must not touch the program's state: it runs on another thread.
    virtual void startLongTask(const QString& label, LongWork work, std::function<void()> finished) = 0;
};

inline void startLongTask(Host& host, const QString& label, LongWork work, std::function<void()> finished)
{
    if (auto* runner = dynamic_cast<LongTaskRunner*>(&host)) {
        runner->startLongTask(label, std::move(work), std::move(finished));
        return;
    }
    work([](qint64, qint64) { return true; });
    finished();
}
