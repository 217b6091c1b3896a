#pragma once
#include <glm/vec2.hpp>
#include <memory>
#include <string>

#include "engine/backend/gl/GlContext.h"
#include "engine/backend/scene/SceneView.h"
#include "engine/render/Image.h"

namespace engine {

// The game drawn with no window (software GL through EGL, or a hidden SDL window): what CI,
// the console's `screenshot` and the demo use. The output is the window the player would
// see: a portrait scene sits in a portrait frame with black bars beside it.
class OffscreenView {
public:
    // Null with `error` when no offscreen GL context can be made here.
    static std::unique_ptr<OffscreenView> Create(glm::ivec2 outputSize, std::string* error);

    // Lays the device screen out for the output (call before a frame's update).
    void PrepareScreen();
    // Draws the loaded scenes and reads the picture back.
    Image Capture(double realSeconds = 0.0);
    // GL errors raised by the last capture.
    int glErrors() const { return glErrors_; }
    glm::ivec2 outputSize() const { return output_; }
    GlContext& context() { return *context_; }
    SceneView& view() { return view_; }
    // The frame inside the output for the current orientation.
    glm::ivec4 Frame() const;

private:
    OffscreenView() = default;
    std::unique_ptr<GlContext> context_;
    SceneView view_;
    glm::ivec2 output_{1280, 720};
    int glErrors_ = 0;
};

}  // namespace engine
