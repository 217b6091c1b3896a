#pragma once

#include <cstdint>
#include <memory>

namespace engine {

// One playing of a clip that is made as it plays instead of being held whole (the music loops:
// a few kilobytes of notes instead of megabytes of samples). Each playhead opens its own, so two
// sources of one clip keep their own places.
class ClipStream {
public:
    virtual ~ClipStream() = default;
    // Writes the next `frames` frames as 16-bit samples (interleaved when wider than mono). The
    // clip's first frame follows its last, as a looping playhead reads a clip held whole.
    virtual void Read(int16_t* out, int frames) = 0;
};

// What a streamed clip keeps: enough to start a new playing from its first frame.
class ClipStreamSource {
public:
    virtual ~ClipStreamSource() = default;
    virtual std::unique_ptr<ClipStream> Open() const = 0;
};

}  // namespace engine
