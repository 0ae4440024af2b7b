// The recording host's speech says nothing but keeps its time: each
// loudspeaker zone says its texts in turn for their speaking time, and every
// text ends once, told to the instance that gave it.

#include "hosts/recording/RecordingHost.h"

#include <gtest/gtest.h>

namespace {

struct End {
    qint64 at;
    int instance;
    QString text;
    SpeechEnd how;
    bool operator==(const End&) const = default;
};

void PrintTo(const End& e, std::ostream* os)
{
    *os << e.at << " #" << e.instance << " " << e.text.toStdString() << " " << int(e.how);
}

// Four instances: 1 and 2 on platform 1, 3 on platform 2, 4 in a zone of its own.
struct Speakers {
    explicit Speakers(RecordingHost& host) : host(host)
    {
        host.speechEngine().voices = {{"v", 1, 1033}};
        // A tenth of a second a character.
        host.speechEngine().speakingMsecs = [](const QString& text) { return int(text.size()) * 100; };
        for (int i = 1; i <= 4; ++i) {
            instances.push_back(host.speechEngine().createInstance(QStringLiteral("DirectSS%1").arg(i)));
            instances.back()->setLoudspeakerZone(i <= 2 ? 1 : i == 3 ? 2 : 0);
            instances.back()->onEnded = [this, i](const QString& text, SpeechEnd how) {
                ends.push_back({this->host.virtualTime().elapsed(), i, text, how});
            };
        }
    }
    SpeechInstance& operator[](int i) { return *instances[size_t(i - 1)]; }
    RecordingHost& host;
    std::vector<std::unique_ptr<SpeechInstance>> instances;
    std::vector<End> ends;
};

const QString kTen = QStringLiteral("ten chars.");
const QString kFive = QStringLiteral("five.");
const QString kThree = QStringLiteral("tri");

}  // namespace

TEST(RecordingSpeech, EachZoneSaysItsTextsInTurnAndEachEndsAfterItsSpeakingTime)
{
    RecordingHost host(0, 1);
    Speakers s(host);
    s[1].speak(kTen);
    s[2].speak(kFive);                 // waits for platform 1
    s[3].speak(kThree);                // platform 2 speaks at once
    s[4].speak(kFive);                 // a zone of its own
    s[2].speak(kTen);                  // platform 1 says it already: ends with it
    s[1].speak(QStringLiteral("  "));  // nothing to say, nothing to end
    EXPECT_TRUE(s.ends.empty()) << "never inside speak";
    host.virtualTime().advance(999);
    EXPECT_EQ(s.ends, (std::vector<End>{{300, 3, kThree, SpeechEnd::Played}, {500, 4, kFive, SpeechEnd::Played}}));
    s.ends.clear();
    host.virtualTime().advance(1);
    EXPECT_EQ(s.ends, (std::vector<End>{{1000, 1, kTen, SpeechEnd::Played}, {1000, 2, kTen, SpeechEnd::Played}}));
    s.ends.clear();
    host.virtualTime().advance(10000);
    EXPECT_EQ(s.ends, (std::vector<End>{{1500, 2, kFive, SpeechEnd::Played}}));
    // Said and done: the same text is said again, in full.
    s.ends.clear();
    s[2].speak(kTen);
    host.virtualTime().advance(10000);
    EXPECT_EQ(s.ends, (std::vector<End>{{12000, 2, kTen, SpeechEnd::Played}}));
    EXPECT_TRUE(host.log().ofKind("speechStop").empty());
}

TEST(RecordingSpeech, StopCutsOffWhatIsSaidAndWaitingAndTheZoneGoesOn)
{
    RecordingHost host(0, 1);
    Speakers s(host);
    s[1].speak(kTen);
    s[1].speak(kThree);  // waiting behind it
    s[2].speak(kFive);   // waiting behind both
    s[2].speak(kTen);    // a repeat: ends with instance 1's
    host.virtualTime().advance(400);
    s[1].stop();
    EXPECT_EQ(s.ends,
              (std::vector<End>{{400, 1, kTen, SpeechEnd::CutOff},
                                {400, 2, kTen, SpeechEnd::CutOff},
                                {400, 1, kThree, SpeechEnd::CutOff}}));
    ASSERT_EQ(host.log().ofKind("speechStop").size(), 1);
    EXPECT_EQ(host.log().ofKind("speechStop")[0].fields.value("instance").toString(), "DirectSS1");
    // Platform 1 goes on with instance 2's text at once.
    s.ends.clear();
    host.virtualTime().advance(10000);
    EXPECT_EQ(s.ends, (std::vector<End>{{900, 2, kFive, SpeechEnd::Played}}));
    // Stopping an instance with nothing to say changes nothing.
    s[3].stop();
    EXPECT_EQ(host.log().ofKind("speechStop").size(), 1);

    // A repeat cut off alone: the text it repeated goes on.
    s.ends.clear();
    s[1].speak(kTen);
    s[2].speak(kTen);
    s[2].stop();
    host.virtualTime().advance(10000);
    EXPECT_EQ(s.ends, (std::vector<End>{{10400, 2, kTen, SpeechEnd::CutOff}, {11400, 1, kTen, SpeechEnd::Played}}));
}
