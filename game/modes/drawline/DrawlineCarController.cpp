/*
 * Drives a car along the line the player has drawn and throws it off when it hits a hurdle.
 * Pressing the car turns drawing on; letting go turns it off and sets go if there is a line and
 * the level still permits drawing. From then on each Update calls Move, which chases the line's
 * points in order. A crash clears go, which ends the following, and hands the car to physics and a
 * tumbling coroutine.
 */
#include "game/modes/drawline/DrawlineCarController.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <random>

#include "engine/anim/Tween.h"
#include "engine/audio/AudioSource.h"
#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/device/Device.h"
#include "engine/graphics/LineRenderer.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "game/modes/drawline/DrawlineDestinationDone.h"
#include "game/modes/drawline/DrawlineParking.h"
#include "game/modes/drawline/DrawlineSound.h"

namespace game {

using engine::Time;

void DrawlineCarController::Start() {
    drawlineParking = engine::GameObject::FindObjectOfType<DrawlineParking>();
    rigidbody = GetComponent<engine::Rigidbody>();
    StartPulse();
}

void DrawlineCarController::StartPulse() {
    engine::TweenOptions o;
    o.ease = engine::EaseType::EaseInOutBack;
    // The ping-pong loop carries the scale to shakeVal and back again, over and over.
    o.loop = engine::LoopType::PingPong;
    engine::Tween::ScaleTo(gameObject(), shakeVal, shakeTime, o);
}

DrawlineDestinationDone* DrawlineCarController::Destination() {
    // The zone belongs to the level, which the level controller switches on after the car
    // is set up: look again until it is found.
    if (!drawlineDestination)
        drawlineDestination = engine::GameObject::FindObjectOfType<DrawlineDestinationDone>();
    return drawlineDestination.get();
}

void DrawlineCarController::OnPointerDown(const engine::PointerEventData&) {
    DrawlineParking::drawNow = true;
}

void DrawlineCarController::OnPointerUp(const engine::PointerEventData&) {
    DrawlineParking::drawNow = false;
    auto* level = drawlineParking.get();
    auto* l = line.get();
    // canDraw is read at the moment of release, so a stroke the level no longer allows does not
    // start the car.
    if (level && l && l->positionCount() >= 1 && level->canDraw) go = true;
}

void DrawlineCarController::Update() {
    if (go) Move();
}

void DrawlineCarController::Move() {
    auto* l = line.get();
    if (!l || l->positionCount() == 0) return;
    int last = l->positionCount() - 1;
    auto* dest = Destination();
    // distanceDiff still holds the gap measured on the previous call. Once it is under 1 the car
    // turns to the next point, at most one per frame, so it rounds corners without touching every
    // point.
    if (distanceDiff < 1.0f && currenctPos < last) {
        ++currenctPos;
    } else if (currenctPos == last && dest && dest->isLevelCleared) {
        if (auto* level = drawlineParking.get())
            if (auto* marker = level->levelRestarter.get()) marker->gameObject()->SetActive(false);
    }
    currenctPos = std::clamp(currenctPos, 0, last);  // the line may have been cut short
    engine::Transform* t = transform();
    glm::vec3 target = l->GetPosition(currenctPos);
    glm::vec3 pos = t->position();
    distanceDiff = glm::distance(pos, target);
    // Covers a share of the remaining gap: speed 5 at 0.02 s moves a tenth of the way. The clamp
    // stops a long frame from overshooting the target.
    t->SetPosition(pos + (target - pos) * std::clamp(speed * Time::deltaTime(), 0.0f, 1.0f));
    if (isFollow) t->LookAt(target);
}

void DrawlineCarController::ShowRestartMarker() {
    if (auto* level = drawlineParking.get())
        if (auto* marker = level->levelRestarter.get()) marker->gameObject()->SetActive(true);
}

void DrawlineCarController::OnCollisionEnter(const engine::Collision& c) {
    // Only the first hurdle contact counts; later ones would restart the throw, the effects and
    // the tumble.
    if (hurdled || !c.gameObject || !c.gameObject->CompareTag(kHurdleTag)) return;
    go = false;
    ShowRestartMarker();
    // The car's own position stands in when the collision carries no contact point.
    glm::vec3 p = c.contactCount() > 0 ? c.GetContact(0).point : transform()->position();
    if (auto* body = rigidbody.get()) {
        body->SetConstraints(engine::RigidbodyConstraints::None);
        // It drives weightless along the line; knocked off it, it falls back to the ground.
        body->useGravity = true;
        // Away from the hurdle, across the ground, with a little lift.
        glm::vec3 away = transform()->position() - p;
        away.y = 0.0f;
        // If the contact lies straight above or below the car, nothing is left after flattening
        // and normalize would divide by zero, so the car is thrown backwards instead.
        if (glm::length(away) < 1e-4f) away = -transform()->forward();
        away = glm::normalize(away);
        // collisionForce acts as a speed, replacing the old velocity: 10 gives 10 across the
        // ground and 3 upwards.
        body->SetVelocity(away * collisionForce + glm::vec3(0.0f, collisionForce * 0.3f, 0.0f));
    }
    if (auto* fx = hitEffect.get()) {
        // The quaternion takes w first, so this is no rotation. The copy is switched on explicitly
        // in case its template is inactive, and removed after two seconds.
        engine::GameObject* spawned = engine::Instantiate(fx, p, glm::quat(1, 0, 0, 0));
        spawned->SetActive(true);
        engine::Destroy(spawned, 2.0f);
    }
    if (auto* cam = engine::Camera::main())
        engine::Tween::ShakePosition(cam->gameObject(), glm::vec3(0.1f), 0.2f);
    engine::Device::Vibrate(vibrationTime);
    hurdled = true;
    PlayOnce(GetComponent<engine::AudioSource>(), carHit);
    StartRoutine(CarHurdledRoutine());
}

engine::Routine DrawlineCarController::CarHurdledRoutine() {
    float r = static_cast<float>(engine::Random::Range(120, 180));
    // timer is a member and is not reset here, so the tumble adds up to about one second in total,
    // even if the routine is started again.
    while (timer < 1.0f) {
        float dt = Time::deltaTime();
        timer += dt;
        float c = std::clamp(rotationSpeed * dt, 0.0f, 1.0f);
        glm::vec3 e = transform()->eulerAngles();
        // Each pass closes a share c of the gap to r on x and -r on z, leaving y alone. From 0
        // with r at 150 and c at 0.1, the first pass gives 15 and -15.
        transform()->SetEulerAngles({e.x + (r - e.x) * c, e.y, e.z + (-r - e.z) * c});
        co_await engine::WaitForSeconds{0.001};
    }
}

ENGINE_REFLECT(DrawlineCarController, engine::Behaviour) {
    r.field("speed", &DrawlineCarController::speed)
        .field("isFollow", &DrawlineCarController::isFollow)
        .field("line", &DrawlineCarController::line)
        .field("shakeVal", &DrawlineCarController::shakeVal)
        .field("shakeTime", &DrawlineCarController::shakeTime)
        .field("collisionForce", &DrawlineCarController::collisionForce)
        .field("rotationSpeed", &DrawlineCarController::rotationSpeed)
        .field("hitEffect", &DrawlineCarController::hitEffect)
        .field("carHit", &DrawlineCarController::carHit)
        .field("vibrationTime", &DrawlineCarController::vibrationTime)
        .field("go", &DrawlineCarController::go)
        .field("currenctPos", &DrawlineCarController::currenctPos)
        .field("distanceDiff", &DrawlineCarController::distanceDiff)
        .field("timer", &DrawlineCarController::timer)
        .field("rigidbody", &DrawlineCarController::rigidbody)
        .field("drawlineParking", &DrawlineCarController::drawlineParking)
        .field("drawlineDestination", &DrawlineCarController::drawlineDestination);
    r.staticField("hurdled", &DrawlineCarController::hurdled);
    r.op("CarHurdledRoutine", &DrawlineCarController::CarHurdledRoutine)
        .op("StartPulse", &DrawlineCarController::StartPulse);
}

}  // namespace game
