#include "hosts/real/RealSpeechEngine.h"
#include "core/WaveFile.h"
#include "hosts/real/ChildProcessThread.h"
#include "hosts/real/RealMediaDevice.h"

#include "SpeechWait.h"
#include "core/Failure.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <QtEndian>

#include <cstdio>
#include <cstdlib>

namespace {

// A player that plays nothing and ends soon: records what it was given,
// and when each play started and ended.
struct PlayLog {
    QStringList files;
    int ended = 0;
    int playMsecs = 20;  // negative: the end is never reported
    QElapsedTimer clock;
    QVector<QPair<qint64, qint64>> spans;  // start and end of each play
};

class LoggingPlayer : public MediaDevice {
public:
    explicit LoggingPlayer(PlayLog& log) : m_log(log) {}
    void open(const QString& filePath) override
    {
        if (!QFileInfo(filePath).isFile())
            throw Failure(filePath);
        m_file = filePath;
    }
    void play() override
    {
        m_log.files << m_file;
        if (!m_log.clock.isValid())
            m_log.clock.start();
        const qsizetype play = m_log.spans.size();
        m_log.spans.push_back({m_log.clock.elapsed(), -1});
        if (m_log.playMsecs < 0)
            return;  // a player that loses its end notice
        const quint64 generation = ++m_generation;
        QTimer::singleShot(m_log.playMsecs, [this, play, generation] {
            if (generation != m_generation)
                return;  // stopped
            ++m_log.ended;
            m_log.spans[play].second = m_log.clock.elapsed();
            if (onEnded)
                onEnded();
        });
    }
    void stop() override { ++m_generation; }
    void close() override { m_file.clear(); }
    bool isOpen() const override { return !m_file.isEmpty(); }

private:
    PlayLog& m_log;
    QString m_file;
    quint64 m_generation = 0;
};

class RealSpeechEngineTest : public ::testing::Test {
protected:
    SpeechSetup setup()
    {
        SpeechSetup s = SpeechSetup::forProgramFolder(QStringLiteral(QUOREL_TEST_PROGRAM_DIR));
        s.cacheFolder = m_cache.path();
        return s;
    }
    std::unique_ptr<RealSpeechEngine> engine(const SpeechSetup& s)
    {
        return std::make_unique<RealSpeechEngine>(s, [this] { return std::make_unique<LoggingPlayer>(m_plays); });
    }
    static QVector<int> languages(const RealSpeechEngine& e)
    {
        QVector<int> ids;
        for (const auto& v : e.voices())
            ids << v.languageId;
        return ids;
    }
    QTemporaryDir m_cache;
    PlayLog m_plays;
};

TEST_F(RealSpeechEngineTest, OneVoicePerEngineAndLanguage)
{
    auto e = engine(setup());
    ASSERT_EQ(languages(*e), (QVector<int>{1041, 1033, 2057}));
    auto instance = e->createInstance(QStringLiteral("DirectSS1"));
    ASSERT_EQ(instance->voiceCount(), 3);
    EXPECT_EQ(instance->languageId(1), 1041);
    EXPECT_EQ(instance->gender(2), 2);
    EXPECT_FALSE(instance->productName(3).isEmpty());
    EXPECT_TRUE(instance->productName(4).isEmpty());
    EXPECT_EQ(instance->languageId(0), 0);
}

// A missing program, voice file or dictionary drops that engine's voice; US
// English falls back to espeak-ng; with nothing left creation fails.
TEST_F(RealSpeechEngineTest, MissingEnginesAndVoiceFiles)
{
    const struct {
        const char* what;
        std::function<void(SpeechSetup&)> change;
        QVector<int> ids;
    } cases[] = {
        {"no open_jtalk",
         [](SpeechSetup& s) { s.openJtalkProgram = QStringLiteral("/nonexistent/open_jtalk"); },
         {1033, 2057}},
        {"no voice file",
         [](SpeechSetup& s) { s.openJtalkVoices = {QStringLiteral("/nonexistent/v.htsvoice")}; },
         {1033, 2057}},
        {"no dictionary",
         [](SpeechSetup& s) { s.openJtalkDictionary = QStringLiteral("/nonexistent/dic"); },
         {1033, 2057}},
        {"no festival voice",
         [](SpeechSetup& s) { s.festivalVoiceFolder = QStringLiteral("/nonexistent/slt"); },
         {1041, 1033, 2057}},
        {"no espeak", [](SpeechSetup& s) { s.useEspeak = false; }, {1041, 1033}},
    };
    for (const auto& c : cases) {
        SpeechSetup s = setup();
        c.change(s);
        auto e = engine(s);
        EXPECT_EQ(languages(*e), c.ids) << c.what;
    }
    SpeechSetup s = setup();
    s.festivalVoiceFolder = QStringLiteral("/nonexistent/slt");
    EXPECT_TRUE(engine(s)->voices()[1].productName.contains(QStringLiteral("eSpeak"))) << "US English by espeak-ng";

    s.openJtalkProgram = QStringLiteral("/nonexistent/open_jtalk");
    s.useEspeak = false;
    auto none = engine(s);
    EXPECT_TRUE(none->voices().isEmpty());
    EXPECT_THROW(none->createInstance(QStringLiteral("DirectSS1")), Failure);
}

TEST_F(RealSpeechEngineTest, VoiceZeroPicksByTheTextsLanguage)
{
    auto e = engine(setup());
    const struct {
        const char* text;
        int selected;
        int voice;
    } cases[] = {
        {"まもなく、3番線に。渋谷行き、電車が、到着します。", 0, 1},
        {"渋谷", 0, 1},
        {"Attention all passengers.", 0, 2},
        {"Shibuya 渋谷", 0, 1},
        {"Attention all passengers.", 3, 3},
        {"まもなく", 2, 2},
        {"まもなく", 9, 1},  // no such voice: as if none were chosen
    };
    for (const auto& c : cases)
        EXPECT_EQ(e->voiceFor(QString::fromUtf8(c.text), c.selected), c.voice) << c.text << " " << c.selected;

    SpeechSetup s = setup();
    s.openJtalkProgram = QStringLiteral("/nonexistent/open_jtalk");
    s.festivalVoiceFolder = QStringLiteral("/nonexistent/slt");
    auto english = engine(s);
    EXPECT_EQ(english->voiceFor(QStringLiteral("まもなく"), 0), 0) << "no Japanese voice: nothing speaks it";
    EXPECT_EQ(english->voices()[english->voiceFor(QStringLiteral("Soon"), 0) - 1].languageId, 1033);
}

// Each engine renders a wave file that plays; a second speak of the same
// text plays the cached file without rendering again. A text of several
// sentences plays its first sentence while the rest renders.
TEST_F(RealSpeechEngineTest, RendersOnceThenPlaysFromTheCache)
{
    auto e = engine(setup());
    auto instance = e->createInstance(QStringLiteral("DirectSS1"));
    QStringList announced;
    e->onPlay = [&](const QString&, const QString& text, const QString&) { announced << text; };
    const QString texts[] = {QStringLiteral("まもなく、3番線に。渋谷行き、電車が、到着します。"),
                             QStringLiteral("Soon, the train going to Omote-sando will be arriving on track number 3."),
                             QStringLiteral("Stand clear of the closing doors.")};
    const int voices[] = {1, 2, 3};
    for (int i = 0; i < 3; ++i) {
        instance->select(voices[i]);
        instance->speak(texts[i]);
    }
    // The Japanese text plays as two renderings.
    ASSERT_TRUE(waitFor([&] { return m_plays.ended == 4; }, 30000)) << m_plays.ended;
    EXPECT_EQ(e->renderCount(), 4);
    EXPECT_EQ(announced, QStringList(std::begin(texts), std::end(texts))) << "one notice per text";
    for (const QString& f : m_plays.files)
        EXPECT_GT(WaveFile::lengthMsecs(f), 500) << f.toStdString();
    // Each by its own synthesiser (their rates tell them apart): Festival
    // with the names' lexicon, not espeak-ng standing in.
    const int rates[] = {48000, 48000, 32000, 22050};
    for (int i = 0; i < 4; ++i) {
        QVector<qint16> samples;
        int rate = 0;
        EXPECT_TRUE(WaveFile::readMono16(m_plays.files[i], samples, rate));
        EXPECT_EQ(rate, rates[i]) << i;
    }

    instance->select(1);
    instance->speak(texts[0]);
    EXPECT_EQ(m_plays.files.size(), 4) << "Speak returns before the play starts";
    ASSERT_TRUE(waitFor([&] { return m_plays.ended == 6; }, 2000));
    EXPECT_EQ(e->renderCount(), 4);
    EXPECT_EQ(m_plays.files.mid(4), m_plays.files.mid(0, 2));

    // The cache outlives the engine: a new one finds the files.
    auto again = engine(setup());
    auto second = again->createInstance(QStringLiteral("DirectSS2"));
    second->speak(texts[0]);
    ASSERT_TRUE(waitFor([&] { return m_plays.ended == 8; }, 2000));
    EXPECT_EQ(again->renderCount(), 0);
}

TEST_F(RealSpeechEngineTest, TheFirstSentenceIsRenderedApart)
{
    const struct {
        const char* text;
        QStringList parts;
    } cases[] = {
        {"まもなく、3番線に。渋谷行き、電車が、到着します。",
         {"まもなく、3番線に。", "渋谷行き、電車が、到着します。"}},
        {"表参道。表参道。千代田線、半蔵門線は、お乗換です。",
         {"表参道。", "表参道。千代田線、半蔵門線は、お乗換です。"}},
        {"渋谷行きです。", {"渋谷行きです。"}},
        {"Track 3. The train for Shibuya.", {"Track 3.", "The train for Shibuya."}},
        {"Track 3.5 is closed.", {"Track 3.5 is closed."}},
        {"No sentence end", {"No sentence end"}},
        {"Stop!  ", {"Stop!  "}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RealSpeechEngine::firstSentenceAndRest(QString::fromUtf8(c.text)), c.parts) << c.text;
}

// The synthesisers' half second of quiet before the first word is cut.
TEST_F(RealSpeechEngineTest, RenderingsStartWithTheirFirstWord)
{
    auto e = engine(setup());
    QString path;
    e->renderText(QStringLiteral("まもなく"), 1, [&](const QString& p) { path = p; });
    ASSERT_TRUE(waitFor([&] { return !path.isEmpty(); }, 10000));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    const qsizetype data = bytes.indexOf("data") + 8;
    ASSERT_GT(data, 8);
    qsizetype first = data;
    while (first + 1 < bytes.size() && std::abs(qFromLittleEndian<qint16>(bytes.constData() + first)) < 328)
        first += 2;
    const qint64 leadMsecs = (first - data) / 2 * 1000 / 48000;
    EXPECT_LT(leadMsecs, 60);
    EXPECT_GT(WaveFile::lengthMsecs(path), 300);
}

// Four instances speak at once; each plays its own text, in the order spoken.
TEST_F(RealSpeechEngineTest, FourInstancesSpeakTogether)
{
    auto e = engine(setup());
    std::vector<std::unique_ptr<SpeechInstance>> instances;
    QStringList played;
    e->onPlay = [&](const QString& instance, const QString& text, const QString&) { played << instance + u':' + text; };
    for (int i = 1; i <= 4; ++i) {
        instances.push_back(e->createInstance(QStringLiteral("DirectSS%1").arg(i)));
        instances.back()->select(3);
        instances.back()->speak(QStringLiteral("Track %1.").arg(i));
        instances.back()->speak(QStringLiteral("Track %1, again.").arg(i));
        instances.back()->speak(QString());  // empty: nothing to say
    }
    ASSERT_TRUE(waitFor([&] { return m_plays.ended == 8; }, 10000)) << m_plays.ended;
    for (int i = 1; i <= 4; ++i)
        EXPECT_LT(played.indexOf(QStringLiteral("DirectSS%1:Track %1.").arg(i)),
                  played.indexOf(QStringLiteral("DirectSS%1:Track %1, again.").arg(i)));
    EXPECT_EQ(e->renderCount(), 8);
}

// Every text given to speak ends once, told to its instance after speak has
// returned: played to its end (a repeat its zone did not say again with the
// text it repeats), cut off by stop, or failed for want of a voice.
TEST_F(RealSpeechEngineTest, EveryTextsEndIsToldPlayedCutOffOrFailed)
{
    m_plays.playMsecs = 300;
    SpeechSetup s = setup();
    s.openJtalkProgram = QStringLiteral("/nonexistent/open_jtalk");  // no Japanese voice
    auto e = engine(s);
    e->setPlaceAcoustics(false);
    QStringList played;
    e->onPlay = [&](const QString& instance, const QString& text, const QString&) { played << instance + u':' + text; };
    std::vector<std::unique_ptr<SpeechInstance>> tracks;
    QStringList ends;
    bool speaking = false;
    for (int slot = 1; slot <= 3; ++slot) {
        tracks.push_back(e->createInstance(QStringLiteral("DirectSS%1").arg(slot)));
        tracks.back()->setLoudspeakerZone(1);
        if (slot < 3)
            tracks.back()->select(2);  // espeak-ng: quick
        tracks.back()->onEnded = [&, slot](const QString& text, SpeechEnd how) {
            EXPECT_FALSE(speaking) << "told inside speak";
            const char* const names[] = {"played", "cut off", "failed"};
            ends << QStringLiteral("%1 %2: %3 after %4 plays").arg(slot).arg(names[int(how)], text).arg(m_plays.ended);
        };
    }
    auto speak = [&](int slot, const QString& text) {
        speaking = true;
        tracks[size_t(slot - 1)]->speak(text);
        speaking = false;
    };
    speak(1, QStringLiteral("Track 1."));
    speak(2, QStringLiteral("Track 1."));  // the platform says it already
    speak(3, QStringLiteral("まもなく電車がまいります。"));
    ASSERT_TRUE(waitFor([&] { return ends.size() == 3; }, 10000)) << ends.join(u'|').toStdString();
    EXPECT_EQ(ends,
              (QStringList{QStringLiteral("3 failed: まもなく電車がまいります。 after 0 plays"),
                           QStringLiteral("1 played: Track 1. after 1 plays"),
                           QStringLiteral("2 played: Track 1. after 1 plays")}));

    // Cut off while it plays, and while it waits: the platform goes on with
    // what another instance has to say.
    ends.clear();
    m_plays.playMsecs = 5000;
    speak(1, QStringLiteral("Track 1, once more."));
    speak(1, QStringLiteral("Track 1, and again."));
    speak(2, QStringLiteral("Track 2."));
    ASSERT_TRUE(waitFor([&] { return played.size() == 2; }, 10000));
    m_plays.playMsecs = 300;
    tracks[0]->stop();
    ends.sort();
    EXPECT_EQ(ends,
              (QStringList{QStringLiteral("1 cut off: Track 1, and again. after 1 plays"),
                           QStringLiteral("1 cut off: Track 1, once more. after 1 plays")}));
    ASSERT_TRUE(waitFor([&] { return ends.size() == 3; }, 10000));
    EXPECT_EQ(played.last(), QStringLiteral("DirectSS2:Track 2."));
    EXPECT_EQ(ends.last(), QStringLiteral("2 played: Track 2. after 2 plays"));
    waitFor([] { return false; }, 100);
    EXPECT_EQ(ends.size(), 3) << "once each";
}

// A player that never reports its end: the text is taken for said a while
// after its length, and its platform goes on.
TEST_F(RealSpeechEngineTest, APlayWhoseEndIsLostEndsAfterItsLength)
{
    m_plays.playMsecs = -1;
    SpeechSetup s = setup();
    s.lostEndMsecs = 200;
    auto e = engine(s);
    e->setPlaceAcoustics(false);
    QString path;
    e->onPlay = [&](const QString&, const QString&, const QString& wav) { path = wav; };
    auto track = e->createInstance(QStringLiteral("DirectSS1"));
    track->select(3);  // espeak-ng: quick
    QElapsedTimer clock;
    qint64 started = -1, ended = -1;
    track->onEnded = [&](const QString&, SpeechEnd how) {
        EXPECT_EQ(how, SpeechEnd::Played);
        ended = clock.elapsed();
    };
    track->speak(QStringLiteral("Track 1."));
    ASSERT_TRUE(waitFor([&] { return !path.isEmpty(); }, 10000));
    clock.start();
    started = 0;
    ASSERT_TRUE(waitFor([&] { return ended >= 0; }, 10000));
    const qint64 length = WaveFile::lengthMsecs(path);
    EXPECT_GE(ended - started, length + 200 - 20);
    EXPECT_LT(ended - started, length + 200 + 1000);
    track->speak(QStringLiteral("Track 1, next."));
    ASSERT_TRUE(waitFor([&] { return m_plays.spans.size() == 2; }, 10000)) << "the platform goes on";
}

// With real players (under a sound server, a PulseAudio null sink): the end
// is told as the sound ends, not before it and not long after it.
TEST_F(RealSpeechEngineTest, TheEndNoticeFollowsTheSoundsEnd)
{
    RealSpeechEngine e(setup());
    e.setPlaceAcoustics(false);
    QElapsedTimer clock;
    clock.start();
    qint64 started = -1, ended = -1;
    QString path;
    e.onPlay = [&](const QString&, const QString&, const QString& wav) {
        started = clock.elapsed();
        path = wav;
    };
    auto track = e.createInstance(QStringLiteral("DirectSS1"));
    track->select(3);  // espeak-ng: quick
    track->onEnded = [&](const QString&, SpeechEnd how) {
        EXPECT_EQ(how, SpeechEnd::Played);
        ended = clock.elapsed();
    };
    track->speak(QStringLiteral("Track 1."));
    ASSERT_TRUE(waitFor([&] { return ended >= 0; }, 15000));
    const qint64 length = WaveFile::lengthMsecs(path);
    const qint64 gap = ended - started - length;
    // The wall clock of the end notice, to lay beside a recording of the sink.
    std::printf("sound of %lld ms (%s): its end told %lld ms after the play began plus its length, at %.3f\n",
                (long long)length, RealMediaDevice::audioOutputAvailable() ? "audible" : "silent", (long long)gap,
                QDateTime::currentMSecsSinceEpoch() / 1000.0);
    RecordProperty("end_gap_msecs", int(gap));
    EXPECT_GE(gap, -20) << "not before the sound has ended";
    // A new stream of the sound server starts up to 1.5 s late.
    EXPECT_LT(gap, 2500);
}

// A synthesiser that fails: English falls back to espeak-ng, Japanese is
// left out and the next announcement still plays.
TEST_F(RealSpeechEngineTest, AFailingSynthesiserIsPassedOver)
{
    SpeechSetup s = setup();
    s.openJtalkProgram = QStringLiteral("/bin/false");
    s.text2waveProgram = QStringLiteral("/bin/false");
    auto e = engine(s);
    ASSERT_EQ(languages(*e), (QVector<int>{1041, 1033, 2057}));
    auto instance = e->createInstance(QStringLiteral("DirectSS1"));
    instance->speak(QStringLiteral("まもなく"));
    instance->speak(QStringLiteral("Soon."));
    ASSERT_TRUE(waitFor([&] { return m_plays.ended == 1; }, 10000));
    waitFor([] { return false; }, 200);
    EXPECT_EQ(m_plays.files.size(), 1);
}

// Rendering without playing, as the probe writes each announcement's audio.
TEST_F(RealSpeechEngineTest, RendersToAFileWithoutPlaying)
{
    auto e = engine(setup());
    QStringList paths;
    int answers = 0;
    for (const QString& text : {QStringLiteral("Track 1."), QString(), QStringLiteral("Track 1.")}) {
        e->renderText(text, 3, [&](const QString& path) {
            paths << path;
            ++answers;
        });
    }
    ASSERT_TRUE(waitFor([&] { return answers == 3; }, 10000));
    EXPECT_EQ(paths.count(QString()), 1) << "the empty text has nothing to render";
    paths.removeAll(QString());
    ASSERT_EQ(paths.size(), 2);
    EXPECT_EQ(paths[0], paths[1]);
    EXPECT_GT(WaveFile::lengthMsecs(paths[0]), 300);
    EXPECT_EQ(e->renderCount(), 1) << "equal requests share one rendering";
    EXPECT_TRUE(m_plays.files.isEmpty());
}

TEST_F(RealSpeechEngineTest, TheCacheStaysWithinItsLimit)
{
    SpeechSetup s = setup();
    s.cacheLimitBytes = 1;  // every new rendering pushes out the older ones
    auto e = engine(s);
    auto instance = e->createInstance(QStringLiteral("DirectSS1"));
    instance->select(3);
    for (int i = 0; i < 3; ++i)
        instance->speak(QStringLiteral("Number %1.").arg(i));
    ASSERT_TRUE(waitFor([&] { return m_plays.ended == 3; }, 10000)) << "recent files stay until played";
    const QDir dir(m_cache.path());
    EXPECT_EQ(dir.entryList({QStringLiteral("*.wav")}, QDir::Files).size(), 3);
    for (const QFileInfo& f : dir.entryInfoList({QStringLiteral("*.wav")}, QDir::Files)) {
        QFile file(f.absoluteFilePath());
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        file.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime);
    }
    instance->speak(QStringLiteral("Number 3."));
    ASSERT_TRUE(waitFor([&] { return m_plays.ended == 4; }, 10000));
    // The folder is trimmed on the synthesis thread, soon after the store.
    EXPECT_TRUE(waitFor(
        [&] { return QDir(m_cache.path()).entryList({QStringLiteral("*.wav")}, QDir::Files).size() == 1; }, 2000));
    EXPECT_TRUE(QDir(m_cache.path()).entryList({QStringLiteral("render-*")}, QDir::Files).isEmpty());
}

// The loudspeaker zones: the two tracks of a platform speak one after the
// other in the order spoken, the other platform at the same time, and a
// text its zone is saying or about to say is not said again over itself.
TEST_F(RealSpeechEngineTest, APlatformSpeaksInTurnTwoPlatformsAtOnce)
{
    // Long enough that the other platform's rendering is done within the
    // first play on a loaded machine (it took up to 590 ms there).
    m_plays.playMsecs = 1500;
    auto e = engine(setup());
    QStringList played, dropped;
    e->onPlay = [&](const QString& instance, const QString& text, const QString&) { played << instance + u':' + text; };
    e->onRepeatDropped = [&](const QString& instance, const QString& text) { dropped << instance + u':' + text; };
    std::vector<std::unique_ptr<SpeechInstance>> tracks;
    for (int slot = 1; slot <= 4; ++slot) {
        tracks.push_back(e->createInstance(QStringLiteral("DirectSS%1").arg(slot)));
        tracks.back()->setLoudspeakerZone(slot <= 2 ? 1 : 2);
        tracks.back()->select(3);
    }
    // A long text first: the short one after it renders sooner, and waits.
    tracks[0]->speak(QStringLiteral("Soon, the train going to Shibuya will be arriving on track number 1"));
    tracks[1]->speak(QStringLiteral("Track 2."));
    tracks[2]->speak(QStringLiteral("Track 3."));
    tracks[1]->speak(QStringLiteral("Track 2."));  // its zone is about to say it
    tracks[3]->speak(QStringLiteral("Track 2."));  // the other platform says it too
    ASSERT_TRUE(waitFor([&] { return m_plays.ended == 4; }, 10000)) << m_plays.ended;
    waitFor([] { return false; }, 100);
    EXPECT_EQ(dropped, QStringList{QStringLiteral("DirectSS2:Track 2.")});
    ASSERT_EQ(played.size(), 4);
    auto span = [&](const char* what) { return m_plays.spans[played.indexOf(QString::fromUtf8(what))]; };
    const auto first = span("DirectSS1:Soon, the train going to Shibuya will be arriving on track number 1");
    const auto second = span("DirectSS2:Track 2.");
    const auto third = span("DirectSS3:Track 3.");
    const auto fourth = span("DirectSS4:Track 2.");
    EXPECT_GE(second.first, first.second) << "one platform: in turn, in the order spoken";
    EXPECT_GE(fourth.first, third.second);
    EXPECT_LT(third.first, first.second) << "two platforms at once";
    EXPECT_LT(first.first, third.second);

    // Once said, the same text may be said again.
    tracks[1]->speak(QStringLiteral("Track 2."));
    ASSERT_TRUE(waitFor([&] { return m_plays.ended == 5; }, 10000));
    EXPECT_EQ(dropped.size(), 1);
}

// A cached rendering cut short (a full disk, a crash) or overwritten is not
// played: it is dropped and the text rendered again.
TEST_F(RealSpeechEngineTest, ADamagedCachedRenderingIsRenderedAgain)
{
    auto e = engine(setup());
    auto render = [&] {
        QString path;
        e->renderText(QStringLiteral("Track 1."), 3, [&](const QString& p) { path = p; });
        EXPECT_TRUE(waitFor([&] { return !path.isEmpty(); }, 10000));
        return path;
    };
    const QString path = render();
    ASSERT_TRUE(WaveFile::isWhole(path));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray whole = f.readAll();
    f.close();
    const struct {
        const char* what;
        QByteArray bytes;
    } damage[] = {
        {"cut short", whole.left(whole.size() / 2)},
        {"the header only", whole.left(44)},
        {"empty", QByteArray()},
        {"not a wave file", QByteArray(whole.size(), 'x')},
        {"a data size beyond the file", whole.left(40) + QByteArray("\xff\xff\xff\x00", 4) + whole.mid(44)},
        {"longer than its header says", whole + QByteArray(1000, '\0')},
    };
    int renders = e->renderCount();
    for (const auto& d : damage) {
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(d.bytes);
        f.close();
        EXPECT_FALSE(WaveFile::isWhole(path)) << d.what;
        EXPECT_EQ(render(), path) << d.what;
        EXPECT_EQ(e->renderCount(), ++renders) << d.what;
        EXPECT_TRUE(WaveFile::isWhole(path)) << d.what;
    }
    render();
    EXPECT_EQ(e->renderCount(), renders) << "a whole one is played as it is";
}

// Writes an executable script into the folder.
QString script(const QTemporaryDir& dir, const QString& name, const QByteArray& body)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write("#!/bin/sh\n" + body);
    f.close();
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return path;
}

