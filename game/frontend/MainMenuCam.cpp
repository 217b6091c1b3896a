/*
 * Turns its own transform each frame by speed times frame time, so the pace is independent of
 * frame rate: 5 gives a full turn in 72 seconds.
 */
#include "game/frontend/MainMenuCam.h"

#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace game {

void MainMenuCam::Update() {
    transform()->Rotate(glm::vec3(0.0f, 1.0f, 0.0f), engine::Time::deltaTime() * rotationSpeed,
                        engine::Space::World);
}

ENGINE_REFLECT(MainMenuCam, engine::Behaviour) {
    r.field("rotationSpeed", &MainMenuCam::rotationSpeed).field("target", &MainMenuCam::target);
}

}  // namespace game
