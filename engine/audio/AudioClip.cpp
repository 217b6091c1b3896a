/*
 * Converts float levels to the 16-bit samples a clip stores, and back. Both constructors fix the
 * frame count first and derive the length in seconds from it, giving 0 when the rate is not
 * positive.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

// The finite check comes first because clamp would let a NaN through to lround; infinities turn
// silent too. A level of 0.5 becomes 16384, and -1 becomes -32767, so -32768 is never produced.
int16_t AudioClip::ToSample(float level) {
    return static_cast<int16_t>(
        std::lround(std::clamp(std::isfinite(level) ? level : 0.0f, -1.0f, 1.0f) * kFullScale));
}

AudioClip::AudioClip(std::string clipName, int rate, int channelCount, std::vector<float> data)
    : name(std::move(clipName)), sampleRate(rate), channels(channelCount), samples(data.size()) {
    for (size_t i = 0; i < data.size(); ++i) samples[i] = ToSample(data[i]);
    // Whole frames only: 5 samples in stereo count as 2 frames.
    frames_ = channels > 0 ? static_cast<int>(samples.size()) / channels : 0;
    length = sampleRate > 0 ? static_cast<float>(frames_) / static_cast<float>(sampleRate) : 0.0f;
}

AudioClip::AudioClip(std::string clipName, int rate, int channelCount, int frames,
                     std::shared_ptr<const ClipStreamSource> source)
    : name(std::move(clipName)),
      sampleRate(rate),
      channels(channelCount),
      stream(std::move(source)),
      frames_(std::max(frames, 0)) {
    length = sampleRate > 0 ? static_cast<float>(frames_) / static_cast<float>(sampleRate) : 0.0f;
}

std::vector<float> AudioClip::Floats() const {
    if (stream) {
        // Sized in samples, while Read is given the count in frames.
        std::vector<int16_t> made(static_cast<size_t>(frames_) * std::max(channels, 0));
        stream->Open()->Read(made.data(), frames_);
        std::vector<float> out(made.size());
        for (size_t i = 0; i < made.size(); ++i) out[i] = static_cast<float>(made[i]) / kFullScale;
        return out;
    }
    std::vector<float> out(samples.size());
    for (size_t i = 0; i < samples.size(); ++i) out[i] = Sample(i);
    return out;
}

}  // namespace engine
