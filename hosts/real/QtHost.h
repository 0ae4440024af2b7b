#pragma once
// The program's host: wall-clock time, real message boxes, the desktop's
// default applications, and the sound devices.

#include "core/EventDispatch.h"
#include "core/Host.h"
#include "core/LongTask.h"
#include "core/SpeechEngine.h"
#include "hosts/real/RealScheduler.h"

#include <QHash>
#include <QMessageBox>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>
#include <random>
#include <vector>

class QtHost : public QObject,
               public Host,
               public LongTaskRunner,
               private Dialogs,
               private Shell,
               private MediaFactory,
               private RandomSource {
public:
    QtHost();
    ~QtHost() override;

    Scheduler& scheduler() override { return m_scheduler; }
    EventDispatch& dispatch() override { return m_dispatch; }
    RandomSource& random() override { return *this; }
    Dialogs& dialogs() override { return *this; }
    Shell& shell() override { return *this; }
    SpeechEngine& speech() override { return *m_speech; }
    MediaFactory& media() override { return *this; }

    RealScheduler& realScheduler() { return m_scheduler; }
    // The window that owns the boxes.
    void setMainWindow(QWidget* window) { m_window = window; }
    // The caption of the boxes.
    void setTitle(const QString& title) { m_title = title; }
    // How the host reaches the program's windows, which it does not know:
    // a window shown modally by its name, a menu of the main window popped
    // up at a point of the desktop. The ui answers from the windows' registry.
    using ShowWindow = std::function<void(const QString& window)>;
    using PopUpMenu = std::function<void(const QString& menu, const QPoint& at)>;
    void setWindows(ShowWindow show, PopUpMenu popUp)
    {
        m_showWindow = std::move(show);
        m_popUpMenu = std::move(popUp);
    }
    // Speaks through the installed synthesisers with the program folder's
    // voice; call after the application name is set (the speech cache
    // lives in the user's cache folder named after it).
    void useRealSpeech(const QString& programFolder);
    // How the program closes as its close box does (main's); a start again
    // asked for closes it so, and main starts the program anew after.
    void setClose(std::function<void()> close) { m_close = std::move(close); }
    bool startAgainAsked() const { return m_startAgain; }
    QString startAgainAt() const { return m_startAgainAt; }

    // On a worker thread, with a progress box after a moment; finished is
    // delivered as an event once the work has ended.
    void startLongTask(const QString& label, LongWork work, std::function<void()> finished) override;

private:
    void reportError(const QString& message) override;
    void errorRepeated(const QString& message, int count) override;
    void showMessage(const QString& text) override;
    bool askYesNo(const QString& text) override;
    void beep() override;
    void popUpMenu(const QString& menu) override;
    QStringList askOpenFiles(const QString& title, const QStringList& filters) override;
    void showModal(const QString& form) override;
    void startAgain(const QString& startAt) override;
    bool open(const QString& target) override;
    std::unique_ptr<MediaDevice> createMediaDevice(const QString& playerName) override;
    bool hasSoundOutput() override;
    int next() override;
    void showNextError();
    QString errorText(const QString& message) const;

    RealScheduler m_scheduler;
    EventDispatch m_dispatch{*this};
    std::unique_ptr<SpeechEngine> m_speech;
    std::mt19937 m_random;
    QPointer<QWidget> m_window;
    QString m_title;
    ShowWindow m_showWindow;
    PopUpMenu m_popUpMenu;
    QStringList m_pendingErrors;
    bool m_errorShown = false;
    QHash<QString, int> m_errorCounts;  // repeats of the boxes waiting or open
    QPointer<QMessageBox> m_errorBox;
    std::function<void()> m_close;
    bool m_startAgain = false;
    QString m_startAgainAt;
    struct LongTask;
    void finishLongTask(LongTask* task);
    std::vector<std::unique_ptr<LongTask>> m_longTasks;
};
