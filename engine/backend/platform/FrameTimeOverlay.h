#pragma once
#include <deque>
#include <string>

#include "engine/render/UiLayer.h"

namespace engine {

// F3: frame time and frame rate in a corner, with a strip of the last frames' times so a
// hitch shows as a spike. Drawn with the game's own UI text, above every canvas.
class FrameTimeOverlay {
public:
    static constexpr int kHistory = 120;
    static constexpr int kSortOrder = 31000;

    // Real seconds the last frame took, whether or not the overlay is shown.
    void Record(double seconds);
    double averageMs() const;
    double worstMs() const;
    // "16.7 ms  60 fps  (worst 21.0 ms)".
    std::string Summary() const;
    // `canvas` in pixels; `detail` is a second line (renderer, draw calls).
    UiLayer Layer(glm::vec2 canvas, const std::string& detail) const;

private:
    std::deque<double> ms_;
};

}  // namespace engine
