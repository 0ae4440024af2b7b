/*
 * Turns announcement text into wave files and plays them, one loudspeaker zone at a time. An
 * instance's speak picks a voice, and announce splits the text into its first sentence and the
 * rest, queues it in the zone's order and renders the parts one after another through request.
 * request answers from the cache, or lets equal requests share one synthesiser run, and every run
 * ends in finish. Each finished part calls pump, which plays the front announcement's ready parts
 * in turn on the zone's single player and moves on when the player reports its end or the lost-end
 * timer fires. An announcement ends only after its last part has played, and tell then reaches
 * every speaker in its told list; cutOff and releaseZone change the same shared announcements,
 * order and zones from the instance side.
 */
#include "hosts/real/RealSpeechEngine.h"

#include "core/Failure.h"
#include "core/PlatformAcoustics.h"
#include "core/WaveFile.h"
#include "hosts/real/ChildProcessThread.h"
#include "hosts/real/EspeakThread.h"
#include "hosts/real/RealMediaDevice.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kJapanese = 1041;
constexpr int kEnglishUs = 1033;
constexpr int kEnglishUk = 2057;
// The quiet a rendering keeps before its first and after its last sound: the
// tail is the pause between two sentences rendered apart.
constexpr int kKeepLeadMsecs = 40;
constexpr int kKeepTailMsecs = 250;
// The reverberation a sentence followed by more of its announcement keeps
// beyond that pause: the next sentence starts as it dies away.
constexpr double kContinuedTailSeconds = 0.15;

// A name with a slash is taken as a path and must be an executable file; any other name is looked
// up on the search path. An empty result leaves the synthesiser that needs it out of the voice
// list.
QString findProgram(const QString& program)
{
    if (program.contains(u'/')) {
        const QFileInfo info(program);
        return info.isFile() && info.isExecutable() ? info.absoluteFilePath() : QString();
    }
    return QStandardPaths::findExecutable(program);
}

// Every write checked: a short write (a full disk) fails the file.
bool writeText(const QString& path, const QString& text)
{
    // QSaveFile writes to a temporary file, and commit puts it in place only after every byte has
    // been written, so a failed write leaves no half-written file at the path.
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = text.toUtf8() + '\n';
    if (f.write(bytes) != bytes.size() || !f.flush())
        return false;
    return f.commit();
}

// What every rendering goes through on a worker thread: one level, the
// synthesiser's padding of quiet trimmed, and, with the platform's
// acoustics, the loudspeaker's band and the room's reverberation.
bool finishRendering(const QString& path, bool acoustics, bool lastPart)
{
    // Normalising comes before trimming, so that trimming judges quiet on the levelled signal.
    if (!WaveFile::normaliseFile(path, WaveFile::kSpeechPeak)
        || !WaveFile::trimSilenceFile(path, kKeepLeadMsecs, kKeepTailMsecs))
        return false;
    if (!acoustics)
        return true;
    QVector<qint16> pcm;
    int rate = 0;
    if (!WaveFile::readMono16(path, pcm, rate))
        return true;  // another format plays as it is
    // The 16-bit samples become floats in [-1, 1) for the acoustics, which work on floats.
    std::vector<float> dry(size_t(pcm.size()));
    std::transform(pcm.begin(), pcm.end(), dry.begin(), [](qint16 s) { return s / 32768.0f; });
    PlatformAcoustics::throughLoudspeaker(dry, rate);
    const std::vector<float> heard = PlatformAcoustics::reverberate(
        dry, rate, lastPart ? PlatformAcoustics::kDecaySeconds : kContinuedTailSeconds);
    QVector<qint16> out(qsizetype(heard.size()));
    std::transform(heard.begin(), heard.end(), out.begin(),
                   [](float s) { return qint16(std::clamp(std::lround(s * 32767.0f), -32768L, 32767L)); });
    // Normalised again, because the loudspeaker's band and the reverberation change the peak.
    WaveFile::normalise(out, WaveFile::kSpeechPeak);
    return WaveFile::writeMono16(path, out, rate);
}

}  // namespace