// Processes whose command line holds the marker.
int processesWith(const QByteArray& marker)
{
    int found = 0;
    for (const QString& pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(pid));
        if (cmdline.open(QIODevice::ReadOnly) && cmdline.readAll().contains(marker))
            ++found;
    }
    return found;
}

// A Festival that hangs: the announcement falls back to espeak-ng after the
// English timeout (4 s as the program sets it), and the English after it go
// straight to espeak-ng without waiting; the hanging wrapper's own child is
// ended with it.
TEST_F(RealSpeechEngineTest, AHangingFestivalDelaysOneAnnouncementOnly)
{
    QTemporaryDir bin;
    SpeechSetup s = setup();
    EXPECT_EQ(s.englishTimeoutMsecs, 4000);
    s.englishTimeoutMsecs = 700;
    s.text2waveProgram = script(bin, QStringLiteral("text2wave"), "sleep 987.001 &\nsleep 987.002\n");
    auto e = engine(s);
    ASSERT_EQ(e->voices()[1].synth, RealSpeechEngine::Synth::Festival);
    auto instance = e->createInstance(QStringLiteral("DirectSS1"));
    instance->select(2);
    QElapsedTimer clock;
    clock.start();
    instance->speak(QStringLiteral("Track 1."));
    ASSERT_TRUE(waitFor([&] { return m_plays.files.size() == 1; }, 5000));
    const qint64 first = clock.elapsed();
    EXPECT_GE(first, 700);
    EXPECT_LT(first, 3000);
    EXPECT_TRUE(waitFor([] { return processesWith("987.00") == 0; }, 2000)) << "the wrapper's group is ended";

    clock.restart();
    instance->speak(QStringLiteral("Track 2."));
    ASSERT_TRUE(waitFor([&] { return m_plays.files.size() == 2; }, 5000));
    EXPECT_LT(clock.elapsed(), 600) << "Festival rests after hanging";
    EXPECT_EQ(processesWith("987.00"), 0);
}

