#include "hosts/real/QtHost.h"

#include "hosts/real/RealMediaDevice.h"
#include "hosts/real/RealSpeechEngine.h"
#include "hosts/real/ScreenPlacement.h"
#include "hosts/real/SilentMediaDevice.h"
#include "hosts/real/WorkerThreads.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QSplitter>
#include <QTreeView>

#include <QApplication>
#include <QCursor>
#include <QDesktopServices>
#include <QFileInfo>
#include <QMessageBox>
#include <QProgressDialog>
#include <QThread>
#include <QTimer>
#include <QUrl>

#include <atomic>

QtHost::QtHost() : m_speech(std::make_unique<VoicelessSpeechEngine>()), m_random(std::random_device{}())
{
}

namespace {

// The boxes' own texts, in the language of the windows (the translation
// the forms lay over the program, context "Quorel").
QString boxText(const char* source)
{
    return QCoreApplication::translate("Quorel", source);
}

}  // namespace

// A copy that is quick shows no box at all.
constexpr int kProgressAfterMs = 400;
constexpr int kProgressSteps = 1000;

struct QtHost::LongTask {
    std::atomic<bool> cancelled{false};
    std::atomic<qint64> done{0};
    std::atomic<qint64> total{0};
    std::unique_ptr<QThread> thread;
    std::unique_ptr<QProgressDialog> box;
    QTimer poll;
    std::function<void()> finished;
};

void QtHost::startLongTask(const QString& label, LongWork work, std::function<void()> finished)
{
    auto task = std::make_unique<LongTask>();
    LongTask* t = task.get();
    t->finished = std::move(finished);
    t->thread.reset(QThread::create([t, work = std::move(work)] {
        work([t](qint64 done, qint64 total) {
            t->done = done;
            t->total = total;
            return !t->cancelled.load();
        });
    }));
    t->box = std::make_unique<QProgressDialog>(label, boxText(QT_TRANSLATE_NOOP("Quorel", "キャンセル")), 0,
                                               kProgressSteps, m_window);
    t->box->setWindowTitle(m_title);
    t->box->setWindowModality(Qt::WindowModal);
    t->box->setAutoClose(false);
    t->box->setAutoReset(false);
    t->box->setMinimumDuration(kProgressAfterMs);
    t->box->setValue(0);
    connect(t->box.get(), &QProgressDialog::canceled, this, [t] {
        t->cancelled = true;
        t->box->setLabelText(boxText(QT_TRANSLATE_NOOP("Quorel", "取り消しています…")));
    });
    t->poll.setInterval(100);
    connect(&t->poll, &QTimer::timeout, this, [t] {
        // Every step counts the time towards showing the box.
        const qint64 total = t->total;
        if (t->box->wasCanceled())
            t->cancelled = true;
        if (!t->cancelled)
            t->box->setValue(total > 0 ? int(t->done * kProgressSteps / total) : 0);
    });
    connect(t->thread.get(), &QThread::finished, this, [this, t] {
        t->poll.stop();
        t->box->hide();
        finishLongTask(t);
    });
    m_longTasks.push_back(std::move(task));
    t->poll.start();
    t->thread->start();
}

void QtHost::finishLongTask(LongTask* t)
{
    // Delivered as an event of its own; while a box of another handler is
    // open it waits its turn.
    if (m_dispatch.busy()) {
        QTimer::singleShot(50, this, [this, t] { finishLongTask(t); });
        return;
    }
    std::function<void()> finished = std::move(t->finished);
    t->thread->wait();  // finished is signalled just before the thread ends
    std::erase_if(m_longTasks, [t](const std::unique_ptr<LongTask>& p) { return p.get() == t; });
    m_dispatch.deliver(finished);
}

QtHost::~QtHost()
{
    // A copy still running is cancelled; its partial file goes with it.
    for (const std::unique_ptr<LongTask>& task : m_longTasks) {
        task->cancelled = true;
        task->thread->wait();
    }
    m_longTasks.clear();
    // The program's windows and their players are gone: the threads that
    // served them end now, while the application still runs.
    WorkerThreads::stopAll();
}

void QtHost::reportError(const QString& message)
{
    // The box comes after the failed handler has returned, one at a time;
    // the same failure while its box waits or is open is counted on it.
    if (m_pendingErrors.contains(message)) {
        errorRepeated(message, m_errorCounts.value(message, 1) + 1);
        return;
    }
    m_pendingErrors.append(message);
    if (!m_errorShown)
        QTimer::singleShot(0, this, [this] { showNextError(); });
}

