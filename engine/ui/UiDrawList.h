#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/render/UiLayer.h"

namespace engine::ui {

// Turns the active canvases into the renderer's UI layers: one per canvas, in sorting
// order, elements back to front in canvas pixels (origin top-left, y down).
class UiDrawList {
public:
    static std::vector<engine::UiLayer> Build();
    // Maps a raw image's texture name to a camera render target (> 0), else 0; the render
    // bridge sets it so raw images can show what a camera sees.
    static std::function<int(const std::string&)>& renderTargetLookup();
};

}  // namespace engine::ui