SpeechSetup SpeechSetup::forProgramFolder(const QString& programFolder)
{
    SpeechSetup setup;
    // Prepended, so the program's own voice is tried before the system path that the constructor
    // takes the first existing file from.
    setup.openJtalkVoices.prepend(programFolder + QStringLiteral("/Voice/nitech_jp_atr503_m001.htsvoice"));
    setup.readingsFile = programFolder + QStringLiteral("/Voice/readings.tsv");
    return setup;
}

// One rendering to play: a whole text or a part of one.
struct RealSpeechEngine::Part {
    QString text;
    bool last = true;
    QString path;
    bool done = false;
};

// One announcement in its zone's queue.
struct RealSpeechEngine::Announcement {
    quint64 id = 0;
    int zone = 0;
    int speaker = 0;
    QString instance;
    QString text;
    // Told when it ends: its speaker and those whose repeat it stands for.
    std::vector<int> told;
    std::vector<std::shared_ptr<Part>> parts;
    size_t next = 0;  // the next part to play
    bool noticed = false;
    bool failed = false;  // a part could not be rendered or played
    bool cutOff = false;
};

// A zone's player and whether it is playing; a zone of one instance's own
// is released with the instance.
struct RealSpeechEngine::Zone {
    std::unique_ptr<MediaDevice> player;
    bool playing = false;
    bool released = false;
    quint64 current = 0;  // the announcement it plays a part of
    quint64 plays = 0;    // numbers the plays, for the lost-end guard
};

// One of the four speech instances: it speaks through its zone.
class RealSpeechInstance : public SpeechInstance {
public:
    // The members are initialised in their declared order, so m_zone is a fresh private zone
    // (negative) before enrol gives the instance its speaker number.
    RealSpeechInstance(RealSpeechEngine& engine, QString name)
        : m_engine(engine)
        , m_name(std::move(name))
        , m_zone(engine.privateZone())
        , m_id(engine.enrol(this))
    {
        // Its player, made now rather than in the first Speak.
        m_engine.zoneAt(m_zone);
    }
    ~RealSpeechInstance() override
    {
        // Once it has left, tell finds no instance for its number and skips it; its queued
        // announcements still play.
        m_engine.leave(m_id);
        // Only a private (negative) zone is released; a shared zone stays for the other instances.
        m_engine.releaseZone(m_zone);
    }

    int voiceCount() override { return int(m_engine.voices().size()); }
    QString productName(int voice) override { return valid(voice) ? at(voice).productName : QString(); }
    int gender(int voice) override { return valid(voice) ? at(voice).gender : 0; }
    int languageId(int voice) override { return valid(voice) ? at(voice).languageId : 0; }
    // Any number is kept: voiceFor uses it only when it names a voice (1-based) and otherwise
    // picks by the text's language.
    void select(int voice) override { m_selected = voice; }
    void setLoudspeakerZone(int zone) override
    {
        m_engine.releaseZone(m_zone);
        // A zone of 0 or less gives the instance a new private zone of its own, since privateZone
        // counts down from -1.
        m_zone = zone > 0 ? zone : m_engine.privateZone();
        m_engine.zoneAt(m_zone);
    }

    void speak(const QString& text) override
    {
        if (text.trimmed().isEmpty())
            return;
        const int voice = m_engine.voiceFor(text, m_selected);
        if (voice != 0) {
            m_engine.announce(m_zone, m_id, m_name, voice, text);
            return;
        }
        // No voice speaks its language: it ends at once, after speak.
        QTimer::singleShot(0, &m_engine, [engine = &m_engine, id = m_id, text] {
            engine->tell({{id, text}}, SpeechEnd::Failed);
        });
    }
    // It cuts off the instance's own announcements and takes it off the told lists of the repeats
    // it shares.
    void stop() override { m_engine.cutOff(m_id); }

private:
    // Voices are numbered from 1, and at() takes voice - 1 as the index into the list.
    bool valid(int voice) const { return voice >= 1 && voice <= m_engine.voices().size(); }
    const RealSpeechEngine::Voice& at(int voice) const { return m_engine.voices()[voice - 1]; }

