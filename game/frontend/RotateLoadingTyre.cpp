/*
 * Spins its object at a steady rate and picks a random hint whenever it is enabled.
 */
#include "game/frontend/RotateLoadingTyre.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"

namespace game {

void RotateLoadingTyre::OnEnable() {
    // With no hints the text stays as it was; the index relies on Range leaving out its upper
    // bound.
    if (auto* t = hint_text.get(); t && !hints.empty())
        t->text = hints[engine::Random::Range(0, static_cast<int>(hints.size()))];
}

void RotateLoadingTyre::Update() {
    transform()->Rotate(glm::vec3(0.0f, 0.0f, 1.0f), engine::Time::deltaTime() * speed);
}

ENGINE_REFLECT(RotateLoadingTyre, engine::Behaviour) {
    r.field("speed", &RotateLoadingTyre::speed)
        .field("hint_text", &RotateLoadingTyre::hint_text)
        .field("hints", &RotateLoadingTyre::hints);
}

}  // namespace game
