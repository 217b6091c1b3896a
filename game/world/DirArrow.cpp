/*
 * Turns the object toward `_target` by a fraction of the remaining angle each fixed step, and
 * keeps a single live instance through the static `instance`.
 */
#include "game/world/DirArrow.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"

namespace game {

void DirArrow::Awake() {
    if (!instance)
        instance = this;
    else if (instance.get() != this)
        engine::Destroy(gameObject());
}

void DirArrow::FixedUpdate() {
    engine::Transform* target = _target.get();
    if (!target) return;
    glm::vec3 d = target->position() - transform()->position();
    // Too short to normalise, so the last rotation stays.
    if (glm::length(d) < 1e-4f) return;
    d = glm::normalize(d);
    float yaw = std::atan2(d.x, d.z);
    float pitch = -std::asin(std::clamp(d.y, -1.0f, 1.0f));
    glm::quat look =
        glm::angleAxis(yaw, glm::vec3(0, 1, 0)) * glm::angleAxis(pitch, glm::vec3(1, 0, 0));
    // With speed 4 and a 0.02 s step t is 0.08; the clamp at 1 stops slerp overshooting.
    float t = std::clamp(speed * engine::Time::fixedDeltaTime(), 0.0f, 1.0f);
    transform()->SetRotation(glm::slerp(transform()->rotation(), look, t));
}

ENGINE_REFLECT(DirArrow, engine::Behaviour) {
    r.field("_target", &DirArrow::_target).field("speed", &DirArrow::speed);
    r.staticField("instance", &DirArrow::instance);
}

}  // namespace game
