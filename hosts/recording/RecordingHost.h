#pragma once
// A host that runs the core in simulated time and records every request to
// the outside world instead of carrying it out: the probe's and the tests'.

#include "core/EventDispatch.h"
#include "core/Host.h"
#include "hosts/recording/VirtualScheduler.h"
#include "hosts/recording/EventLog.h"
#include "core/SpeechEngine.h"

#include <functional>

#include <QStringList>
#include <random>

// A speech engine with a chosen voice list, or none at all.
class RecordingSpeechEngine : public SpeechEngine {
public:
    struct Voice {
        QString productName;
        int gender = 0;
        int languageId = 0;
    };
    explicit RecordingSpeechEngine(EventLog& log) : m_log(log) {}
    std::unique_ptr<SpeechInstance> createInstance(const QString& name) override;

    void setPlaceAcoustics(bool on) override { placeAcoustics = on; }

    bool installed = true;
    QVector<Voice> voices;
    bool placeAcoustics = true;
    // Told of every Speak with the voice the instance had selected and its
    // loudspeaker zone (the probe's speech output renders each with it and
    // reckons when its zone plays it).
    std::function<void(const QString& text, int voice, int zone)> onSpeak;

private:
    EventLog& m_log;
};

class RecordingHost : public Host, private Dialogs, private Shell, private MediaFactory, private RandomSource {
public:
    RecordingHost(qint64 startMsecsSinceMidnight, quint32 seed);
    // Simulated time begins at the moment start.
    RecordingHost(const QDateTime& start, quint32 seed);
    // Another scheduler (the real one) drives the time instead; the log
    // reads its time.
    RecordingHost(Scheduler& scheduler, quint32 seed);

    Scheduler& scheduler() override { return m_external ? *m_external : m_scheduler; }
    EventDispatch& dispatch() override { return m_dispatch; }
    RandomSource& random() override { return *this; }
    Dialogs& dialogs() override { return *this; }
    Shell& shell() override { return *this; }
    SpeechEngine& speech() override { return m_speech; }
    MediaFactory& media() override { return *this; }

    VirtualScheduler& virtualTime() { return m_scheduler; }
    EventLog& log() { return m_log; }
    RecordingSpeechEngine& speechEngine() { return m_speech; }

    // The answer given to yes/no questions.
    bool answerYes = false;
    // The files the add dialog answers with (empty: cancelled).
    QStringList openFilesAnswer;
    // The folder that sound file names are reported relative to.
    QString programFolder;
    // Whether the recorded plays stand for a sound device (the captions' default).
    bool soundOutput = true;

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
    bool hasSoundOutput() override { return soundOutput; }
    int next() override;

    VirtualScheduler m_scheduler;
    Scheduler* m_external = nullptr;
    EventLog m_log;
    EventDispatch m_dispatch{*this};
    RecordingSpeechEngine m_speech{m_log};
    std::mt19937 m_random;
};
