// The caption lines: every announcement spoken shows under its platform's
// board while it is said and goes when it ends; the switch's default.

#include "forms/AccessibilityControls.h"
#include "support/ProgramHarness.h"

#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

namespace {

void addStationB(StationFixture& fixture)
{
    fixture.addStation(stationRow("L", "A", {{"EKI_E", "Ay"}}));
    fixture.addStation(stationRow("L", "B", {{"EKI_E", "Bee"}, {"ROSEN_E", "Test Line"}, {"HOME", "島1"},
                                             {"STRUCT1", "0111111119"}, {"NORIBA1", "1"}, {"NORIBA2", "2"},
                                             {"ZIKOKU2", "東:東町\r\n\r\n10:,東06"}}));
    fixture.addStation(stationRow("L", "C", {{"EKI_E", "Cee"}}));
    fixture.addTrainWithPictures("L", "t", 600, "100,400", "t");
    fixture.write();
}

struct Shown {
    qint64 at;
    QString line;
    QString text;
    bool visible;
};

}  // namespace

TEST(Captions, EachAnnouncementRunsUnderItsBoardWhileSpokenInTheLanguageSpoken)
{
    for (const QString language : {QStringLiteral("LANGUAGE_J=1"), QStringLiteral("LANGUAGE_E=1")}) {
        SCOPED_TRACE(language.toStdString());
        StationFixture fixture;
        addStationB(fixture);
        ProgramHarness run(fixture);
        fixture.writeSettings({"[SET]", "NOW_ROSEN=L", "NOW_EKI=B", "S02=1", "CAPTIONS=1", language,
                               language == u"LANGUAGE_J=1" ? "LANGUAGE_E=0" : "LANGUAGE_J=0"});
        run.host = std::make_unique<RecordingHost>(QTime(10, 4, 55).msecsSinceStartOfDay(), 1);
        run.host->programFolder = fixture.folder();
        run.host->speechEngine().voices = {{"ja", 1, 1041}, {"en", 2, 1033}};
        run.program = std::make_unique<Program>(*run.host, fixture.folder());
        std::vector<Shown> shown;
        run.program->MainForm1->controls.setObserver(nullptr);
        struct Watch : ControlListener {
            std::vector<Shown>* shown;
            RecordingHost* host;
            void controlChanged(Control& c) override
            {
                if (c.kind() == ControlKind::LedLine)
                    shown->push_back({host->virtualTime().elapsed(), c.name(), c.caption(), c.visible()});
            }
            void repaintNow(Control&) override {}
        } watch;
        watch.shown = &shown;
        watch.host = run.host.get();
        run.program->MainForm1->controls.setObserver(&watch);
        run.program->show();
        run.advance(100000);

        const auto speaks = run.host->log().ofKind("speak");
        ASSERT_GE(speaks.size(), 2);
        QSet<QString> kinds;
        for (const auto& speak : speaks) {
            const QString text = speak.fields.value("text").toString();
            if (text.isEmpty())
                continue;
            const int slot = speak.fields.value("instance").toString().right(1).toInt();
            const QString line = QStringLiteral("Caption%1").arg(slot);
            const qint64 at = speak.at - QTime(10, 4, 55).msecsSinceStartOfDay();
            // Shown at the moment it is spoken, on its slot's line ...
            auto on = std::find_if(shown.begin(), shown.end(), [&](const Shown& s) {
                return s.line == line && s.text == text && s.visible && s.at == at;
            });
            ASSERT_NE(on, shown.end()) << text.toStdString();
            // ... in the language spoken ...
            const bool japanese = text.contains(QRegularExpression("[\\x{3040}-\\x{30ff}]"));
            EXPECT_EQ(japanese, language == u"LANGUAGE_J=1") << text.toStdString();
            // ... and gone when the speech ends, unless the next one took its place.
            auto next = std::find_if(on + 1, shown.end(), [&](const Shown& s) { return s.line == line; });
            ASSERT_NE(next, shown.end()) << "never cleared: " << text.toStdString();
            if (!next->visible)
                EXPECT_EQ(next->at - on->at, AccessibilityControls::speakingMsecs(text));
            else
                EXPECT_LE(next->at - on->at, AccessibilityControls::speakingMsecs(text));
            kinds.insert(text);
        }
        // The approach, the arrival and the departure: each its own caption.
        EXPECT_GE(kinds.size(), 3);
        for (int slot = 1; slot <= 4; ++slot)
            EXPECT_FALSE(run.main().access->captionLine(slot).visible());
        run.program->MainForm1->controls.setObserver(nullptr);
    }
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
        {"S02=1", false, nullptr, true},  {"S02=1", true, nullptr, false}, {"S02=0", false, nullptr, false},
        {"S02=1", false, "CAPTIONS=0", false}, {"S02=0", true, "CAPTIONS=1", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.announcements) + (c.soundDevice ? " device " : " none ") + (c.stored ? c.stored : "-"));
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
        EXPECT_TRUE(fixture.readSettings().contains(c.on ? "CAPTIONS=0" : "CAPTIONS=1")) << fixture.readSettings().toStdString();
    }
}
