#pragma once
// The text-to-speech component behind the four per-slot speech instances.
// Voices are numbered from 1; number 0 stands for "no voice chosen" and is
// the engine's affair.

#include <QString>
#include <functional>
#include <memory>

// How the speech of one text ended.
enum class SpeechEnd {
    Played,  // said to its end
    CutOff,  // stopped before its end
    Failed,  // could not be said: no voice for its language, a failed rendering or play
};

class SpeechInstance {
public:
    virtual ~SpeechInstance() = default;
    virtual int voiceCount() = 0;
    virtual QString productName(int voice) = 0;
    virtual int gender(int voice) = 0;
    virtual int languageId(int voice) = 0;
    virtual void select(int voice) = 0;
    // Returns at once; the speech plays in the background. Every text with
    // something to say gets exactly one onEnded, later (never inside speak);
    // a repeat that its zone does not say again ends with the saying of the
    // text it repeats.
    virtual void speak(const QString& text) = 0;
    // Cuts off what the instance is saying and drops what it has waiting to
    // be said; each ends (CutOff) before stop returns.
    virtual void stop() {}
    // Told when the speech of a text given to speak has ended.
    std::function<void(const QString& text, SpeechEnd end)> onEnded;
    // The loudspeaker zone the instance speaks through: the platform of its
    // track (0, the default: a zone of its own). A zone says its
    // announcements one after the other (core/LoudspeakerZones.h).
    virtual void setLoudspeakerZone(int zone) { (void)zone; }
};

// About how long a text takes to say with this program's voices, for what
// has to reckon with it without rendering it.
int estimatedSpeakingMsecs(const QString& text);

class SpeechEngine {
public:
    virtual ~SpeechEngine() = default;
    // Raises Failure when no engine is installed.
    virtual std::unique_ptr<SpeechInstance> createInstance(const QString& name) = 0;
    // Whether speech sounds as heard on the platform, through its
    // loudspeakers and in its reverberation (on), or dry; for what is
    // spoken from now on.
    virtual void setPlaceAcoustics(bool on) { (void)on; }
};

// An engine that is there but offers no voices: selections and speech go nowhere.
class VoicelessSpeechEngine : public SpeechEngine {
public:
    std::unique_ptr<SpeechInstance> createInstance(const QString& name) override;
};
