#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

// Plays one clip at a variable rate into an interleaved float buffer. Both the software mixer
// and the sound device's channels use it, so what the tests hear is what the speakers get. A
// streamed clip is read a little ahead of the play position into a small window of its own.
class ClipPlayhead {
public:
    ClipPlayhead();
    ~ClipPlayhead();
    ClipPlayhead(ClipPlayhead&&) noexcept;
    ClipPlayhead& operator=(ClipPlayhead&&) noexcept;

    // Starts `clip` from its first frame with these settings applied at once.
    void Start(std::shared_ptr<const AudioClip> clip, float gain, float pitch, bool loop);
    void Stop();

    // New targets: the next MixInto glides to them across its block, so changes never click.
    void SetGain(float gain) { targetGain_ = gain; }
    void SetPitch(float pitch) { targetPitch_ = pitch; }
    void SetLoop(bool loop) { loop_ = loop; }

    // Adds `frames` frames to `out` (interleaved, `outChannels` wide, at `outRate` Hz). A mono
    // clip goes to every channel; a stereo clip to the first two.
    void MixInto(float* out, int frames, int outChannels, int outRate);

    bool Active() const { return clip_ != nullptr && !finished_; }
    bool Finished() const { return finished_; }  // a non-looping clip ran off its end
    const AudioClip* Clip() const { return clip_.get(); }
    double Position() const { return position_; }  // in clip frames

    // Frames of a streamed clip read ahead at most.
    static constexpr int kWindowFrames = 2048;

private:
    class Window;

    std::shared_ptr<const AudioClip> clip_;
    std::unique_ptr<Window> window_;  // a streamed clip's frames around the play position
    double position_ = 0.0;
    int64_t lap_ = 0;  // times round a loop, so a stream's frames count on past its end
    float gain_ = 1.0f, targetGain_ = 1.0f;
    float pitch_ = 1.0f, targetPitch_ = 1.0f;
    bool loop_ = false;
    bool finished_ = false;
};

}  // namespace engine