    RealSpeechEngine& m_engine;
    QString m_name;
    int m_zone;
    int m_id;
    int m_selected = 0;
};

RealSpeechEngine::RealSpeechEngine(SpeechSetup setup, PlayerFactory players)
    : m_setup(std::move(setup))
    , m_players(std::move(players))
    , m_cache(m_setup.cacheFolder.isEmpty()
                  ? QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/speech")
                  : m_setup.cacheFolder,
              m_setup.cacheLimitBytes)
{
    // No factory given: each zone plays through a real media device.
    if (!m_players)
        m_players = [] { return std::make_unique<RealMediaDevice>(); };
    if (!m_setup.readingsFile.isEmpty())
        m_readings.load(m_setup.readingsFile);
    m_english = std::make_unique<SpokenEnglish>(m_readings);

    m_openJtalkProgram = findProgram(m_setup.openJtalkProgram);
    for (const QString& v : m_setup.openJtalkVoices) {
        if (QFileInfo(v).isFile()) {
            m_openJtalkVoice = v;
            break;
        }
    }
    // Open JTalk counts only when the program, a voice file and the dictionary folder are all
    // found. The list order fixes the voice numbers: Open JTalk, then Festival, then eSpeak NG.
    if (!m_openJtalkProgram.isEmpty() && !m_openJtalkVoice.isEmpty() && QFileInfo(m_setup.openJtalkDictionary).isDir())
        m_voices.push_back({QStringLiteral("Open JTalk Japanese (nitech m001)"), 1, kJapanese, Synth::OpenJtalk, {}});

    m_text2wave = findProgram(m_setup.text2waveProgram);
    m_festival = findProgram(m_setup.festivalProgram);
    const bool festival = !m_text2wave.isEmpty() && QFileInfo(m_setup.festivalVoiceFolder).isDir();
    if (festival) {
        m_voices.push_back({QStringLiteral("Festival English US (slt HTS)"), 2, kEnglishUs, Synth::Festival, {}});
        m_festivalLexicon = m_english->festivalLexicon();
        // The lexicon is part of what a Festival rendering sounds like.
        m_festivalLexiconTag = QString::fromLatin1(
            QCryptographicHash::hash(m_festivalLexicon.toUtf8(), QCryptographicHash::Sha1).toHex().left(12));
    }

    if (m_setup.useEspeak) {
        m_espeak = &EspeakThread::instance();
        const QStringList found = m_espeak->start()
            ? m_espeak->availableVoices({QStringLiteral("en-us"), QStringLiteral("en")})
            : QStringList();
        if (found.contains(QStringLiteral("en-us")))
            m_espeakUs = QStringLiteral("en-us");
        // The American eSpeak NG voice is listed only without Festival; with Festival it is still
        // kept in m_espeakUs, as Festival's fallback.
        if (!festival && !m_espeakUs.isEmpty())
            m_voices.push_back(
                {QStringLiteral("eSpeak NG English (America)"), 1, kEnglishUs, Synth::Espeak, m_espeakUs});
        if (found.contains(QStringLiteral("en")))
            m_voices.push_back({QStringLiteral("eSpeak NG English (Great Britain)"), 1, kEnglishUk, Synth::Espeak,
                                QStringLiteral("en")});
    }
}

RealSpeechEngine::~RealSpeechEngine() = default;

std::unique_ptr<SpeechInstance> RealSpeechEngine::createInstance(const QString& name)
{
    // With no voice at all, no instance can say anything, so creating one fails.
    if (m_voices.isEmpty())
        throw Failure(QStringLiteral("No speech engine: install open-jtalk, open-jtalk-mecab-naist-jdic, festival, "
                                     "festvox-us-slt-hts or espeak-ng-data"));
    return std::make_unique<RealSpeechInstance>(*this, name);
}

