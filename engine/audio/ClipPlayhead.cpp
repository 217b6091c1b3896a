#include "engine/audio/ClipPlayhead.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

void ClipPlayhead::Start(std::shared_ptr<const AudioClip> clip, float gain, float pitch,
                         bool loop) {
    clip_ = std::move(clip);
    position_ = 0.0;
    gain_ = targetGain_ = gain;
    pitch_ = targetPitch_ = pitch;
    loop_ = loop;
    finished_ = clip_ == nullptr || clip_->Frames() == 0;
}

void ClipPlayhead::Stop() {
    clip_.reset();
    finished_ = false;
}

void ClipPlayhead::MixInto(float* out, int frames, int outChannels, int outRate) {
    if (!Active() || frames <= 0 || outChannels <= 0 || outRate <= 0) return;
    const AudioClip& c = *clip_;
    const int length = c.Frames();
    const int inChannels = c.channels;
    const int16_t* data = c.samples.data();
    constexpr float kUnit = 1.0f / AudioClip::kFullScale;
    const double rateRatio = static_cast<double>(c.sampleRate) / outRate;
    const float gainStep = (targetGain_ - gain_) / frames;
    const float pitchStep = (targetPitch_ - pitch_) / frames;
    float gain = gain_, pitch = pitch_;
    double pos = position_;

    for (int f = 0; f < frames; ++f) {
        const int i0 = static_cast<int>(pos);
        const float frac = static_cast<float>(pos - i0);
        // The frame after the last one is the first when looping, so the seam interpolates too.
        int i1 = i0 + 1;
        if (i1 >= length) i1 = loop_ ? 0 : length - 1;
        float* o = out + static_cast<size_t>(f) * outChannels;
        for (int ch = 0; ch < std::min(inChannels, 2); ++ch) {
            float a = data[static_cast<size_t>(i0) * inChannels + ch];
            float b = data[static_cast<size_t>(i1) * inChannels + ch];
            float v = (a + (b - a) * frac) * (gain * kUnit);
            if (inChannels == 1) {
                for (int k = 0; k < outChannels; ++k) o[k] += v;
            } else if (ch < outChannels) {
                o[ch] += v;
            }
        }
        gain += gainStep;
        pitch += pitchStep;
        pos += std::max(pitch, 0.0f) * rateRatio;
        if (pos >= length) {
            if (!loop_) {
                finished_ = true;
                break;
            }
            pos = std::fmod(pos, static_cast<double>(length));
        }
    }
    position_ = pos;
    gain_ = targetGain_;
    pitch_ = targetPitch_;
}

}  // namespace engine
