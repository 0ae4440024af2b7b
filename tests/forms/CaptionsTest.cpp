// The caption lines: every announcement spoken shows under its platform's
// board while it is said and goes when its speech ends, or is cut off; the
// switch's default.

#include "forms/AccessibilityControls.h"
#include "forms/VoiceForm1.h"
#include "support/ProgramHarness.h"

#include <QRegularExpression>
#include <QSet>
#include <functional>
#include <gtest/gtest.h>

namespace {

void addStationB(StationFixture& fixture)
{
    addIslandLine(fixture, {{"ZIKOKU2", "東:東町\r\n\r\n10:,東06"}});
    fixture.write();
}

struct Shown {
    qint64 at;
    QString line;
    QString text;
    bool visible;
};

// A program at station B shortly before its train, its caption lines watched.
struct CaptionRun : ControlListener {
    explicit CaptionRun(const char* language, double speakingTimes = 1.0)
    {
        addStationB(fixture);
        const bool japanese = QString::fromUtf8(language) == u"LANGUAGE_J=1";
        fixture.writeSettings({"[SET]", "NOW_ROSEN=L", "NOW_EKI=B", "S02=1", "CAPTIONS=1", language,
                               japanese ? "LANGUAGE_E=0" : "LANGUAGE_J=0"});
        run.host = std::make_unique<RecordingHost>(kStart, 1);
        run.host->programFolder = fixture.folder();
        run.host->speechEngine().voices = {{"ja", 1, 1041}, {"en", 2, 1033}};
        // Speech that takes longer than its estimate: the captions follow the speech.
        run.host->speechEngine().speakingMsecs = [speakingTimes](const QString& text) {
            return int(estimatedSpeakingMsecs(text) * speakingTimes);
        };
        run.program = std::make_unique<Program>(*run.host, fixture.folder());
        run.main().controls.setObserver(this);
        run.program->show();
        // Every end of speech told to the captions, noted on the way.
        for (int slot = 1; slot <= 4; ++slot) {
            SpeechInstance& speech = run.main().VoiceForm1->DirectSS(slot);
            speech.onEnded = [this, slot, told = speech.onEnded](const QString& text, SpeechEnd how) {
                ends.push_back({now(), QStringLiteral("Caption%1").arg(slot), text, how == SpeechEnd::Played});
                told(text, how);
            };
        }
    }
    ~CaptionRun() override { run.main().controls.setObserver(nullptr); }
    void controlChanged(Control& c) override
    {
        if (c.kind() == ControlKind::LedLine)
            shown.push_back({now(), c.name(), c.caption(), c.visible()});
    }
    void repaintNow(Control&) override {}
    qint64 now() const { return run.host->virtualTime().elapsed(); }
    AccessibilityControls& access() { return *run.main().access; }
    // What the slot's announcement button says now, as its caption shows it.
    void say(int slot, const QString& text)
    {
        run.main().VoiceForm1->DirectSS(slot).speak(text);
        access().showCaption(slot, text);
    }

    static constexpr qint64 kStart = 10 * 3600 * 1000 + 4 * 60 * 1000 + 55 * 1000;
    StationFixture fixture;
    ProgramHarness run{fixture};
    std::vector<Shown> shown;
    std::vector<Shown> ends;  // visible: played to its end
};

}  // namespace

TEST(Captions, EachAnnouncementRunsUnderItsBoardUntilItsSpeechEndsInTheLanguageSpoken)
{
    for (const char* language : {"LANGUAGE_J=1", "LANGUAGE_E=1"}) {
        SCOPED_TRACE(language);
        // Speech two and a half times as long as its estimate.
        CaptionRun r(language, 2.5);
        r.run.advance(100000);

        const auto speaks = r.run.host->log().ofKind("speak");
        QSet<QString> kinds;
        for (const auto& speak : speaks) {
            const QString text = speak.fields.value("text").toString();
            if (text.isEmpty())
                continue;
            const QString line = QStringLiteral("Caption%1").arg(speak.fields.value("instance").toString().right(1));
            const qint64 at = speak.at - CaptionRun::kStart;
            // Shown at the moment it is spoken, on its slot's line ...
            auto on = std::find_if(r.shown.begin(), r.shown.end(), [&](const Shown& s) {
                return s.line == line && s.text == text && s.visible && s.at == at;
            });
            ASSERT_NE(on, r.shown.end()) << text.toStdString();
            // ... in the language spoken ...
            const bool japanese = text.contains(QRegularExpression("[\\x{3040}-\\x{30ff}]"));
            EXPECT_EQ(japanese, QString::fromUtf8(language) == u"LANGUAGE_J=1") << text.toStdString();
            // ... and kept while it is said: it goes at the moment its speech
            // ends, long after the estimate, unless the next one took its place.
            auto next = std::find_if(on + 1, r.shown.end(), [&](const Shown& s) { return s.line == line; });
            ASSERT_NE(next, r.shown.end()) << "never cleared: " << text.toStdString();
            if (!next->visible) {
                auto end = std::find_if(r.ends.begin(), r.ends.end(),
                                        [&](const Shown& e) { return e.line == line && e.text == text && e.at >= at; });
                ASSERT_NE(end, r.ends.end()) << text.toStdString();
                EXPECT_EQ(next->at, end->at) << text.toStdString();
                EXPECT_TRUE(end->visible) << "played to its end";
                EXPECT_GE(next->at - at, estimatedSpeakingMsecs(text) * 5 / 2) << text.toStdString();
            }
            kinds.insert(text);
        }
        // The approach, the arrival and the departure: each its own caption.
        EXPECT_GE(kinds.size(), 3);
        for (int slot = 1; slot <= 4; ++slot)
            EXPECT_FALSE(r.access().captionLine(slot).visible());
    }
}

