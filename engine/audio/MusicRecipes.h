#pragma once

#include "engine/audio/SynthScore.h"

// Music loops made by code. Each is a whole number of bars; notes that ring past the end sound
// at the start, so the loop repeats without a seam. They are played as they are made (a few
// hundred notes held, not megabytes of samples).
namespace engine::music {

SynthScore MenuScore();  // relaxed, 4 bars at 96 bpm, about 10 s
SynthScore GameScore();  // upbeat, 8 bars at 120 bpm, 16 s

}  // namespace engine::music
