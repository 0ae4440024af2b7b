/*
 * Stands in for the world: each dialog, message, sound and speech request is written to the
 * EventLog, stamped with the scheduler's time of day, and nothing is shown or played. Answers come
 * from fields such as answerYes and openFilesAnswer. RecordingSpeechEngine models speech.
 * Instances enrol for an id; say queues utterances per loudspeaker zone and joins a repeat of text
 * already queued there. A per-zone TimerControl, due after the speaking time, ends the utterance
 * at the front and starts the next. Each ending, played or cut off, reaches every instance told of
 * it through its onEnded.
 */
#include "hosts/recording/RecordingHost.h"

#include "core/Failure.h"
#include "core/MediaDevice.h"

#include <algorithm>

#include <QDir>
#include <QFileInfo>

class RecordingSpeechInstance : public SpeechInstance {
public:
    // The engine's voice list is copied here, so later changes to it do not reach this instance;
    // enrol registers the instance under a new id, and the destructor's leave removes it.
    RecordingSpeechInstance(EventLog& log, QString name, RecordingSpeechEngine& engine)
        : m_log(log)
        , m_name(std::move(name))
        , m_voices(engine.voices)
        , m_engine(engine)
        , m_id(engine.enrol(this))
    {
    }
    ~RecordingSpeechInstance() override { m_engine.leave(m_id); }
    int voiceCount() override { return int(m_voices.size()); }
    QString productName(int voice) override { return at(voice).productName; }
    int gender(int voice) override { return at(voice).gender; }
    int languageId(int voice) override { return at(voice).languageId; }
    void select(int voice) override
    {
        m_log.add(QStringLiteral("select"), {{QStringLiteral("instance"), m_name}, {QStringLiteral("voice"), voice}});
        m_selected = voice;
    }
    void speak(const QString& text) override
    {
        QJsonObject fields{{QStringLiteral("instance"), m_name}, {QStringLiteral("text"), text}};
        if (m_zone != 0)
            fields.insert(QStringLiteral("zone"), m_zone);
        m_log.add(QStringLiteral("speak"), fields);
        if (m_engine.onSpeak)
            m_engine.onSpeak(text, m_selected, m_zone);
        // Blank text is logged and passed to onSpeak but never queued, so no end is reported for
        // it. An instance with no zone gets a queue of its own, keyed by its negative id, so such
        // instances never wait on each other.
        if (!text.trimmed().isEmpty())
            m_engine.say(m_id, m_zone != 0 ? m_zone : -m_id, text);
    }
    void stop() override { m_engine.cutOff(m_id); }
    void setLoudspeakerZone(int zone) override { m_zone = zone; }
    const QString& name() const { return m_name; }

private:
    const RecordingSpeechEngine::Voice& at(int voice)
    {
        // Voices are numbered from 1; 0, a negative number or one past the count throws a Failure
        // that names the instance.
        if (voice < 1 || voice > m_voices.size())
            throw Failure(QStringLiteral("%1: no voice %2").arg(m_name).arg(voice));
        return m_voices[voice - 1];
    }
    EventLog& m_log;
    QString m_name;
    QVector<RecordingSpeechEngine::Voice> m_voices;
    RecordingSpeechEngine& m_engine;
    int m_id;
    // Stays 0 until select is called; it is only passed on to onSpeak.
    int m_selected = 0;
    int m_zone = 0;
};

namespace {

// Plays nothing: records each play, stop and close with the file relative to
// the program folder.
class RecordingMediaDevice : public MediaDevice {
public:
    RecordingMediaDevice(EventLog& log, QString player, const QString& programFolder)
        : m_log(log)
        , m_player(std::move(player))
        , m_folder(programFolder)
    {
    }
    void open(const QString& filePath) override
    {
        // The device counts as closed from the start of each open, so a failed open leaves it
        // closed; the failure is still logged as a sound with ok false before the throw.
        m_open = false;
        m_file = filePath;
        if (!QFileInfo(filePath).isFile()) {
            record(false);
            throw Failure(QStringLiteral("%1: cannot open %2").arg(m_player, filePath));
        }
        m_open = true;
    }
    void play() override { record(true); }
    void stop() override { m_log.add(QStringLiteral("stop"), {{QStringLiteral("player"), m_player}}); }
    void close() override
    {
        // Only an open device logs a close, so a second close or a close after a failed open adds
        // nothing.
        if (!m_open)
            return;
        m_open = false;
        m_log.add(QStringLiteral("close"), {{QStringLiteral("player"), m_player}});
    }
    bool isOpen() const override { return m_open; }

private:
    void record(bool ok)
    {
        // The path is made relative to the program folder when one is set, and is logged with '/'
        // separators on every platform.
        const QString relative = m_folder.isEmpty() ? m_file : QDir(m_folder).relativeFilePath(m_file);
        m_log.add(QStringLiteral("sound"),
                  {{QStringLiteral("player"), m_player},
                   {QStringLiteral("file"), QDir::fromNativeSeparators(relative)},
                   {QStringLiteral("ok"), ok}});
    }
    EventLog& m_log;
    QString m_player;
    // This is a reference to the host's programFolder, so a folder set after the device was made
    // applies to its later records; the device must not outlive the host.
    const QString& m_folder;
    QString m_file;
    bool m_open = false;
};

}  // namespace

