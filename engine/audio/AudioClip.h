#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// A sound held in memory as 16-bit samples, interleaved when there is more than one channel.
// Clips are made from float samples in [-1, 1] (louder ones are clipped) and are immutable once
// made, shared as shared_ptr<const AudioClip>. Sixteen bits are what the sound device plays
// anyway, and half the size of floats: the music loops are the biggest things the game holds.
struct AudioClip {
    static constexpr int kDefaultRate = 44100;
    static constexpr float kFullScale = 32767.0f;

    AudioClip() = default;
    // Length is derived here so it can never disagree with the samples.
    AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples);

    std::string name;
    int sampleRate = kDefaultRate;  // frames per second
    int channels = 1;               // 1 = mono; mixers spread mono to both speakers
    std::vector<int16_t> samples;
    float length = 0.0f;  // seconds

    // Number of frames (samples per channel).
    int Frames() const { return channels > 0 ? static_cast<int>(samples.size()) / channels : 0; }
    // Sample i in [-1, 1].
    float Sample(size_t i) const { return static_cast<float>(samples[i]) / kFullScale; }
    std::vector<float> Floats() const;
};

}  // namespace engine