QStringList RealSpeechEngine::firstSentenceAndRest(const QString& text)
{
    // The last character is never a split point, and only the first sentence end splits. For
    // "Doors closing. Stand clear." the first '.' is followed by a space, giving "Doors closing."
    // and "Stand clear."; "3.5 m" does not split, because its '.' has no space after it.
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        const QChar c = text[i];
        // The full-width marks split whatever follows them, since Japanese puts no space after a
        // sentence.
        const bool end = c == u'。' || c == u'．' || c == u'！' || c == u'？'
            || ((c == u'.' || c == u'!' || c == u'?') && text[i + 1].isSpace());
        if (!end)
            continue;
        const QString rest = text.mid(i + 1).trimmed();
        // Only blanks follow the end, so there is no second part and the whole text is returned.
        if (rest.isEmpty())
            break;
        return {text.left(i + 1), rest};
    }
    return {text};
}

bool RealSpeechEngine::isJapanese(const QString& text)
{
    for (QChar c : text) {
        const char16_t u = c.unicode();
        // The Hiragana and Katakana, CJK Unified Ideographs, Halfwidth and Fullwidth Forms, and
        // CJK Symbols and Punctuation blocks: one character in any of them makes the whole text
        // Japanese.
        if ((u >= 0x3040 && u <= 0x30FF) || (u >= 0x4E00 && u <= 0x9FFF) || (u >= 0xFF00 && u <= 0xFFEF)
            || (u >= 0x3000 && u <= 0x303F))
            return true;
    }
    return false;
}

int RealSpeechEngine::voiceFor(const QString& text, int selected) const
{
    if (selected >= 1 && selected <= m_voices.size())
        return selected;
    // Any text with no Japanese character is treated as English.
    const bool japanese = isJapanese(text);
    // The US voice comes first for English, then any English one.
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < m_voices.size(); ++i) {
            const int id = m_voices[i].languageId;
            // For Japanese both passes make the same check. The second English pass takes any id
            // whose low ten bits are 0x09: 1033 & 0x3ff = 9 and 2057 & 0x3ff = 9, while 1041 &
            // 0x3ff = 17 is not taken.
            const bool fits = japanese ? id == kJapanese : pass == 0 ? id == kEnglishUs : (id & 0x3ff) == 0x09;
            if (fits)
                return i + 1;
        }
    }
    return 0;
}

// ----- the zones -----

RealSpeechEngine::Zone& RealSpeechEngine::zoneAt(int zone)
{
    // operator[] inserts an empty pointer on the first use of a zone, and the zone is filled in
    // just below.
    std::shared_ptr<Zone>& z = m_zones[zone];
    if (!z) {
        z = std::make_shared<Zone>();
        z->player = m_players();
        // The zone is looked up again on each end rather than captured, so an end that arrives
        // after the zone was removed does nothing.
        z->player->onEnded = [this, zone] {
            const auto it = m_zones.constFind(zone);
            if (it == m_zones.constEnd())
                return;
            (*it)->playing = false;
            pump(zone);
        };
    }
    return *z;
}

void RealSpeechEngine::announce(int zone, int speaker, const QString& instance, int voice, const QString& text)
{
    // Ids start at 1, so that 0 from m_order.front can mean an empty queue.
    const quint64 id = ++m_lastId;
    if (!m_order.enqueue(zone, id, text)) {
        // Its zone says it already, or is about to: it ends with that one.
        if (const std::shared_ptr<Announcement> said = m_announcements.value(m_order.holding(zone, text)))
            said->told.push_back(speaker);
        if (onRepeatDropped)
            onRepeatDropped(instance, text);
        return;
    }
    auto announcement = std::make_shared<Announcement>();
    announcement->id = id;
    announcement->zone = zone;
    announcement->speaker = speaker;
    // The owner is always told[0]; cutOff relies on this when it searches only from the second
    // entry on.
    announcement->told = {speaker};
    announcement->instance = instance;
    announcement->text = text;
    // The first sentence renders alone, so that it starts to play while the
    // rest renders.
    const QStringList parts = firstSentenceAndRest(text);
    for (qsizetype i = 0; i < parts.size(); ++i)
        announcement->parts.push_back(std::make_shared<Part>(Part{parts[i], i + 1 == parts.size(), {}, false}));
    m_announcements.insert(id, announcement);
    // The player is made before rendering starts, so it exists when the first part is ready.
    zoneAt(zone);
    renderPart(zone, voice, announcement, 0);
}

