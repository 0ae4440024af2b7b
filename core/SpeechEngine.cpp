#include "core/SpeechEngine.h"

#include <algorithm>

namespace {

class VoicelessInstance : public SpeechInstance {
public:
    int voiceCount() override { return 0; }
    QString productName(int) override { return {}; }
    int gender(int) override { return 0; }
    int languageId(int) override { return 0; }
    void select(int) override {}
    void speak(const QString&) override {}
};

}  // namespace

std::unique_ptr<SpeechInstance> VoicelessSpeechEngine::createInstance(const QString&)
{
    return std::make_unique<VoicelessInstance>();
}

int estimatedSpeakingMsecs(const QString& text)
{
    // Measured with this program's voices: a Japanese announcement runs about
    // four characters a second, an English one about thirteen.
    const bool japanese = std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0x3000; });
    const int perCharacter = japanese ? 250 : 75;
    return std::max(2000, int(text.size()) * perCharacter + 1000);
}
