#pragma once

#include "engine/audio/AudioClip.h"

// Music loops made by code. Each is a whole number of bars rendered into a ring, so notes that
// ring past the end sound at the start and the loop repeats without a seam.
namespace engine::music {

AudioClip MenuMusic();  // relaxed, 4 bars at 96 bpm, about 10 s
AudioClip GameMusic();  // upbeat, 8 bars at 120 bpm, 16 s

}  // namespace engine::music
