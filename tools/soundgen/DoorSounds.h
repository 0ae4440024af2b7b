#pragma once
// The sounds of a slot's doors: the chime and the doors opening at the halt;
// the departure melody, the chime and the doors shutting before the
// departure. Every note rings out by itself.

#include "tools/soundgen/TrainScene.h"

namespace soundgen {

// slot 0..3
Layers doorsOpening(int slot);
Layers doorsClosing(int slot);

}  // namespace soundgen
