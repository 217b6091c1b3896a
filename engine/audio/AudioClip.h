#pragma once

#include <string>
#include <vector>

namespace engine {

// A sound held in memory: float samples in [-1, 1], interleaved when there is more than one
// channel. Clips are immutable once made and shared as shared_ptr<const AudioClip>.
struct AudioClip {
    static constexpr int kDefaultRate = 44100;

    AudioClip() = default;
    // Length is derived here so it can never disagree with the samples.
    AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples);

    std::string name;
    int sampleRate = kDefaultRate;  // frames per second
    int channels = 1;               // 1 = mono; mixers spread mono to both speakers
    std::vector<float> samples;
    float length = 0.0f;  // seconds

    // Number of frames (samples per channel).
    int Frames() const { return channels > 0 ? static_cast<int>(samples.size()) / channels : 0; }
};

}  // namespace engine
