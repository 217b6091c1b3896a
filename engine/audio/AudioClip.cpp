#include "engine/audio/AudioClip.h"

#include <utility>

namespace engine {

AudioClip::AudioClip(std::string clipName, int rate, int channelCount, std::vector<float> data)
    : name(std::move(clipName)),
      sampleRate(rate),
      channels(channelCount),
      samples(std::move(data)) {
    length = sampleRate > 0 ? static_cast<float>(Frames()) / static_cast<float>(sampleRate) : 0.0f;
}

}  // namespace engine