void RealSpeechEngine::renderPart(int zone, int voice, std::shared_ptr<Announcement> announcement, size_t index)
{
    const std::shared_ptr<Part> part = announcement->parts[index];
    // The callback holds the announcement and part, so they stay alive after cutOff has erased the
    // announcement from the table.
    request(voice, part->text, part->last, [this, zone, voice, announcement, index, part](const QString& path) {
        part->path = path;
        part->done = true;
        // pump runs before the next part is requested, so the first sentence starts playing while
        // the rest renders.
        pump(zone);
        // Parts render one after another, and a cut-off announcement renders no more of them.
        if (index + 1 < announcement->parts.size() && !announcement->cutOff)
            renderPart(zone, voice, announcement, index + 1);
    });
}

void RealSpeechEngine::pump(int zone)
{
    const auto it = m_zones.constFind(zone);
    if (it == m_zones.constEnd())
        return;
    const std::shared_ptr<Zone> z = *it;
    std::vector<std::pair<int, QString>> played, failed;
    // Several announcements can end in one pass, but at most one part starts, because a started
    // play sets playing and ends the loop.
    while (!z->playing) {
        const quint64 id = m_order.front(zone);
        if (id == 0)
            break;
        const std::shared_ptr<Announcement> a = m_announcements.value(id);
        // An announcement that is gone or has played every part leaves the queue here, on the pump
        // after its last play ended, and every speaker it tells hears Played, or Failed if any
        // part failed.
        if (!a || a->next >= a->parts.size()) {
            m_order.pop(zone);
            m_announcements.remove(id);
            if (a) {
                for (int speaker : a->told)
                    (a->failed ? failed : played).emplace_back(speaker, a->text);
            }
            continue;
        }
        const std::shared_ptr<Part> part = a->parts[a->next];
        // A part not yet rendered holds up the whole zone, to keep the announcements in order.
        if (!part->done)
            break;  // its rendering is still to come
        ++a->next;
        try {
            if (part->path.isEmpty())
                throw Failure(QStringLiteral("rendering failed"));
            z->player->open(part->path);
            z->player->play();
            z->playing = true;
            z->current = id;
            const quint64 play = ++z->plays;
            // The guard fires the clip's length plus lostEndMsecs after the start. The length is
            // clamped between 0 and a day so that it fits the int delay, and a negative length
            // counts as 0.
            QTimer::singleShot(int(std::clamp<qint64>(WaveFile::lengthMsecs(part->path), 0, 24 * 3600 * 1000))
                                   + m_setup.lostEndMsecs,
                               this, [this, zone, play] { playLost(zone, play); });
            // onPlay is told only for an announcement's first played part, so each announcement is
            // reported once.
            if (!a->noticed && onPlay)
                onPlay(a->instance, a->text, part->path);
            a->noticed = true;
        } catch (const Failure&) {
            // A part that could not be rendered or played is left out.
            a->failed = true;
        }
    }
    // A zone of its own goes with its instance, once it has nothing left to say.
    if (z->released && !z->playing && m_order.size(zone) == 0)
        m_zones.remove(zone);
    // The ends are told after the zone's state is settled, so an onEnded that speaks again sees a
    // consistent queue.
    tell(played, SpeechEnd::Played);
    tell(failed, SpeechEnd::Failed);
}

