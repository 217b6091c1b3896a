#include "engine/core/HeapTrim.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {

bool HeapTrim::Frame(const void* activeScene) {
    if (activeScene != scene_) {
        scene_ = activeScene;
        countdown_ = activeScene ? kFramesAfterLoad : 0;
    }
    return countdown_ > 0 && --countdown_ == 0;
}

void HeapTrim::Trim() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace engine
