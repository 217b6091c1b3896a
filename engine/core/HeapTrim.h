#pragma once

namespace engine {

// Hands the heap's free pages back to the system a few frames after a scene is shown: loading
// one leaves megabytes free in the middle of the heap (the parsed scene file, the GL driver's
// compile work, the loading thread's buffers) that the allocator would otherwise keep resident
// for the rest of the run. The few frames let the first draws of the new scene finish first.
// Once more after the renderer has let go of what the previous scene drew (it keeps GPU copies
// nobody draws for 600 frames) and the new scene's first looks have been compiled: that frees
// as much again, which no later scene change would return while the player stays.
class HeapTrim {
public:
    static constexpr int kFramesAfterLoad = 3;
    static constexpr int kFramesAfterRelease = 620;
    // Called once a frame with the scene on screen; true on the frames to trim on (twice per
    // scene shown).
    bool Frame(const void* activeScene);
    // Returns the free pages (glibc's malloc_trim); elsewhere it does nothing.
    static void Trim();
    // Once, first thing: blocks of kLargeBlock bytes and more get mappings of their own, given
    // back the moment they are freed. glibc raises that bound itself each time such a block is
    // freed (up to 32 MiB), after which pictures, render targets and the GL driver's texture
    // storage come from the heap and, freed, stay resident until a trim. Smaller blocks (a
    // frame's vertices and scratch) stay in the heap, whose reuse costs no page faults: a
    // bound of 128 KiB cost the menu a tenth of its frame rate.
    static void MapLargeBlocks();
    static constexpr int kLargeBlock = 1 << 20;

private:
    const void* scene_ = nullptr;
    int shown_ = 0;  // frames the scene has been on screen, counted up to the last trim
};

}  // namespace engine
