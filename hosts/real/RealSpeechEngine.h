#pragma once
// The speech engine of the real program: our own layer over the installed
// synthesisers. Japanese goes to Open JTalk and English (US) to Festival's
// HTS voice, both run as child processes; libespeak-ng gives British English
// and stands in for English when Festival is missing, fails or hangs. One
// voice per engine and language found; voice 0 picks by the text's
// language. Speak returns at once: rendering runs off the GUI thread into a
// bounded cache, through the platform's loudspeaker and acoustics unless
// they are switched off, and each loudspeaker zone plays its announcements
// one after the other on its own player, so that the platforms mix.

#include "core/LoudspeakerZones.h"
#include "core/MediaDevice.h"
#include "core/SpeechEngine.h"
#include "hosts/real/Readings.h"
#include "hosts/real/SpeechCache.h"
#include "hosts/real/SpokenEnglish.h"

#include <QDeadlineTimer>
#include <QHash>
#include <QObject>
#include <QStringList>
#include <QVector>

#include <functional>
#include <memory>
#include <vector>

class EspeakThread;

// Where the engines and their files are; the defaults are Debian's paths.
struct SpeechSetup {
    QString openJtalkProgram = QStringLiteral("open_jtalk");
    QString openJtalkDictionary = QStringLiteral("/var/lib/mecab/dic/open-jtalk/naist-jdic");
    // The first of these that exists is the Japanese voice.
    QStringList openJtalkVoices = {
        QStringLiteral("/usr/share/hts-voice/nitech-jp-atr503-m001/nitech_jp_atr503_m001.htsvoice")};
    QString text2waveProgram = QStringLiteral("text2wave");
    QString festivalProgram = QStringLiteral("festival");  // the pronunciations only
    QString festivalVoiceFolder = QStringLiteral("/usr/share/festival/voices/us/cmu_us_slt_arctic_hts");
    bool useEspeak = true;
    QString cacheFolder;  // empty: the user's cache folder + "/speech"
    qint64 cacheLimitBytes = 64 * 1024 * 1024;
    QString readingsFile;  // the names' readings (readings.tsv); empty: the fragments' words only
    // A Japanese rendering not done by then is given up: Open JTalk takes
    // about 1.5 s for a long announcement, 2.3 s on a loaded machine.
    int renderTimeoutMsecs = 10000;
    // Festival not done by then is taken for hanging and eSpeak NG speaks
    // instead (Festival takes 0.6 s, 3.2 s on a loaded machine); English
    // then goes straight to eSpeak NG for festivalRestMsecs, so that a
    // hanging Festival delays one announcement, not every one.
    int englishTimeoutMsecs = 4000;
    int festivalRestMsecs = 5 * 60 * 1000;
    // A play whose end the player has not reported this long after its
    // clip's length is taken for ended: a player that lost its end notice
    // would otherwise silence its zone, and keep its captions, for good.
    int lostEndMsecs = 3000;

    // The program's own files: the voice and readings in its Voice folder.
    static SpeechSetup forProgramFolder(const QString& programFolder);
};

class RealSpeechEngine : public QObject, public SpeechEngine {
    Q_OBJECT
public:
    enum class Synth { OpenJtalk, Festival, Espeak };
    // Gender as the voice list shows it: 1 male, 2 female.
    struct Voice {
        QString productName;
        int gender = 0;
        int languageId = 0;
        Synth synth = Synth::Espeak;
        QString espeakName;
    };
    using PlayerFactory = std::function<std::unique_ptr<MediaDevice>()>;

    // players: makes each zone's player; empty: real media devices.
    explicit RealSpeechEngine(SpeechSetup setup, PlayerFactory players = {});
    ~RealSpeechEngine() override;

    // Raises Failure when no engine could be used.
    std::unique_ptr<SpeechInstance> createInstance(const QString& name) override;
    void setPlaceAcoustics(bool on) override { m_acoustics = on; }
    bool placeAcoustics() const { return m_acoustics; }

    const QVector<Voice>& voices() const { return m_voices; }
    // The voice (1-based) that speaks the text when `selected` is chosen; 0
    // when no installed voice speaks its language.
    int voiceFor(const QString& text, int selected) const;
    static bool isJapanese(const QString& text);
    // A text cut after its first sentence, when more follows: the parts an
    // instance renders and plays in turn.
    static QStringList firstSentenceAndRest(const QString& text);

