#pragma once
#include "engine/render/UiLayer.h"

namespace engine {

// The device's busy spinner (Device::StartSpinner): a ring of dots turning in the middle of
// the screen, drawn over everything while the game waits on something.
class BusySpinner {
public:
    static constexpr int kSortOrder = 30000;  // above every game canvas

    // `seconds` of real time turn the ring; `canvas` is the layer size in pixels.
    static UiLayer Layer(double seconds, glm::vec2 canvas);
};

}  // namespace engine