// A synthesiser wrapper that forks and ends, leaving its child running:
// the child is ended with its group.
TEST_F(RealSpeechEngineTest, AWrapperThatForksLeavesNoChildRunning)
{
    QTemporaryDir bin;
    SpeechSetup s = setup();
    s.text2waveProgram = script(bin, QStringLiteral("text2wave"), "sleep 987.003 &\nexit 1\n");
    s.openJtalkProgram = script(bin, QStringLiteral("open_jtalk"), "(sleep 987.004 &)\nexit 0\n");
    auto e = engine(s);
    auto instance = e->createInstance(QStringLiteral("DirectSS1"));
    instance->speak(QStringLiteral("Soon."));     // Festival fails: espeak-ng speaks
    instance->speak(QStringLiteral("まもなく"));  // Open JTalk writes nothing: left out
    ASSERT_TRUE(waitFor([&] { return m_plays.ended == 1; }, 10000));
    EXPECT_TRUE(waitFor([] { return processesWith("987.00") == 0; }, 2000));
}

// Closing the program while a synthesiser wrapper hangs with a child of its
// own: the close ends the whole group, not the wrapper alone.
TEST_F(RealSpeechEngineTest, TheCloseEndsAHangingSynthesisersGroup)
{
    QTemporaryDir bin;
    SpeechSetup s = setup();
    s.openJtalkProgram = script(bin, QStringLiteral("open_jtalk"), "sleep 986.005 &\nsleep 986.006\n");
    auto e = engine(s);
    auto instance = e->createInstance(QStringLiteral("DirectSS1"));
    instance->speak(QStringLiteral("まもなく"));
    ASSERT_TRUE(waitFor([] { return processesWith("986.00") == 2; }, 5000));
    ChildProcessThread::stop();
    EXPECT_TRUE(waitFor([] { return processesWith("986.00") == 0; }, 2000));
}

