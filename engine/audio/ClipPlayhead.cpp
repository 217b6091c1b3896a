#include "engine/audio/ClipPlayhead.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace engine {

// A streamed clip's frames from a little behind the play position to a little ahead of it.
// Frames are counted from the start of the playing, on past a loop's end.
class ClipPlayhead::Window {
public:
    Window(std::unique_ptr<ClipStream> stream, int channels)
        : stream_(std::move(stream)),
          channels_(channels),
          buf_(static_cast<size_t>(kWindowFrames) * channels) {}

    // Frame `frame` and the one after it, read from the stream if not yet there. A playhead
    // only moves forward, so nothing behind the window is asked for again.
    const int16_t* At(int64_t frame) {
        if (frame + 2 > base_ + filled_) Refill(frame);
        return buf_.data() + static_cast<size_t>(frame - base_) * channels_;
    }

private:
    void Refill(int64_t frame) {
        // Keep what is already read from `frame` on (at most one frame), drop what is behind.
        const int64_t keepFrom = std::clamp(frame, base_, base_ + filled_);
        const int keep = static_cast<int>(base_ + filled_ - keepFrom);
        std::memmove(buf_.data(), buf_.data() + static_cast<size_t>(keepFrom - base_) * channels_,
                     static_cast<size_t>(keep) * channels_ * sizeof(int16_t));
        base_ = keepFrom;
        filled_ = keep;
        // A jump ahead (a very high pitch) reads through the frames it skips.
        while (base_ + filled_ < frame) {
            const int n = static_cast<int>(std::min<int64_t>(kWindowFrames, frame - base_));
            stream_->Read(buf_.data(), n);
            base_ += n;
            filled_ = 0;
        }
        stream_->Read(buf_.data() + static_cast<size_t>(filled_) * channels_,
                      kWindowFrames - filled_);
        filled_ = kWindowFrames;
    }

    std::unique_ptr<ClipStream> stream_;
    int channels_;
    std::vector<int16_t> buf_;
    int64_t base_ = 0;
    int filled_ = 0;
};

ClipPlayhead::ClipPlayhead() = default;
ClipPlayhead::~ClipPlayhead() = default;
ClipPlayhead::ClipPlayhead(ClipPlayhead&&) noexcept = default;
ClipPlayhead& ClipPlayhead::operator=(ClipPlayhead&&) noexcept = default;

void ClipPlayhead::Start(std::shared_ptr<const AudioClip> clip, float gain, float pitch,
                         bool loop) {
    clip_ = std::move(clip);
    window_.reset();
    if (clip_ && clip_->stream && clip_->channels > 0)
        window_ = std::make_unique<Window>(clip_->stream->Open(), clip_->channels);
    position_ = 0.0;
    lap_ = 0;
    gain_ = targetGain_ = gain;
    pitch_ = targetPitch_ = pitch;
    loop_ = loop;
    finished_ = clip_ == nullptr || clip_->Frames() == 0;
}

void ClipPlayhead::Stop() {
    clip_.reset();
    window_.reset();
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
        const bool last = i0 + 1 >= length;
        const int16_t* a;
        const int16_t* b;
        if (window_) {
            a = window_->At(lap_ * length + i0);  // the stream's next frame is the loop's first
            b = last && !loop_ ? a : a + inChannels;
        } else {
            a = data + static_cast<size_t>(i0) * inChannels;
            b = data + static_cast<size_t>(last ? (loop_ ? 0 : length - 1) : i0 + 1) * inChannels;
        }
        float* o = out + static_cast<size_t>(f) * outChannels;
        for (int ch = 0; ch < std::min(inChannels, 2); ++ch) {
            float va = a[ch];
            float vb = b[ch];
            float v = (va + (vb - va) * frac) * (gain * kUnit);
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
            lap_ += static_cast<int64_t>(pos / length);
            pos = std::fmod(pos, static_cast<double>(length));
        }
    }
    position_ = pos;
    gain_ = targetGain_;
    pitch_ = targetPitch_;
}

}  // namespace engine