RecordingSpeechEngine::RecordingSpeechEngine(EventLog& log, Scheduler& scheduler, EventDispatch& dispatch)
    : m_log(log)
    , m_scheduler(scheduler)
    , m_dispatch(dispatch)
{
}

RecordingSpeechEngine::~RecordingSpeechEngine() = default;

std::unique_ptr<SpeechInstance> RecordingSpeechEngine::createInstance(const QString& name)
{
    // The public installed flag lets a run behave as if no engine were present.
    if (!installed)
        throw Failure(QStringLiteral("The speech engine is not installed."));
    return std::make_unique<RecordingSpeechInstance>(m_log, name, *this);
}

int RecordingSpeechEngine::enrol(RecordingSpeechInstance* instance)
{
    // Ids start at 1 and are not reused within one engine.
    m_instances[++m_lastInstance] = instance;
    return m_lastInstance;
}

// The instance is unregistered before the cut-off, so it gets no onEnded and no speechStop is
// logged, while the other instances waiting on its utterances are still told.
void RecordingSpeechEngine::leave(int instance)
{
    // What it still has to say goes unheard: nobody is left to tell.
    m_instances.erase(instance);
    cutOff(instance);
}

void RecordingSpeechEngine::say(int instance, int zone, const QString& text)
{
    // Utterance ids start at 1; 0 is the empty-queue answer that startNext checks for.
    const quint64 id = ++m_lastUtterance;
    if (!m_order.enqueue(zone, id, text)) {
        // The zone says it already or is about to: this one ends with it.
        m_utterances[m_order.holding(zone, text)].told.push_back(instance);
        return;
    }
    // The speaker is also the first instance to be told of its end.
    m_utterances[id] = Utterance{zone, text, instance, {instance}};
    startNext(zone);
}

void RecordingSpeechEngine::cutOff(int instance)
{
    std::vector<std::pair<int, QString>> ends;
    std::vector<int> freed;
    // An utterance spoken by another instance only loses this one from its told list, and this one
    // is told it was cut off. Each utterance this instance speaks is taken out of its zone's
    // queue, and every instance waiting on it is told.
    for (auto it = m_utterances.begin(); it != m_utterances.end();) {
        Utterance& u = it->second;
        if (u.speaker != instance) {
            // Its repeat, that another instance says, is no longer its own.
            const auto told = std::find(u.told.begin(), u.told.end(), instance);
            if (told != u.told.end()) {
                ends.emplace_back(instance, u.text);
                u.told.erase(told);
            }
            ++it;
            continue;
        }
        for (int listener : u.told)
            ends.emplace_back(listener, u.text);
        m_order.remove(u.zone, it->first);
        const auto playing = m_playing.find(u.zone);
        // A freed zone is restarted only after the loop, so startNext cannot pick another
        // utterance of this instance that the loop is about to erase.
        if (playing != m_playing.end() && playing->second == it->first) {
            m_playing.erase(playing);
            zoneTimer(u.zone).setEnabled(false);
            freed.push_back(u.zone);
        }
        it = m_utterances.erase(it);
    }
    if (!ends.empty() && m_instances.count(instance))
        m_log.add(QStringLiteral("speechStop"), {{QStringLiteral("instance"), m_instances[instance]->name()}});
    for (int zone : freed)
        startNext(zone);
    // Listeners are told last, after the queues are settled, so an onEnded that speaks again finds
    // a consistent state.
    tell(ends, SpeechEnd::CutOff);
}

void RecordingSpeechEngine::startNext(int zone)
{
    // Only one utterance plays per zone at a time; startNext does nothing while one is already
    // playing.
    if (m_playing.count(zone))
        return;
    const quint64 id = m_order.front(zone);
    if (id == 0)
        return;
    m_playing[zone] = id;
    const QString& text = m_utterances[id].text;
    TimerControl& end = zoneTimer(zone);
    // The speakingMsecs hook, when set, overrides the estimate; the floor of 1 ms means even a
    // zero estimate ends through the timer.
    end.setInterval(std::max(1, speakingMsecs ? speakingMsecs(text) : estimatedSpeakingMsecs(text)));
    end.setEnabled(true);
}

