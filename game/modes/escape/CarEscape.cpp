/*
 * Turns a press and a swipe into a drive along the car's lane and ends that drive at the first
 * contact. A press sets go, Swipe calls Drive to pick a direction, Update then pushes the
 * rigidbody each frame, and Impact clears all three flags and backs the car off. Outside a drive
 * the body is left kinematic by Impact, and Update makes it dynamic again only while driving. The
 * player's car also lights its headlights when its way out is clear and pulses after a spell
 * without touches, using a timer shared by all cars.
 */
#include "game/modes/escape/CarEscape.h"

#include <algorithm>

#include "engine/anim/PathFollower.h"
#include "engine/anim/Tween.h"
#include "engine/audio/AudioSource.h"
#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/modes/escape/CarEscapeLevelAnimator.h"
#include "game/modes/escape/EscapeMoveHistory.h"
#include "game/modes/escape/EscapeSfx.h"

namespace game {

using engine::Input;
using engine::TouchPhase;

namespace {
// The comparison is exact: only a component of +1 counts, so a lane given as -1 or as a slant is
// neither axis, and Drive refuses it.
bool AlongX(const glm::vec3& d) { return d.x == 1.0f; }
bool AlongZ(const glm::vec3& d) { return d.z == 1.0f; }
}  // namespace

void CarEscape::Awake() {
    if (!car.get()) car = gameObject();
    // If the root has no rigidbody, the reference set in the scene stays in place.
    if (auto* rb = car->GetComponent<engine::Rigidbody>()) carRigidbody = rb;
}

bool CarEscape::isPlayer() const { return car.get() && car->tag == "Player"; }

bool CarEscape::parked() const {
    if (driving()) return false;
    // An enabled PathFollower means the exit path is moving the car, so it is not parked even
    // though neither drive flag may be set.
    auto* f = car.get() ? car->GetComponent<engine::PathFollower>() : nullptr;
    return !(f && f->enabled());
}

void CarEscape::OnPointerDown(const engine::PointerEventData&) { go = true; }

void CarEscape::Update() {
    WayOutHint();
    // Driving: the velocity is set again every frame, so nothing but an impact slows the car.
    // A car merely armed stays as solid as a parked one, so a car driven into it cannot shove
    // it off its cells; the contact still disarms it.
    if (go && driving()) {
        if (auto* rb = carRigidbody.get()) {
            rb->SetKinematic(false);
            // Forward is tested first, here and in Impact, so it wins if both flags are set.
            if (goUp)
                rb->SetVelocity(dirVector * speed);
            else if (goDown)
                rb->SetVelocity(-dirVector * speed);
        }
    }
    // Touches are read only while this car is armed, so a swipe leaves the other, unarmed cars
    // where they are.
    if (go && Input::touchCount() > 0) Swipe();
    IdleHint(engine::Time::deltaTime());
}

void CarEscape::WayOutHint() {
    if (!CarEscapeLevelAnimator::throwRay || !isPlayer() || headLights.empty()) return;
    auto* first = headLights.front().get();
    // The first headlight doubles as the "already lit" mark: once it is on, no more rays are cast.
    if (!first || first->activeSelf()) return;
    glm::vec3 from = car->transform()->position() + glm::vec3(0.0f, raycastPos, 0.0f);
    // The ray starts inside the car itself: the first thing past the car decides.
    for (const auto& hit : engine::Physics::RaycastAll(from, {1.0f, 0.0f, 0.0f}, kWayOutRay)) {
        engine::GameObject* go = hit.collider ? hit.collider->gameObject() : nullptr;
        if (!go || go == car.get() || go->transform()->IsChildOf(car->transform())) continue;
        if (go->name == "Path Enabler")
            for (auto& h : headLights)
                if (auto* l = h.get()) l->SetActive(true);
        break;
    }
}

void CarEscape::Swipe() {
    waitTimer = 0.0f;
    const engine::Touch t = Input::GetTouch(0);
    switch (t.phase) {
        case TouchPhase::Began:
            startTouchPos = t.position;
            break;
        case TouchPhase::Moved: {
            currentTouchPos = t.position;
            // One touch drives the car once; later movement of the same finger only updates
            // currentTouchPos.
            if (stopTouch) break;
            float dx = t.position.x - startTouchPos.x, dy = t.position.y - startTouchPos.y;
            // Across first, so a diagonal counts as a sideways swipe.
            if (dx < -swipeRange)
                stopTouch = true, Drive(false);
            else if (dx > swipeRange)
                stopTouch = true, Drive(true);
            else if (dy > swipeRange)
                stopTouch = true, Drive(true);
            else if (dy < -swipeRange)
                stopTouch = true, Drive(false);
            break;
        }
        case TouchPhase::Ended:
        case TouchPhase::Canceled:
            stopTouch = false;
            endTouchPos = t.position;
            break;
        default:
            break;
    }
}

void CarEscape::Drive(bool forward) {
    // A car whose lane is neither axis never starts.
    if (!AlongX(dirVector) && !AlongZ(dirVector)) return;
    // This must come before the flags are set, because parked() is false as soon as one is. A
    // further swipe in mid-drive therefore records no second move.
    if (parked()) EscapeMoveHistory::Record(this);
    if (forward)
        goUp = true;
    else
        goDown = true;
}

void CarEscape::IdleHint(float dt) {
    // The timer is shared, so only the player's car may advance it; if every car added dt, the ten
    // seconds would run out sooner the more cars there are.
    if (!isPlayer()) return;
    if (waitTimer < kIdleHintSeconds) {
        waitTimer += dt;
        return;
    }
    waitTimer = 0.0f;
    // The visible body pulses, so the collider never grows into the neighbours.
    engine::GameObject* body = target.get() ? target.get() : car.get();
    engine::Tween::PunchScale(body, glm::vec3(1.0f), 1.0f);
}

void CarEscape::OnCollisionEnter(const engine::Collision& c) { Impact(c); }
void CarEscape::OnCollisionStay(const engine::Collision& c) { Impact(c); }

void CarEscape::Impact(const engine::Collision& c) {
    // Enter and Stay both land here. Clearing go below makes the first report of a contact the
    // only one acted on, so the car is not moved back again on each physics step.
    if (!go) return;
    auto* root = car.get();
    if (goUp || goDown) {
        int axis = AlongX(dirVector) ? 0 : AlongZ(dirVector) ? 2 : -1;
        if (axis >= 0) {
            // One metre back from where the two bodies meet: the overlap the step left is
            // taken back too, so the car ends where its front stood a metre short.
            float overlap = 0.0f;
            auto* mine = c.contactCount() ? c.GetContact(0).thisCollider : nullptr;
            if (mine && c.collider) {
                auto a = mine->bounds(), b = c.collider->bounds();
                // Driving forward along x with the front at 5.2 and the obstacle starting at 5.0,
                // the overlap is 0.2; the car moves back 1.2 and its front ends at 4.0, one metre
                // short.
                overlap = goUp ? a.max[axis] - b.min[axis] : b.max[axis] - a.min[axis];
                // The clamp keeps the whole move between 0.5 and 2 metres, whatever the bounds
                // say.
                overlap = std::clamp(overlap, -0.5f, 1.0f);
            }
            glm::vec3 p = root->transform()->position();
            p[axis] += (goUp ? -1.0f : 1.0f) * (1.0f + overlap);
            root->transform()->SetPosition(p);
        }
    }
    if (auto* rb = carRigidbody.get()) {
        rb->SetKinematic(true);
        rb->SetVelocity(glm::vec3(0.0f));
    }
    go = goUp = goDown = false;
    if (auto* t = target.get()) engine::Tween::PunchRotation(t, shakeRotation, 1.0f);
    PlayEscapeSfx(root->GetComponent<engine::AudioSource>(), hitSfx);
    if (auto* fx = collisionEffect.get()) {
        // Without a contact point the effect appears at the car's root, which has already been
        // moved back by now.
        glm::vec3 at = c.contactCount() ? c.GetContact(0).point : root->transform()->position();
        engine::GameObject* copy = engine::Instantiate(fx, at + glm::vec3(0.0f, 0.5f, 0.0f),
                                                       glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        if (copy) {
            copy->SetActive(true);
            engine::Destroy(copy, 2.0f);
        }
    }
}

ENGINE_REFLECT(CarEscape, engine::Behaviour) {
    r.field("car", &CarEscape::car)
        .field("carRigidbody", &CarEscape::carRigidbody)
        .field("dirVector", &CarEscape::dirVector)
        .field("speed", &CarEscape::speed)
        .field("swipeRange", &CarEscape::swipeRange)
        .field("tapRange", &CarEscape::tapRange)
        .field("go", &CarEscape::go)
        .field("goUp", &CarEscape::goUp)
        .field("goDown", &CarEscape::goDown)
        .field("stopTouch", &CarEscape::stopTouch)
        .field("startTouchPos", &CarEscape::startTouchPos)
        .field("currentTouchPos", &CarEscape::currentTouchPos)
        .field("endTouchPos", &CarEscape::endTouchPos)
        .field("mainCamera", &CarEscape::mainCamera)
        .field("target", &CarEscape::target)
        .field("shakeRotation", &CarEscape::shakeRotation)
        .field("hitSfx", &CarEscape::hitSfx)
        .field("collisionEffect", &CarEscape::collisionEffect)
        .field("headLights", &CarEscape::headLights)
        .field("raycastPos", &CarEscape::raycastPos);
    r.staticField("waitTimer", &CarEscape::waitTimer);
    r.op("Arm", &CarEscape::Arm);
}

}  // namespace game
