#include "vehicle/WorldBounds.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "vehicle/CarController.h"

namespace vehicle {

ENGINE_REFLECT(WorldBounds, engine::Behaviour) {
    r.field("fallDepth", &WorldBounds::fallDepth)
        .field("sampleEvery", &WorldBounds::sampleEvery)
        .field("putBack", &WorldBounds::putBack)
        .field("safePosition", &WorldBounds::safePosition);
}

namespace {
// Facing the way the car faced, but level: it is put back on its wheels.
glm::quat Level(const glm::quat& q) {
    glm::vec3 f = q * glm::vec3(0.0f, 0.0f, 1.0f);
    f.y = 0.0f;
    if (glm::length(f) < 1e-3f) f = {0.0f, 0.0f, 1.0f};
    return engine::math::LookRotation(glm::normalize(f));
}
}  // namespace

void WorldBounds::Start() {
    safePosition = latestPosition_ = transform()->position();
    safeRotation_ = latestRotation_ = Level(transform()->rotation());
}

void WorldBounds::FixedUpdate() {
    auto* car = GetComponent<CarController>();
    if (!car) return;
    // A car that game code carries (a lift, a car carrier) goes where it is put.
    auto* rb = GetComponent<engine::Rigidbody>();
    if (!rb || rb->isKinematic()) {
        sinceSample_ = 0.0f;
        safePosition = latestPosition_ = transform()->position();
        safeRotation_ = latestRotation_ = Level(transform()->rotation());
        return;
    }
    const glm::vec3 p = transform()->position();
    const bool lost = !std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z) ||
                      p.y < safePosition.y - fallDepth;
    if (lost) {
        ++putBack;
        engine::Log::Info("vehicle", gameObject()->name + " left the world; put back");
        car->Reset(safePosition, safeRotation_);
        latestPosition_ = safePosition, latestRotation_ = safeRotation_;
        sinceSample_ = 0.0f;
        return;
    }
    sinceSample_ += engine::Time::fixedDeltaTime();
    const bool onWheels = !car->wheels().empty() &&
                          car->groundedWheels() == static_cast<int>(car->wheels().size()) &&
                          transform()->up().y > 0.8f;
    if (sinceSample_ >= sampleEvery && onWheels) {
        // The older sample becomes the safe place: the newest may be right at the brink.
        safePosition = latestPosition_, safeRotation_ = latestRotation_;
        latestPosition_ = p, latestRotation_ = Level(transform()->rotation());
        sinceSample_ = 0.0f;
    }
}

}  // namespace vehicle