void RecordingSpeechEngine::zoneEnded(int zone)
{
    // A timer that fires for a zone with nothing playing, for instance one already cut off, does
    // nothing more.
    zoneTimer(zone).setEnabled(false);
    const auto playing = m_playing.find(zone);
    if (playing == m_playing.end())
        return;
    const quint64 id = playing->second;
    m_playing.erase(playing);
    // The finished utterance is popped before startNext, so the front of the queue is the next
    // one.
    m_order.pop(zone);
    const auto it = m_utterances.find(id);
    std::vector<std::pair<int, QString>> ends;
    if (it != m_utterances.end()) {
        for (int listener : it->second.told)
            ends.emplace_back(listener, it->second.text);
        m_utterances.erase(it);
    }
    startNext(zone);
    tell(ends, SpeechEnd::Played);
}

void RecordingSpeechEngine::tell(const std::vector<std::pair<int, QString>>& ends, SpeechEnd end)
{
    for (const auto& [instance, text] : ends) {
        const auto it = m_instances.find(instance);
        if (it != m_instances.end() && it->second->onEnded)
            it->second->onEnded(text, end);
    }
}

TimerControl& RecordingSpeechEngine::zoneTimer(int zone)
{
    // Timers are made on first use and named after their zone; instance 3's own queue, zone -3,
    // gets "SpeechEnd-3". The engine owns them, so the captured this stays valid.
    std::unique_ptr<TimerControl>& timer = m_zoneEnds[zone];
    if (!timer) {
        timer = std::make_unique<TimerControl>(m_timers, QStringLiteral("SpeechEnd%1").arg(zone), m_scheduler,
                                               m_dispatch, 1, false);
        timer->onTimer = [this, zone] { zoneEnded(zone); };
    }
    return *timer;
}

RecordingHost::RecordingHost(qint64 startMsecsSinceMidnight, quint32 seed)
    : m_scheduler(startMsecsSinceMidnight)
    , m_log([this] { return m_scheduler.msecsSinceMidnight(); })
    , m_random(seed)
{
}

RecordingHost::RecordingHost(const QDateTime& start, quint32 seed)
    : m_scheduler(start)
    , m_log([this] { return m_scheduler.msecsSinceMidnight(); })
    , m_random(seed)
{
}

// The host's own scheduler is built at 0 and the log takes its time from the given one, which must
// outlive the host.
RecordingHost::RecordingHost(Scheduler& scheduler, quint32 seed)
    : m_scheduler(0)
    , m_external(&scheduler)
    , m_log([this] { return m_external->msecsSinceMidnight(); })
    , m_random(seed)
{
}

void RecordingHost::reportError(const QString& message)
{
    // Each error starts with a count of 1; errorRepeated raises the count on the latest box with
    // the same message.
    m_log.add(QStringLiteral("error"), {{QStringLiteral("message"), message}, {QStringLiteral("count"), 1}});
}

void RecordingHost::errorRepeated(const QString& message, int count)
{
    // The box already reported stands for the repeats: its count grows.
    if (QJsonObject* box = m_log.latest(QStringLiteral("error"), QStringLiteral("message"), message))
        (*box)[QStringLiteral("count")] = count;
}

void RecordingHost::showMessage(const QString& text)
{
    m_log.add(QStringLiteral("message"), {{QStringLiteral("text"), text}});
}

bool RecordingHost::askYesNo(const QString& text)
{
    // The answer is logged with the question, so the log shows which branch the core took.
    m_log.add(QStringLiteral("question"), {{QStringLiteral("text"), text}, {QStringLiteral("answer"), answerYes}});
    return answerYes;
}

void RecordingHost::beep()
{
    m_log.add(QStringLiteral("beep"));
}

void RecordingHost::popUpMenu(const QString& menu)
{
    m_log.add(QStringLiteral("popup"), {{QStringLiteral("menu"), menu}});
}

QStringList RecordingHost::askOpenFiles(const QString& title, const QStringList& filters)
{
    // Lists are joined with '|', so the filters "*.wav" and "*.mp3" are logged as "*.wav|*.mp3".
    m_log.add(QStringLiteral("openFiles"),
              {{QStringLiteral("title"), title},
               {QStringLiteral("filters"), filters.join(u'|')},
               {QStringLiteral("answer"), openFilesAnswer.join(u'|')}});
    return openFilesAnswer;
}

void RecordingHost::showModal(const QString& form)
{
    m_log.add(QStringLiteral("modal"), {{QStringLiteral("form"), form}});
}

void RecordingHost::startAgain(const QString& startAt)
{
    m_log.add(QStringLiteral("startAgain"), {{QStringLiteral("at"), startAt}});
}

bool RecordingHost::open(const QString& target)
{
    m_log.add(QStringLiteral("open"), {{QStringLiteral("target"), target}});
    // Opening always reports success.
    return true;
}

std::unique_ptr<MediaDevice> RecordingHost::createMediaDevice(const QString& playerName)
{
    return std::make_unique<RecordingMediaDevice>(m_log, playerName, programFolder);
}

int RecordingHost::next()
{
    // The shift drops the lowest bit; for a generator of 32-bit values this keeps the result
    // within a non-negative int.
    return int(m_random() >> 1);
}
