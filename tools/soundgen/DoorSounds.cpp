/*
 * Synthesises the door scenes of four slots. Struck notes built from decaying partials go into the
 * tonal layer; roller rumble, air and knocks go into the other layer. doorsOpening rings the chime
 * and then runs the doors open; doorsClosing plays the slot's melody, then the chime, then the
 * doors shutting. slot must be 0..3, since it indexes the four-entry chime and melody tables
 * directly.
 */
#include "tools/soundgen/DoorSounds.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace soundgen {

namespace {

// A struck tone: partials with their own decays, a hammer's 2 ms onset, and
// rung out until it is far below hearing (or the file ends).
struct Partial {
    double ratio, level, decay;  // decay: share of the note's T60
};

const std::vector<Partial> kChimeBar = {{1.0, 1.0, 1.0}, {2.0, 0.3, 0.55}, {3.0, 0.1, 0.35}, {4.2, 0.04, 0.2}};
const std::vector<Partial> kMelodyBell = {{1.0, 1.0, 1.0}, {2.0, 0.25, 0.6}, {3.0, 0.12, 0.4}, {4.0, 0.05, 0.3}};

void addNote(Buffer& b, double at, double hz, double gain, double t60, const std::vector<Partial>& partials)
{
    const long start = samples(at);
    // The note runs 1.6 × t60, by which time the fundamental is about 96 dB down.
    const long count = samples(t60 * 1.6);
    std::vector<double> level, fall;
    for (const Partial& p : partials) {
        level.push_back(p.level);
        // Per-sample factor: a partial falls by e^-6.9, about 60 dB, after t60 × decay seconds.
        // For example, the second partial of a 1.2 s chime bar note dies in 0.66 s.
        fall.push_back(std::exp(-6.9 * kDt / (t60 * p.decay)));
    }
    // Stops at the buffer's end, so a note late in the file is cut short.
    for (long i = 0; i < count && start + i < long(b.size()); ++i) {
        const double t = i * kDt;
        double v = 0;
        for (size_t k = 0; k < partials.size(); ++k) {
            v += level[k] * sineCycles(hz * partials[k].ratio * t);
            level[k] *= fall[k];
        }
        // Added into the buffer, so overlapping notes sum; the 2 ms raised-cosine rise avoids a
        // click at the onset.
        b[size_t(start + i)] += float(gain * rise(t, 0, 0.002) * v);
    }
}

// Door chime pitches per slot, a two-note falling call.
struct Chime {
    double high, low;
};
const Chime kChimes[4] = {{1318.5, 1046.5}, {1244.5, 987.8}, {1396.9, 1108.7}, {1174.7, 932.3}};

void addChime(Buffer& b, double at, int slot)
{
    addNote(b, at, kChimes[slot].high, 0.5, 1.2, kChimeBar);
    // The low note starts 0.42 s after the high one and rings longer.
    addNote(b, at + 0.42, kChimes[slot].low, 0.5, 1.5, kChimeBar);
}

// The doors running along their rails between two moments, eased in and out.
void addRollers(Buffer& b, double from, double to, double gain, uint32_t seed)
{
    Noise n(seed);
    Svf rumble(160, 0.9);
    // The envelope rises over 0.15 s from `from` and falls over the last 0.25 s before `to`. Only
    // the 160 Hz low-pass output of the noise is used.
    for (long i = samples(from); i < samples(to) && i < long(b.size()); ++i) {
        const double t = i * kDt;
        const double env = rise(t, from, 0.15) * (1 - rise(t, to - 0.25, 0.25));
        b[size_t(i)] += float(gain * env * rumble.run(n.white()).low);
    }
}

// One short melody per slot (semitones above A4, beats).
struct Note {
    int semitone;
    double beats;
};
const std::vector<Note> kMelodies[4] = {
    {{3, 1}, {7, 1}, {10, 1}, {15, 2}, {14, 1}, {10, 1}, {12, 3}},
    {{0, 1}, {4, 1}, {7, 1}, {12, 1}, {11, 1}, {7, 1}, {9, 1}, {12, 3}},
    {{5, 1}, {9, 1}, {12, 2}, {10, 1}, {9, 1}, {7, 1}, {5, 3}},
    {{-2, 1}, {2, 1}, {5, 1}, {9, 1}, {7, 2}, {5, 1}, {10, 3}},
};
constexpr double kBeat = 0.26;

}  // namespace

Layers doorsOpening(int slot)
{
    Layers l(size_t(samples(3.0)));
    const uint32_t seed = 100 + uint32_t(slot);
    addChime(l.tonal, 0.05, slot);
    addAir(l.other, 0.25, 0.2, 0.25, 2200, seed);
    addRollers(l.other, 0.4, 1.9, 1.1, seed + 1);
    addKnock(l.other, 1.92, 95, 0.3, 0.05, seed + 2);
    return l;
}

Layers doorsClosing(int slot)
{
    Layers l(size_t(samples(5.6)));
    const uint32_t seed = 200 + uint32_t(slot);
    double t = 0.05;
    for (const Note& note : kMelodies[slot]) {
        // Equal temperament from 440 Hz: semitone 12 gives 880 Hz and -2 about 392 Hz.
        const double hz = 440.0 * std::pow(2.0, note.semitone / 12.0);
        // Longer notes ring longer: one beat gives a t60 of 0.85 s, three beats 1.35 s.
        const double t60 = 0.6 + 0.25 * note.beats;
        addNote(l.tonal, t, hz, 0.42, t60, kMelodyBell);
        // An octave below, quieter, doubling each melody note.
        addNote(l.tonal, t, hz / 2, 0.12, t60, kMelodyBell);
        // Notes keep ringing past the start of the next one, since t only moves by beats × 0.26 s.
        t += note.beats * kBeat;
    }
    // The chime comes 0.35 s after the melody's last beat; air, rollers and knock follow between
    // 1.0 and 1.6 s after it.
    const double chimeAt = t + 0.35;
    addChime(l.tonal, chimeAt, slot);
    addAir(l.other, chimeAt + 1.0, 0.2, 0.2, 2200, seed);
    addRollers(l.other, chimeAt + 1.05, chimeAt + 1.6, 1.0, seed + 1);
    addKnock(l.other, chimeAt + 1.6, 80, 0.4, 0.06, seed + 2);
    return l;
}

}  // namespace soundgen
