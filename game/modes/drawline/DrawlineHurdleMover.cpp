/*
 * Derives a hurdle's place from the total time elapsed instead of adding small moves, so rounding
 * cannot make it drift away from its path. Start records the origin that PositionAt measures from.
 */
#include "game/modes/drawline/DrawlineHurdleMover.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"

namespace game {

void DrawlineHurdleMover::Start() { start_ = transform()->position(); }

glm::vec3 DrawlineHurdleMover::PositionAt(double seconds) const {
    // Also keeps a zero period out of the division below.
    if (period <= 0.0f) return start_;
    double phase = std::fmod(seconds, static_cast<double>(period)) / period;
    // k goes from 0 to 1 and back. With a period of 4, 1 s gives phase 0.25 and k 0.5, and 2 s
    // gives k 1.
    float k = static_cast<float>(0.5 - 0.5 * std::cos(phase * 2.0 * 3.14159265358979));
    return start_ + travel * k;
}

void DrawlineHurdleMover::FixedUpdate() {
    elapsed_ += engine::Time::fixedDeltaTime();
    glm::vec3 p = PositionAt(elapsed_);
    // A kinematic body sweeps to its pose and pushes; without one the transform is moved.
    if (auto* body = GetComponent<engine::Rigidbody>(); body && body->isKinematic())
        body->MovePosition(p);
    else
        transform()->SetPosition(p);
}

ENGINE_REFLECT(DrawlineHurdleMover, engine::Behaviour) {
    r.field("travel", &DrawlineHurdleMover::travel).field("period", &DrawlineHurdleMover::period);
}

}  // namespace game