    // Renders a text without playing it (the probe's speech output): done
    // gets the cached wave file, later on this thread, or an empty path when
    // no voice speaks it or the rendering failed.
    void renderText(const QString& text, int selectedVoice, std::function<void(const QString& wavPath)> done);

    // What the voice of a language (1041, 1033, 2057) says for each text,
    // after every correction the program applies: Japanese as the katakana
    // of Open JTalk's own analysis (long vowels as ー, a pause as 、),
    // English as the phones of the synthesiser that speaks it, one blank
    // between them. Blocking (the probe's); an empty line for a text that
    // no voice of the language says or whose analysis failed.
    QStringList pronounce(int languageId, const QStringList& texts);

    // Renderings made so far (cache hits do not count).
    int renderCount() const { return m_renderCount; }
    // Told when an announcement starts to play: which instance, the text as
    // given, and the wave file being played (its first part).
    std::function<void(const QString& instance, const QString& text, const QString& wavPath)> onPlay;
    // Told when an announcement is not queued because its zone is saying
    // or about to say the same text.
    std::function<void(const QString& instance, const QString& text)> onRepeatDropped;

private:
    friend class RealSpeechInstance;
    struct Part;
    struct Announcement;
    struct Zone;

    // Queues an instance's announcement in its zone.
    void announce(int zone, int speaker, const QString& instance, int voice, const QString& text);
    // The instances that are told when their speech ends, by number.
    int enrol(SpeechInstance* instance);
    void leave(int speaker);
    // Cuts off what an instance says and has waiting to be said.
    void cutOff(int speaker);
    // Tells each (speaker, text) that its speech has ended, when the speaker is still there.
    void tell(const std::vector<std::pair<int, QString>>& ends, SpeechEnd end);
    // A play whose end the player never reports: the zone goes on after it.
    void playLost(int zone, quint64 play);
    void renderPart(int zone, int voice, std::shared_ptr<Announcement> announcement, size_t index);
    // Plays what the zone has ready, one announcement after the other.
    void pump(int zone);
    Zone& zoneAt(int zone);
    // An instance's zone of its own (negative) goes once it has played out.
    void releaseZone(int zone);
    int privateZone() { return --m_lastPrivateZone; }

    // Asks for the rendering of a text; done(path) runs on the GUI thread,
    // with an empty path when it failed. Equal requests share one rendering.
    // A part followed by more of its announcement keeps a short tail.
    void request(int voice, const QString& text, bool lastPart, std::function<void(const QString& wavPath)> done);
    void render(int voice, const QString& text, const QString& tag, const QString& spoken, bool lastPart);
    void renderWithEspeak(const QString& espeakName, const QString& spoken, const QString& tag, const QString& key,
                          bool lastPart);
    void finish(const QString& tag, const QString& spoken, const QString& renderedFile);
    QString voiceTag(int voice, bool lastPart) const;
    QString spokenText(int voice, const QString& text) const;
    // What Festival evaluates after selecting its voice, before the text:
    // the names' lexicon.
    QString festivalPreamble() const;
    QString festivalLexiconFile();

    SpeechSetup m_setup;
    PlayerFactory m_players;
    QVector<Voice> m_voices;
    QString m_openJtalkProgram, m_openJtalkVoice, m_text2wave, m_festival;
    EspeakThread* m_espeak = nullptr;
    QString m_espeakUs;  // the espeak voice that stands in for Festival
    SpeechCache m_cache;
    Readings m_readings;
    std::unique_ptr<SpokenEnglish> m_english;
    QString m_festivalLexicon, m_festivalLexiconFile, m_festivalLexiconTag;
    QDeadlineTimer m_festivalRest{0};  // Festival hung: English by espeak until then
    bool m_acoustics = true;
    QHash<QString, QVector<std::function<void(const QString&)>>> m_waiting;
    int m_renderCount = 0;

    LoudspeakerZones m_order;
    QHash<quint64, std::shared_ptr<Announcement>> m_announcements;
    QHash<int, std::shared_ptr<Zone>> m_zones;
    QHash<int, SpeechInstance*> m_speakers;
    int m_lastSpeaker = 0;
    quint64 m_lastId = 0;
    int m_lastPrivateZone = 0;
};
