#pragma once
// A host that runs the core in simulated time and records every request to
// the outside world instead of carrying it out: the probe's and the tests'.

#include "core/EventDispatch.h"
#include "core/Host.h"
#include "core/LoudspeakerZones.h"
#include "core/SpeechEngine.h"
#include "core/TimerControl.h"
#include "hosts/recording/EventLog.h"
#include "hosts/recording/VirtualScheduler.h"

#include <functional>
#include <map>

#include <QStringList>
#include <random>

class RecordingSpeechInstance;

// A speech engine with a chosen voice list, or none at all. It says nothing
// but keeps the time speech takes: each loudspeaker zone is busy with one
// text after the other for its speaking time, in the host's time, and each
// ends then, as the real engine's do.
class RecordingSpeechEngine : public SpeechEngine {
public:
    struct Voice {
        QString productName;
        int gender = 0;
        int languageId = 0;
    };
    RecordingSpeechEngine(EventLog& log, Scheduler& scheduler, EventDispatch& dispatch);
    ~RecordingSpeechEngine() override;
    std::unique_ptr<SpeechInstance> createInstance(const QString& name) override;

    // How long saying a text takes; empty: estimatedSpeakingMsecs.
    std::function<int(const QString& text)> speakingMsecs;

    void setPlaceAcoustics(bool on) override { placeAcoustics = on; }

    bool installed = true;
    QVector<Voice> voices;
    bool placeAcoustics = true;
    // Told of every Speak with the voice the instance had selected and its
    // loudspeaker zone (the probe's speech output renders each with it and
    // reckons when its zone plays it).
    std::function<void(const QString& text, int voice, int zone)> onSpeak;

private:
    friend class RecordingSpeechInstance;
    // One text in its zone, with the instances told when it ends: the one
    // that said it and those whose repeat it stands for.
    struct Utterance {
        int zone = 0;
        QString text;
        int speaker = 0;
        std::vector<int> told;
    };
    int enrol(RecordingSpeechInstance* instance);
    void leave(int instance);
    void say(int instance, int zone, const QString& text);
    void cutOff(int instance);
    // The zone begins its next text, when it is free and has one.
    void startNext(int zone);
    void zoneEnded(int zone);
    void tell(const std::vector<std::pair<int, QString>>& ends, SpeechEnd end);
    TimerControl& zoneTimer(int zone);

    EventLog& m_log;
    Scheduler& m_scheduler;
    EventDispatch& m_dispatch;
    ControlSet m_timers{QStringLiteral("RecordingSpeech")};
    std::map<int, std::unique_ptr<TimerControl>> m_zoneEnds;
    std::map<int, RecordingSpeechInstance*> m_instances;
    std::map<quint64, Utterance> m_utterances;
    std::map<int, quint64> m_playing;  // zone: the utterance it says
    LoudspeakerZones m_order;
    quint64 m_lastUtterance = 0;
    int m_lastInstance = 0;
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
    RecordingSpeechEngine m_speech{m_log, m_external ? *m_external : m_scheduler, m_dispatch};
    std::mt19937 m_random;
};
