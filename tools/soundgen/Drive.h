#pragma once
// What the traction equipment of one motor car gives off, as heard beside it:
// the inverter's switching heard through the motors (an asynchronous carrier
// with its sidebands at low speed, then synchronous modes whose pitch climbs
// with the speed and drops at each change of mode, then one pulse), or a DC
// chopper's hum; the motors' own magnetic whine and the gears' mesh.

#include "tools/soundgen/Dsp.h"
#include "tools/soundgen/Motion.h"

#include <string>

namespace soundgen {

enum class DriveKind {
    Gto,      // early inverters: a low carrier and many harsh steps
    Igbt,     // a higher, softer carrier and few steps
    Pmsm,     // SiC inverter and permanent-magnet motors: a high, smooth whine
    Chopper,  // DC motors under chopper control: a fixed hum and loud gears
};

// The drive of a SOUND stem; an unknown stem sounds as an IGBT drive.
DriveKind driveForStem(const std::string& stem);

// The emitted sound is kept at half the output rate: its partials stay
// below 8 kHz, and it is read between its samples anyway.
inline constexpr int kEmissionRate = kRate / 2;

// The emitted sound over the motion at kEmissionRate, `lead` seconds of it
// before the motion's start included (sound heard at the start left its
// source earlier). `variant` gives an inverter its own phases.
Buffer driveEmission(DriveKind kind, const Motion& motion, double lead, uint32_t variant);

}  // namespace soundgen
