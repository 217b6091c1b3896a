#include "engine/core/HeapTrim.h"

// Any C library header defines __GLIBC__ on glibc; without one first, the test below is always
// false and the trim silently does nothing.
#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {

bool HeapTrim::Frame(const void* activeScene) {
    if (activeScene != scene_) {
        scene_ = activeScene;
        shown_ = 0;
    }
    if (!scene_ || shown_ >= kFramesAfterRelease) return false;
    ++shown_;
    return shown_ == kFramesAfterLoad || shown_ == kFramesAfterRelease;
}

void HeapTrim::Trim() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

void HeapTrim::MapLargeBlocks() {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, kLargeBlock);
#endif
}

}  // namespace engine
