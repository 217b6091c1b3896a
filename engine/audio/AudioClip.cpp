#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

AudioClip::AudioClip(std::string clipName, int rate, int channelCount, std::vector<float> data)
    : name(std::move(clipName)), sampleRate(rate), channels(channelCount), samples(data.size()) {
    for (size_t i = 0; i < data.size(); ++i)
        samples[i] = static_cast<int16_t>(std::lround(
            std::clamp(std::isfinite(data[i]) ? data[i] : 0.0f, -1.0f, 1.0f) * kFullScale));
    length = sampleRate > 0 ? static_cast<float>(Frames()) / static_cast<float>(sampleRate) : 0.0f;
}

std::vector<float> AudioClip::Floats() const {
    std::vector<float> out(samples.size());
    for (size_t i = 0; i < samples.size(); ++i) out[i] = Sample(i);
    return out;
}

}  // namespace engine
