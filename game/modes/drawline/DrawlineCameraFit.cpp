/*
 * Sets the camera's half height to the larger of size and halfWidth / aspect: with the defaults,
 * 9:16 gives 16 and an aspect of 0.5 gives 18.
 */
#include "game/modes/drawline/DrawlineCameraFit.h"

#include <algorithm>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"

namespace game {

void DrawlineCameraFit::Fit() {
    auto* cam = GetComponent<engine::Camera>();
    if (!cam) return;
    // The floor prevents a division by zero.
    const float aspect = std::max(cam->aspect(), 0.05f);
    cam->orthographicSize = std::max(size, halfWidth / aspect);
}

ENGINE_REFLECT(DrawlineCameraFit, engine::Behaviour) {
    r.field("size", &DrawlineCameraFit::size).field("halfWidth", &DrawlineCameraFit::halfWidth);
}

}  // namespace game