TEST(Captions, ACaptionGoesWhenItsSpeechIsCutOffOrReplaced)
{
    const QString first = QStringLiteral("Track 1: the first announcement.");
    const QString second = QStringLiteral("Track 1: the second one.");
    struct Case {
        const char* what;
        std::function<void(CaptionRun&)> cut;
    };
    const Case cases[] = {
        {"a station move", [](CaptionRun& r) { r.run.moveTo(QStringLiteral("L"), QStringLiteral("C")); }},
        {"announcements switched off", [](CaptionRun& r) { r.run.main().S02Click(); }},
        {"captions switched off", [](CaptionRun& r) { r.access().S11.onClick(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CaptionRun r("LANGUAGE_E=1");
        r.say(1, first);
        r.run.advance(1000);
        ASSERT_TRUE(r.access().captionLine(1).visible());
        c.cut(r);
        EXPECT_FALSE(r.access().captionLine(1).visible());
        EXPECT_EQ(r.access().captionLine(1).caption(), QString());
        r.run.advance(60000);
        EXPECT_FALSE(r.access().captionLine(1).visible());
    }

    // Another announcement of the slot takes the line at once; the first
    // one's end leaves it be, and it goes when its own speech ends, after
    // the first one's on the platform's loudspeakers.
    CaptionRun r("LANGUAGE_E=1");
    r.say(1, first);
    r.run.advance(1000);
    r.say(1, second);
    EXPECT_EQ(r.access().captionLine(1).caption(), second);
    const qint64 firstEnds = estimatedSpeakingMsecs(first);
    r.run.advance(firstEnds - 1000);
    ASSERT_EQ(r.ends.size(), 1u);
    EXPECT_EQ(r.ends[0].text, first);
    EXPECT_TRUE(r.access().captionLine(1).visible());
    EXPECT_EQ(r.access().captionLine(1).caption(), second);
    r.run.advance(estimatedSpeakingMsecs(second) - 1);
    EXPECT_TRUE(r.access().captionLine(1).visible());
    r.run.advance(1);
    EXPECT_FALSE(r.access().captionLine(1).visible());
}

TEST(Captions, OnByDefaultOnlyWithAnnouncementsAndNoSoundDeviceUntilTheUserChooses)
{
    struct Case {
        const char* announcements;
        bool soundDevice;
        const char* stored;  // nullptr: nothing stored
        bool on;
    };
    const Case cases[] = {
        {"S02=1", false, nullptr, true},       {"S02=1", true, nullptr, false},     {"S02=0", false, nullptr, false},
        {"S02=1", false, "CAPTIONS=0", false}, {"S02=0", true, "CAPTIONS=1", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.announcements) + (c.soundDevice ? " device " : " none ")
                     + (c.stored ? c.stored : "-"));
        StationFixture fixture;
        addStationB(fixture);
        QStringList settings = {"[SET]", "NOW_ROSEN=L", "NOW_EKI=B", c.announcements};
        if (c.stored)
            settings << c.stored;
        fixture.writeSettings(settings);
        RecordingHost host(QTime(10, 0).msecsSinceStartOfDay(), 1);
        host.programFolder = fixture.folder();
        host.soundOutput = c.soundDevice;
        host.speechEngine().voices = {{"ja", 1, 1041}};
        Program program(host, fixture.folder());
        program.show();
        EXPECT_EQ(program.MainForm1->access->captionsOn(), c.on);
        // The user's switch is kept for the next start.
        program.MainForm1->access->S11.onClick();
        EXPECT_EQ(program.MainForm1->access->captionsOn(), !c.on);
        EXPECT_TRUE(fixture.readSettings().contains(c.on ? "CAPTIONS=0" : "CAPTIONS=1"))
            << fixture.readSettings().toStdString();
    }
}
