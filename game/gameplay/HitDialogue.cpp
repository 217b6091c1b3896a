/*
 * Shows one random picture and plays its life as a single routine: grow, rise, wait, destroy.
 * Meanwhile FixedUpdate keeps turning the object to the car found in Start, independently of the
 * routine.
 */
#include "game/gameplay/HitDialogue.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"

namespace game {

void HitDialogue::Start() {
    if (engine::GameObject* p = engine::GameObject::FindWithTag("Player")) car = p->transform();
    if (!dialoguesObj.empty()) {
        // pick is used directly as an index, so this relies on Range leaving out its upper bound.
        int pick = engine::Random::Range(0, static_cast<int>(dialoguesObj.size()));
        for (size_t i = 0; i < dialoguesObj.size(); ++i)
            if (auto* d = dialoguesObj[i].get()) d->SetActive(static_cast<int>(i) == pick);
        sprite = dialoguesObj[pick];
    }
    StartRoutine(Show());
}

engine::Routine HitDialogue::Show() {
    transform()->SetLocalScale(glm::vec3(0.01f));
    engine::TweenOptions bounce;
    bounce.ease = engine::EaseType::EaseOutBounce;
    engine::Tween::ScaleTo(gameObject(), glm::vec3(1.0f), scaleUpTime, bounce);
    // Longer than the default 0.4 s bounce, so the rise begins after the picture has settled.
    co_await engine::WaitForSeconds{1.1};
    // The frame time is read once, here, and fixes the length of the rise: 30 times 1/60 s is half
    // a second.
    engine::Tween::MoveBy(gameObject(), glm::vec3(0.0f, 1.0f, 0.0f),
                          moveTime * engine::Time::deltaTime());
    co_await engine::WaitForSeconds{5.0};
    engine::Destroy(gameObject());
}

void HitDialogue::FixedUpdate() {
    engine::Transform* c = car.get();
    if (!c) return;
    glm::vec3 d = c->position() - transform()->position();
    // With the car straight above or below there is no heading to compute, so the last one stays.
    if (d.x * d.x + d.z * d.z < 1e-6f) return;
    // Only x and z enter, which keeps the picture upright: a car towards +x gives a yaw of 90
    // degrees.
    transform()->SetRotation(glm::angleAxis(std::atan2(d.x, d.z), glm::vec3(0, 1, 0)));
}

ENGINE_REFLECT(HitDialogue, engine::Behaviour) {
    r.field("scaleUpTime", &HitDialogue::scaleUpTime)
        .field("moveTime", &HitDialogue::moveTime)
        .field("dialoguesObj", &HitDialogue::dialoguesObj)
        .field("sprite", &HitDialogue::sprite)
        .field("car", &HitDialogue::car);
}

}  // namespace game
