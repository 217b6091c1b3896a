#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/ClipStream.h"

namespace engine {

// A sound held in memory as 16-bit samples, interleaved when there is more than one channel, or
// (for long ones such as the music) made as it plays by a stream source. Clips are made from
// float samples in [-1, 1] (louder ones are clipped) and are immutable once made, shared as
// shared_ptr<const AudioClip>. Sixteen bits are what the sound device plays anyway, and half
// the size of floats.
struct AudioClip {
    static constexpr int kDefaultRate = 44100;
    static constexpr float kFullScale = 32767.0f;

    AudioClip() = default;
    // Length is derived here so it can never disagree with the samples.
    AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples);
    // A streamed clip of `frames` frames: no samples held.
    AudioClip(std::string name, int sampleRate, int channels, int frames,
              std::shared_ptr<const ClipStreamSource> stream);

    std::string name;
    int sampleRate = kDefaultRate;  // frames per second
    int channels = 1;               // 1 = mono; mixers spread mono to both speakers
    std::vector<int16_t> samples;   // empty for a streamed clip
    std::shared_ptr<const ClipStreamSource> stream;
    float length = 0.0f;  // seconds

    // Number of frames (samples per channel).
    int Frames() const { return frames_; }
    bool Streamed() const { return stream != nullptr; }
    // Sample i in [-1, 1] of a clip held in memory.
    float Sample(size_t i) const { return static_cast<float>(samples[i]) / kFullScale; }
    // Every sample in [-1, 1], a streamed clip's made once from its start (tests and tools).
    std::vector<float> Floats() const;

    // The 16-bit sample a float level is stored as: clipped to [-1, 1], a broken value silent.
    static int16_t ToSample(float level);

private:
    int frames_ = 0;
};

}  // namespace engine
