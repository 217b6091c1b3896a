#pragma once
#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Codec.h"

namespace engine::ui {

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };

// The root of a widget tree: a reference resolution (landscape 1920x1080, portrait 1080x1920)
// scaled to the real screen, blending between matching its width and its height.
class Canvas : public Behaviour {
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;
    // 0 matches the screen width, 1 its height; between them the scale blends logarithmically
    // so a screen twice as wide and half as tall keeps the same size at 0.5.
    float matchWidthOrHeight = 0.5f;
    // Instead of matching, grow the canvas so the whole reference frame always fits the
    // screen: a menu laid out for 1920x1080 is never cut off in a narrow or tall window.
    bool expand = false;
    Ref<GameObject> worldCamera;  // render mode camera: the camera that draws it (else overlay)

    glm::vec2 referenceResolution() const;
    float scaleFactor() const;
    // The canvas size in canvas units (reference pixels stretched to the screen's shape).
    glm::vec2 size() const;
    // Canvas units to screen pixels (both origin bottom-left, y up).
    glm::mat3 CanvasToScreen() const;
    glm::vec2 ScreenToCanvas(glm::vec2 screen) const { return screen / scaleFactor(); }
};

}  // namespace engine::ui

ENGINE_ENUM(engine::ui::RenderMode,
            {"ScreenSpaceOverlay", engine::ui::RenderMode::ScreenSpaceOverlay},
            {"Overlay", engine::ui::RenderMode::ScreenSpaceOverlay},
            {"ScreenSpaceCamera", engine::ui::RenderMode::ScreenSpaceCamera},
            {"Camera", engine::ui::RenderMode::ScreenSpaceCamera})
