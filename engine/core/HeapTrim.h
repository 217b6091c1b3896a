#pragma once

namespace engine {

// Hands the heap's free pages back to the system a few frames after a scene is shown: loading
// one leaves megabytes free in the middle of the heap (the parsed scene file, the GL driver's
// compile work, the loading thread's buffers) that the allocator would otherwise keep resident
// for the rest of the run. The few frames let the first draws of the new scene finish first.
class HeapTrim {
public:
    static constexpr int kFramesAfterLoad = 3;
    // Called once a frame with the scene on screen; true on the frame to trim on (once per
    // scene shown).
    bool Frame(const void* activeScene);
    // Returns the free pages (glibc's malloc_trim); elsewhere it does nothing.
    static void Trim();

private:
    const void* scene_ = nullptr;
    int countdown_ = 0;
};

}  // namespace engine
