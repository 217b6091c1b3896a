#include "vehicle/SteeringWheelControl.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/input/PointerEventData.h"
#include "engine/ui/RectTransform.h"

namespace vehicle {

using engine::math::DeltaAngle;

ENGINE_REFLECT(SteeringWheelControl, engine::Behaviour) {
    r.field("maximumSteeringAngle", &SteeringWheelControl::maximumSteeringAngle)
        .field("releaseSpeed", &SteeringWheelControl::releaseSpeed)
        .field("pressed", &SteeringWheelControl::pressed)
        .field("wheelAngle", &SteeringWheelControl::wheelAngle);
}

float SteeringWheelControl::Steer() {
    for (auto* w : engine::GameObject::FindObjectsOfType<SteeringWheelControl>())
        if (w->enabled()) return std::clamp(w->input(), -1.0f, 1.0f);
    return 0.0f;
}

float SteeringWheelControl::PointerAngle(glm::vec2 screen) const {
    glm::vec2 centre = screen;
    if (auto* rt = GetComponent<engine::ui::RectTransform>()) centre = rt->GetWorldRect().center();
    glm::vec2 d = screen - centre;
    if (glm::dot(d, d) < 1.0f) return lastPointerAngle_;  // on the hub: no direction
    return std::atan2(d.y, d.x) * engine::math::Rad2Deg;
}

void SteeringWheelControl::OnPointerDown(const engine::PointerEventData& e) {
    pressed = true;
    lastPointerAngle_ = PointerAngle(e.position);
}

void SteeringWheelControl::OnDrag(const engine::PointerEventData& e) {
    float a = PointerAngle(e.position);
    // Screen angles grow counter-clockwise; the wheel counts clockwise as positive.
    wheelAngle = std::clamp(wheelAngle - DeltaAngle(lastPointerAngle_, a), -maximumSteeringAngle,
                            maximumSteeringAngle);
    lastPointerAngle_ = a;
}

void SteeringWheelControl::OnDisable() {
    pressed = false;
    wheelAngle = 0.0f;
}

void SteeringWheelControl::Update() {
    if (!pressed)
        wheelAngle = engine::math::MoveTowards(wheelAngle, 0.0f,
                                               releaseSpeed * engine::Time::unscaledDeltaTime());
    // Positive z turns a widget counter-clockwise.
    transform()->SetLocalEulerAngles({0.0f, 0.0f, -wheelAngle});
}

}  // namespace vehicle
