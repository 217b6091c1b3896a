#pragma once
#include "engine/render/RenderList.h"

namespace engine {

// Process-wide sky, ambient light and fog, read by the renderer each frame.
class RenderSettings {
public:
    static Environment& environment() { return env_; }
    static void Reset() { env_ = Environment(); }

private:
    static inline Environment env_;
};

}  // namespace engine
