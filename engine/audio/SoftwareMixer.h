#pragma once

#include <vector>

#include "engine/audio/ClipPlayhead.h"
#include "engine/audio/Mixdown.h"

namespace engine {

// The reference mixer, in plain software: tests listen through it, and it stands in for a
// sound device where there is none. Output is interleaved stereo float.
class SoftwareMixer {
public:
    static constexpr int kChannels = 2;

    explicit SoftwareMixer(int sampleRate = AudioClip::kDefaultRate) : sampleRate_(sampleRate) {}

    // Takes this frame's wishes: starts, stops and adjusts voices; starts each one-shot once.
    void Submit(const Mixdown& mix);
    // Writes `frames` stereo frames to `out` (overwriting it), limited to [-1, 1].
    void MixInto(float* out, int frames);

    int SampleRate() const { return sampleRate_; }
    int SoundingVoices() const;  // voices still producing samples
    int SoundingOneShots() const;

private:
    struct Slot {
        VoiceId id = 0;
        ClipPlayhead head;
    };

    int sampleRate_;
    std::vector<Slot> voices_;
    std::vector<ClipPlayhead> oneShots_;
};

}  // namespace engine
