#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

// Identifies one audio source across frames, so a mixer can keep its playhead going.
using VoiceId = uint64_t;

// What one audio source wants heard this frame. A mixer keeps the playhead between frames:
// a voice that stays playing with the same clip just carries on.
struct Voice {
    VoiceId id = 0;
    std::shared_ptr<const AudioClip> clip;
    float volume = 1.0f;  // 0..1
    float pitch = 1.0f;   // playback rate: 2 plays twice as fast, an octave up
    bool loop = false;
    bool mute = false;     // keeps time but is not heard
    bool playing = false;  // false stops it; the next play starts from the beginning
    bool restart = false;  // set for one frame to start again from the beginning
};

// A fire-and-forget sound: it plays to its end once and cannot be stopped or changed.
struct OneShot {
    std::shared_ptr<const AudioClip> clip;
    float volume = 1.0f;  // 0..1
};

// Everything the mixer reads each frame. Voices absent from the list are stopped. One-shots are
// the ones started this frame: whoever fills the mixdown clears them once it has been submitted.
// A non-looping voice that reached its end stays silent while `playing` stays set.
struct Mixdown {
    std::vector<Voice> voices;
    std::vector<OneShot> oneShots;
};

}  // namespace engine