// The platform's acoustics are in the rendering, and in its cache key: the
// same text dry and on the platform are two files, the latter longer by the
// room's decay and without the lowest tones.
TEST_F(RealSpeechEngineTest, ThePlatformsAcousticsAreRenderedIn)
{
    auto e = engine(setup());
    auto render = [&](bool acoustics) {
        e->setPlaceAcoustics(acoustics);
        QString path;
        e->renderText(QStringLiteral("Stand clear of the closing doors."), 3, [&](const QString& p) { path = p; });
        EXPECT_TRUE(waitFor([&] { return !path.isEmpty(); }, 10000));
        return path;
    };
    const QString dry = render(false);
    const QString platform = render(true);
    ASSERT_NE(dry, platform);
    EXPECT_EQ(render(false), dry);
    EXPECT_EQ(e->renderCount(), 2);
    const qint64 added = WaveFile::lengthMsecs(platform) - WaveFile::lengthMsecs(dry);
    EXPECT_GE(added, 1400);
    EXPECT_LE(added, 1600);
    QVector<qint16> samples;
    int rate = 0;
    ASSERT_TRUE(WaveFile::readMono16(platform, samples, rate));
    // The tail dies away to nothing.
    EXPECT_EQ(samples.back(), 0);
    int loudest = 0;
    for (qint16 v : samples.mid(samples.size() - rate / 10))
        loudest = std::max(loudest, std::abs(int(v)));
    EXPECT_LT(loudest, 100);
}

}  // namespace