void RealSpeechEngine::playLost(int zone, quint64 play)
{
    const auto it = m_zones.constFind(zone);
    // The play number makes a guard of an earlier play do nothing after its end was reported and
    // the zone moved on.
    if (it == m_zones.constEnd() || !(*it)->playing || (*it)->plays != play)
        return;
    try {
        (*it)->player->stop();
    } catch (const Failure&) {
        // Nothing open: nothing to stop.
    }
    (*it)->playing = false;
    pump(zone);
}

int RealSpeechEngine::enrol(SpeechInstance* instance)
{
    // Speaker numbers start at 1 and are never reused.
    m_speakers.insert(++m_lastSpeaker, instance);
    return m_lastSpeaker;
}

void RealSpeechEngine::leave(int speaker)
{
    // What it still has to say plays out, unannounced.
    m_speakers.remove(speaker);
}

void RealSpeechEngine::cutOff(int speaker)
{
    std::vector<std::pair<int, QString>> ends;
    QVector<int> freed;
    for (auto it = m_announcements.begin(); it != m_announcements.end();) {
        const std::shared_ptr<Announcement> a = *it;
        // Another speaker's announcement: this speaker is looked for only after told[0], its
        // owner, and if found it is told CutOff and removed, while the announcement plays on for
        // the rest.
        if (a->speaker != speaker) {
            // Its repeat, that another instance says, is no longer its own.
            const auto told = std::find(a->told.begin() + 1, a->told.end(), speaker);
            if (told != a->told.end()) {
                ends.emplace_back(speaker, a->text);
                a->told.erase(told);
            }
            ++it;
            continue;
        }
        // Everyone on the told list hears CutOff, including the speakers of dropped repeats.
        for (int listener : a->told)
            ends.emplace_back(listener, a->text);
        a->cutOff = true;
        m_order.remove(a->zone, a->id);
        const auto zone = m_zones.constFind(a->zone);
        // Only a zone playing this very announcement is stopped; an announcement still waiting in
        // the queue is simply taken out of it.
        if (zone != m_zones.constEnd() && (*zone)->playing && (*zone)->current == a->id) {
            try {
                (*zone)->player->stop();
            } catch (const Failure&) {
                // Nothing open: nothing to stop.
            }
            (*zone)->playing = false;
            freed.push_back(a->zone);
        }
        // erase hands back the next position, so the loop continues over the table.
        it = m_announcements.erase(it);
    }
    // The freed zones are pumped only after the loop, so pump does not change the table while it
    // is still being walked.
    for (int zone : freed)
        pump(zone);
    tell(ends, SpeechEnd::CutOff);
}

void RealSpeechEngine::tell(const std::vector<std::pair<int, QString>>& ends, SpeechEnd end)
{
    for (const auto& [speaker, text] : ends) {
        // value() gives null for a speaker that has left, so its ends are dropped.
        SpeechInstance* instance = m_speakers.value(speaker);
        if (instance && instance->onEnded)
            instance->onEnded(text, end);
    }
}

void RealSpeechEngine::releaseZone(int zone)
{
    const auto it = m_zones.constFind(zone);
    // Only a private (negative) zone that still exists is marked; the pump after it removes the
    // zone at once if it is already idle.
    if (zone >= 0 || it == m_zones.constEnd())
        return;
    (*it)->released = true;
    pump(zone);
}

// ----- rendering -----

void RealSpeechEngine::renderText(const QString& text, int selectedVoice, std::function<void(const QString&)> done)
{
    // A blank text, or one that no voice speaks, gets an empty path, posted so that done always
    // runs after renderText has returned.
    const int voice = text.trimmed().isEmpty() ? 0 : voiceFor(text, selectedVoice);
    if (voice == 0) {
        QTimer::singleShot(0, this, [done] { done({}); });
        return;
    }
    // A standalone text counts as a last part, with the full reverberation tail.
    request(voice, text, true, std::move(done));
}

