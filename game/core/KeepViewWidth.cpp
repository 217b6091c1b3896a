/*
 * Widens a camera's view in narrow windows, refitting it at every update from the values read in
 * Awake, so the correction does not build up.
 */
#include "game/core/KeepViewWidth.h"

#include <algorithm>
#include <cmath>
#include <glm/trigonometric.hpp>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"

namespace game {

void KeepViewWidth::Awake() {
    if (auto* cam = GetComponent<engine::Camera>()) {
        size_ = cam->orthographicSize;
        fov_ = cam->fieldOfView;
    }
}

void KeepViewWidth::Fit() {
    auto* cam = GetComponent<engine::Camera>();
    if (!cam) return;
    // For a 16:9 reference in a 4:3 window squeeze is 1.33, so an orthographic size of 5 becomes
    // 6.67.
    const float squeeze = std::max(1.0f, referenceAspect / std::max(cam->aspect(), 0.05f));
    if (cam->orthographic) {
        cam->orthographicSize = size_ * squeeze;
    } else {
        // Width follows the tangent of the half angle, not the angle: 60 degrees becomes about 75.
        const float half = std::atan(std::tan(glm::radians(fov_ * 0.5f)) * squeeze);
        cam->fieldOfView = std::min(glm::degrees(half * 2.0f), 150.0f);
    }
}

ENGINE_REFLECT(KeepViewWidth, engine::Behaviour) {
    r.field("referenceAspect", &KeepViewWidth::referenceAspect);
}

}  // namespace game
