/*
 * Turns finger movement on a wheel image into a steering value from -1 to 1. A press records where
 * the finger is, each drag adds the change since the last event to wheelAngle, and Update winds
 * the angle back after release. Steer reads wheelAngle, while shownAngle only drives the drawing
 * and may follow the keys or pad.
 */
#include "vehicle/SteeringWheelControl.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/input/PointerEventData.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "vehicle/DriverControls.h"

namespace vehicle {

using engine::math::DeltaAngle;

ENGINE_REFLECT(SteeringWheelControl, engine::Behaviour) {
    r.field("maximumSteeringAngle", &SteeringWheelControl::maximumSteeringAngle)
        .field("releaseSpeed", &SteeringWheelControl::releaseSpeed)
        .field("hubFraction", &SteeringWheelControl::hubFraction)
        .field("pressed", &SteeringWheelControl::pressed)
        .field("wheelAngle", &SteeringWheelControl::wheelAngle)
        .field("shownAngle", &SteeringWheelControl::shownAngle)
        .readOnly();
}

// Only the first enabled wheel found counts. With a maximum of 270, a wheel angle of 135 gives
// 0.5.
float SteeringWheelControl::Steer() {
    for (auto* w : engine::GameObject::FindObjectsOfType<SteeringWheelControl>())
        if (w->enabled()) return std::clamp(w->input(), -1.0f, 1.0f);
    return 0.0f;
}

glm::vec2 SteeringWheelControl::Centre(glm::vec2 fallback) const {
    auto* rt = GetComponent<engine::ui::RectTransform>();
    return rt ? rt->GetWorldRect().center() : fallback;
}

// A 200 by 200 wheel at canvas scale 1.5 and hubFraction 0.3 has a hub of 0.5 * 200 * 1.5 * 0.3 =
// 45 pixels. Zero means there is no hub.
float SteeringWheelControl::HubRadius() const {
    auto* rt = GetComponent<engine::ui::RectTransform>();
    if (!rt) return 0.0f;
    // The unturned size: the screen bounds of a turned wheel are larger than the wheel.
    glm::vec2 size = rt->rect().size();
    float scale = rt->canvas() ? rt->canvas()->scaleFactor() : 1.0f;
    return 0.5f * std::min(size.x, size.y) * scale * hubFraction;
}

float SteeringWheelControl::PointerAngle(glm::vec2 screen) const {
    // Without a RectTransform the point serves as its own centre, so the distance is 0 and the
    // last angle is kept.
    glm::vec2 d = screen - Centre(screen);
    if (glm::dot(d, d) < 1.0f) return lastPointerAngle_;  // on the hub: no direction
    return std::atan2(d.y, d.x) * engine::math::Rad2Deg;
}

void SteeringWheelControl::OnPointerDown(const engine::PointerEventData& e) {
    pressed = true;
    // Storing the starting angle keeps the wheel from jumping when it is grabbed; only later
    // movement turns it.
    lastPointerAngle_ = PointerAngle(e.position);
    lastPointer_ = e.position;
}

void SteeringWheelControl::OnDrag(const engine::PointerEventData& e) {
    float a = PointerAngle(e.position);
    float hub = HubRadius();
    float turn = 0.0f;
    // With a 45 pixel hub, a slide of 9 pixels to the right adds 18 degrees. Outside the hub the
    // shortest difference is used, because atan2 wraps at 180: going from 170 to -170 is 20
    // degrees counter-clockwise, so the turn is -20.
    if (hub > 0.0f && glm::length(e.position - Centre(e.position)) < hub)
        turn = (e.position.x - lastPointer_.x) / hub * 90.0f;  // slid right: turned right
    else
        turn = -DeltaAngle(lastPointerAngle_, a);  // screen angles grow counter-clockwise
    // Movement past full lock is dropped rather than stored, so turning back takes effect at once.
    wheelAngle = std::clamp(wheelAngle + turn, -maximumSteeringAngle, maximumSteeringAngle);
    // Both records are updated in either mode, so crossing the hub's edge causes no jump.
    lastPointerAngle_ = a;
    lastPointer_ = e.position;
}

// The wheel comes back released and straight when it is enabled again.
void SteeringWheelControl::OnDisable() {
    pressed = false;
    wheelAngle = shownAngle = 0.0f;
}

void SteeringWheelControl::Update() {
    // Unscaled time lets the wheel return even while the game is paused. At 540 degrees per
    // second, full lock of 270 takes half a second.
    if (!pressed)
        wheelAngle = engine::math::MoveTowards(wheelAngle, 0.0f,
                                               releaseSpeed * engine::Time::unscaledDeltaTime());
    const float dt = engine::Time::unscaledDeltaTime();
    // The keys and pad are shown only once the released wheel is back at exactly 0, so the two do
    // not pull the drawing in different directions.
    const float want = pressed || wheelAngle != 0.0f
                           ? wheelAngle
                           : DriverControls::KeysAndPad().steer * maximumSteeringAngle;
    shownAngle =
        pressed ? wheelAngle : engine::math::MoveTowards(shownAngle, want, releaseSpeed * dt);
    // Positive z turns a widget counter-clockwise.
    transform()->SetLocalEulerAngles({0.0f, 0.0f, -shownAngle});
}

}  // namespace vehicle