QString RealSpeechEngine::voiceTag(int voice, bool lastPart) const
{
    const Voice& v = m_voices[voice - 1];
    // For example, the British eSpeak NG voice with acoustics, as a last part, gives
    // "2/2057/en/platform".
    QString tag = QStringLiteral("%1/%2/%3").arg(int(v.synth)).arg(v.languageId).arg(v.espeakName);
    if (v.synth == Synth::Festival)
        tag += QStringLiteral("/lexicon ") + m_festivalLexiconTag;
    // The platform's acoustics and a continued sentence's shorter tail are
    // part of what a rendering sounds like.
    tag += m_acoustics ? (lastPart ? QStringLiteral("/platform") : QStringLiteral("/platform, continued"))
                       : QStringLiteral("/dry");
    return tag;
}

QString RealSpeechEngine::spokenText(int voice, const QString& text) const
{
    const Voice& v = m_voices[voice - 1];
    switch (v.synth) {
    case Synth::OpenJtalk:
        return m_readings.japanese(text);
    case Synth::Festival:
        return m_english->forVoice(text, SpokenEnglish::Voice::Festival);
    case Synth::Espeak:
        break;
    }
    return m_english->forVoice(
        text, v.espeakName == m_espeakUs ? SpokenEnglish::Voice::EspeakAmerican : SpokenEnglish::Voice::EspeakBritish);
}

QString RealSpeechEngine::festivalPreamble() const
{
    return m_festivalLexicon;
}

QString RealSpeechEngine::festivalLexiconFile()
{
    // The name comes from the lexicon's tag, and only the first call posts the write, which runs
    // on the thread that later runs text2wave.
    if (m_festivalLexiconFile.isEmpty()) {
        m_festivalLexiconFile
            = QStringLiteral("%1/festival-lexicon-%2.scm").arg(m_cache.folder(), m_festivalLexiconTag);
        // Written on the synthesis thread, before the first run that reads it.
        ChildProcessThread::instance().post(
            [path = m_festivalLexiconFile, lexicon = m_festivalLexicon] { writeText(path, lexicon); });
    }
    return m_festivalLexiconFile;
}

void RealSpeechEngine::request(int voice, const QString& text, bool lastPart, std::function<void(const QString&)> done)
{
    const QString tag = voiceTag(voice, lastPart);
    const QString spoken = spokenText(voice, text);
    // The cache is keyed on the tag and the spoken text, so texts that read the same share one
    // rendering.
    const QString cached = m_cache.lookup(tag, spoken);
    if (!cached.isEmpty()) {
        // Posted, so that Speak has returned before the play starts.
        QTimer::singleShot(0, this, [done, cached] { done(cached); });
        return;
    }
    // Equal requests wait under one key; only the first starts a rendering, and finish answers
    // them all.
    auto& waiting = m_waiting[tag + u'\x1f' + spoken];
    waiting.push_back(std::move(done));
    if (waiting.size() == 1)
        render(voice, text, tag, spoken, lastPart);
}

