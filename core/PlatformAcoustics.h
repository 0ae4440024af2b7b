#pragma once
// How an underground platform sounds: tiled walls and a concrete box ring
// for a second and a half, and announcements come through loudspeakers
// that carry neither the lowest nor the highest tones. Plain C++ on float
// samples (full scale is 1), with no Qt, so that the sound generator builds
// the same module in and its sounds and the speech share one room.

#include <vector>

namespace PlatformAcoustics {

// The room: the reverberation decays by 60 dB in this time.
constexpr double kDecaySeconds = 1.5;
// The loudspeaker's band.
constexpr double kLoudspeakerLowHz = 250.0;
constexpr double kLoudspeakerHighHz = 6000.0;

// Band-limits the samples in place as a platform loudspeaker does: fourth
// order high-pass at kLoudspeakerLowHz and low-pass at kLoudspeakerHighHz
// (the low-pass is left out when the rate cannot carry its band).
void throughLoudspeaker(std::vector<float>& samples, int sampleRate);

// The dry sound heard on the platform: the direct sound, the first
// reflections off the ceiling, the walls and the far platform (the first
// within about 10 ms, the last after about 80 ms) and the diffuse
// reverberation decaying over kDecaySeconds. The result is longer than the
// input by tailSeconds; its last part fades out so that a tail shorter than
// the decay ends without a step. Deterministic: the same input gives the
// same output.
std::vector<float> reverberate(const std::vector<float>& dry, int sampleRate, double tailSeconds = kDecaySeconds);

}  // namespace PlatformAcoustics