QString QtHost::errorText(const QString& message) const
{
    const int count = m_errorCounts.value(message, 1);
    // One pass: a message may itself hold "%1" or "%2".
    return count > 1 ? boxText(QT_TRANSLATE_NOOP("Quorel", "%1\n\n（%2 回）")).arg(message, QString::number(count))
                     : message;
}

void QtHost::errorRepeated(const QString& message, int count)
{
    // Shown once: a box waiting or open counts the repeats; once it is
    // closed the same run of failures shows no more.
    if (!m_pendingErrors.contains(message))
        return;
    m_errorCounts[message] = count;
    if (m_errorBox && m_pendingErrors.first() == message)
        m_errorBox->setText(errorText(message));
}

void QtHost::showNextError()
{
    if (m_errorShown || m_pendingErrors.isEmpty())
        return;
    m_errorShown = true;
    const QString message = m_pendingErrors.first();
    QMessageBox box(QMessageBox::Critical, m_title, errorText(message), QMessageBox::Ok, m_window);
    m_errorBox = &box;
    box.exec();
    m_errorBox = nullptr;
    m_pendingErrors.removeFirst();
    m_errorCounts.remove(message);
    m_errorShown = false;
    if (!m_pendingErrors.isEmpty())
        QTimer::singleShot(0, this, [this] { showNextError(); });
}

void QtHost::showMessage(const QString& text)
{
    QMessageBox::warning(m_window, m_title, text);
}

bool QtHost::askYesNo(const QString& text)
{
    return QMessageBox::question(m_window, m_title, text, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

void QtHost::beep()
{
    QApplication::beep();
}

void QtHost::popUpMenu(const QString& menu)
{
    // At the cursor as it is now, once the handler that asked has returned:
    // a pick in the menu is an event of its own.
    const QPoint at = QCursor::pos();
    QTimer::singleShot(0, this, [this, menu, at] {
        if (m_popUpMenu)
            m_popUpMenu(menu, at);
    });
}

namespace {

// Qt's own file dialog comes up too small for its detailed view and keeps
// the columns at fixed widths, cutting the size, type and date. Opened
// larger, each column fits its contents once the folder is read, the name
// taking the rest.
void showColumnsWhole(QFileDialog& dialog)
{
    dialog.setViewMode(QFileDialog::Detail);
    dialog.resize(860, 520);
    placeOnScreen(dialog);
    if (auto* splitter = dialog.findChild<QSplitter*>(QStringLiteral("splitter")))
        splitter->setSizes({180, 680});
    auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    auto* files = dialog.findChild<QFileSystemModel*>();
    if (!view || !files)
        return;
    QHeaderView* header = view->header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    auto fit = [view, header] {
        for (int column = 1; column < header->count(); ++column)
            view->resizeColumnToContents(column);
    };
    QObject::connect(files, &QFileSystemModel::directoryLoaded, view, fit);
    fit();
}

}  // namespace

QStringList QtHost::askOpenFiles(const QString& title, const QStringList& filters)
{
    // Qt's own dialog: it lets several files be chosen and is resizable;
    // the read-only box of other platforms' dialogs does not exist here.
    QFileDialog dialog(m_window, title);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setNameFilters(filters);
    if (!filters.isEmpty())
        dialog.selectNameFilter(filters.first());
    dialog.setSizeGripEnabled(true);
    showColumnsWhole(dialog);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles();
}

void QtHost::showModal(const QString& form)
{
    if (m_showWindow)
        m_showWindow(form);
}

void QtHost::startAgain(const QString& startAt)
{
    if (m_startAgain || !m_close)
        return;
    m_startAgain = true;
    m_startAgainAt = startAt;
    // Once the handler that asked has returned.
    QTimer::singleShot(0, this, [this] { m_close(); });
}

bool QtHost::open(const QString& target)
{
    if (target.isEmpty())
        return false;
    const QUrl url = QFileInfo::exists(target) ? QUrl::fromLocalFile(target) : QUrl::fromUserInput(target);
    return QDesktopServices::openUrl(url);
}

std::unique_ptr<MediaDevice> QtHost::createMediaDevice(const QString&)
{
    return std::make_unique<RealMediaDevice>();
}

bool QtHost::hasSoundOutput()
{
    return RealMediaDevice::audioOutputAvailable();
}

void QtHost::useRealSpeech(const QString& programFolder)
{
    m_speech = std::make_unique<RealSpeechEngine>(SpeechSetup::forProgramFolder(programFolder));
}

int QtHost::next()
{
    return int(m_random() >> 1);
}