void RealSpeechEngine::render(int voice, const QString& text, const QString& tag, const QString& spoken, bool lastPart)
{
    ++m_renderCount;
    const Voice& v = m_voices[voice - 1];
    if (v.synth == Synth::Espeak) {
        // The spoken text is both what eSpeak NG says and the key that finish answers.
        renderWithEspeak(v.espeakName, spoken, tag, spoken, lastPart);
        return;
    }
    const bool jtalk = v.synth == Synth::OpenJtalk;
    // Festival failing or hanging is not the end of English: espeak-ng
    // stands in, with the text spelt for it.
    const bool canFallBack = !jtalk && m_espeak && !m_espeakUs.isEmpty();
    // The fallback keeps Festival's tag and spoken text as its key, so that the waiters queued
    // under them are answered. Open JTalk has no fallback, and its failure finishes with an empty
    // path.
    auto fallBack = [this, text, tag, spoken, lastPart, canFallBack] {
        if (canFallBack)
            renderWithEspeak(m_espeakUs, m_english->forVoice(text, SpokenEnglish::Voice::EspeakAmerican), tag, spoken,
                             lastPart);
        else
            finish(tag, spoken, {});
    };
    // While Festival rests after a timeout (m_festivalRest starts at 0, so it has expired),
    // English goes straight to eSpeak NG.
    if (!jtalk && canFallBack && !m_festivalRest.hasExpired()) {
        fallBack();
        return;
    }
    const QString input = m_cache.scratchPath(QStringLiteral(".txt"));
    const QString output = m_cache.scratchPath(QStringLiteral(".wav"));
    // Written on the synthesis thread, just before the run that reads it; a
    // file that could not be written fails the run.
    ChildProcessThread::instance().post([input, spoken] { writeText(input, spoken); });
    QStringList args;
    if (jtalk)
        args << QStringLiteral("-x") << m_setup.openJtalkDictionary << QStringLiteral("-m") << m_openJtalkVoice
             << QStringLiteral("-ow") << output << input;
    else
        args << QStringLiteral("-eval") << QStringLiteral("(voice_cmu_us_slt_arctic_hts)") << QStringLiteral("-eval")
             << festivalLexiconFile() << input << QStringLiteral("-o") << output;

    // Acoustics are read once, when the request is made, so the processing matches the tag chosen
    // for it even if they are switched meanwhile.
    const bool acoustics = m_acoustics;
    ChildProcessThread::instance().run(
        jtalk ? m_openJtalkProgram : m_text2wave, args,
        jtalk ? m_setup.renderTimeoutMsecs : m_setup.englishTimeoutMsecs, this,
        [this, input, output, fallBack, tag, spoken, jtalk](ChildProcessThread::Outcome outcome) {
            QFile::remove(input);
            if (outcome == ChildProcessThread::Outcome::Done) {
                finish(tag, spoken, output);
                return;
            }
            QFile::remove(output);
            // Only a Festival timeout starts the rest; any other failure just falls back for this
            // one text.
            if (outcome == ChildProcessThread::Outcome::TimedOut && !jtalk)
                m_festivalRest = QDeadlineTimer(m_setup.festivalRestMsecs);
            fallBack();
        },
        [output, acoustics, lastPart] { return finishRendering(output, acoustics, lastPart); });
}

void RealSpeechEngine::renderWithEspeak(const QString& espeakName, const QString& spoken, const QString& tag,
                                        const QString& key, bool lastPart)
{
    const QString output = m_cache.scratchPath(QStringLiteral(".wav"));
    const bool acoustics = m_acoustics;
    // A failed eSpeak NG rendering answers its waiters with an empty path.
    m_espeak->render(espeakName, spoken, output, this, [this, tag, key, output, acoustics, lastPart](bool ok) {
        if (!ok) {
            QFile::remove(output);
            finish(tag, key, {});
            return;
        }
        // The same finish as the other synthesisers', off the GUI thread.
        QPointer<RealSpeechEngine> back(this);
        ChildProcessThread::instance().post([back, tag, key, output, acoustics, lastPart] {
            const bool done = finishRendering(output, acoustics, lastPart);
            if (!done)
                QFile::remove(output);
            if (back)
                QMetaObject::invokeMethod(
                    back.data(), [back, tag, key, output, done] { back->finish(tag, key, done ? output : QString()); },
                    Qt::QueuedConnection);
        });
    });
}

void RealSpeechEngine::finish(const QString& tag, const QString& spoken, const QString& renderedFile)
{
    // On success the file is stored in the cache, which gives the path the waiters get.
    const QString path = renderedFile.isEmpty() ? QString() : m_cache.store(renderedFile, tag, spoken);
    // The waiters are taken out before any of them runs, so a done that asks for the same text
    // again starts a new rendering instead of joining a finished list.
    const auto waiting = m_waiting.take(tag + u'\x1f' + spoken);
    for (const auto& done : waiting)
        done(path);
}
