/*
 * Turns the player's first touch of an obstacle into a remark, a chain of effects and one loss of
 * damage. OnCollisionEnter filters the touch, starts HittedRoutine and spawns the remark;
 * HittedRoutine sets the flag that blocks later touches, plays its effects between fixed waits and
 * then charges the UI manager. The colour blink runs as a routine of its own beside the charge.
 */
#include "game/world/CollisionDetectionUpdate.h"

#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "game/gameplay/UiManager.h"

namespace game {

namespace {
// The touching collider may sit on an untagged child of the car, so the object that owns the
// rigidbody is tested as well.
bool IsPlayer(const engine::Collision& c) {
    if (c.gameObject && c.gameObject->CompareTag("Player")) return true;
    return c.rigidbody && c.rigidbody->gameObject()->CompareTag("Player");
}
}  // namespace

void CollisionDetectionUpdate::OnCollisionEnter(const engine::Collision& collision) {
    if (hitted || !IsPlayer(collision)) return;
    StartRoutine(HittedRoutine());
    // A collision without contact points puts the remark at the obstacle's own position.
    glm::vec3 at =
        collision.contacts.empty() ? transform()->position() : collision.contacts[0].point;
    if (UiManager* ui = UiManager::instance.get())
        if (engine::GameObject* tmpl = ui->hitDialogue.get()) {
            engine::GameObject* remark =
                engine::Instantiate(tmpl, at + glm::vec3(0.0f, 0.5f, 0.0f), glm::quat(1, 0, 0, 0));
            // Activating the copy lets the template itself stay inactive in the scene.
            remark->SetActive(true);
        }
}

engine::Routine CollisionDetectionUpdate::HittedRoutine() {
    // Real-time waits: the bar goes at the same moment whatever the time scale does.
    hitted = true;
    if (isScaleUp) {
        engine::TweenOptions o;
        o.ease = engine::EaseType::EaseInCirc;
        engine::Tween::ScaleTo(gameObject(), transform()->localScale() + glm::vec3(sizeIncrement),
                               scaleUpTime, o);
    }
    // This wait stands outside the isScaleUp test, so the charge keeps its timing without the
    // effects: 0.25 + 0.2 + 0.4 gives 0.85 seconds with the default values.
    co_await engine::WaitForSecondsRealtime{scaleUpTime + 0.2};
    if (isScaleUp) {
        glm::quat q = transform()->rotation();
        engine::Tween::ShakeRotation(gameObject(), glm::vec3(5.0f + q.x, 0.0f, 0.0f), shakeTime);
    }
    co_await engine::WaitForSecondsRealtime{shakeTime};
    // Started, not awaited: waiting for the blink would hold the damage back by 4.5 seconds.
    if (isScaleUp) StartRoutine(ColorChanger());
    if (UiManager* ui = UiManager::instance.get()) ui->TakeDamage();
    co_await engine::WaitForNextFrame{};
}

engine::Routine CollisionDetectionUpdate::ColorChanger() {
    auto* mr = GetComponent<engine::MeshRenderer>();
    if (!mr) co_return;
    const engine::Color red(1.0f, 0.0f, 0.0f, 1.0f), white(1.0f, 1.0f, 1.0f, 1.0f);
    double t0 = engine::Time::time();
    while (engine::Time::time() < t0 + 4.5) {
        // A renderer with no colour set counts as not red, so its blink begins with red. With half
        // a second between steps, at most nine changes fit into the 4.5 seconds.
        bool isRed = mr->color() && *mr->color() == red;
        mr->SetColor(isRed ? white : red);
        co_await engine::WaitForSeconds{0.5};
    }
}

ENGINE_REFLECT(CollisionDetectionUpdate, engine::Behaviour) {
    using C = CollisionDetectionUpdate;
    r.field("hitted", &C::hitted)
        .field("scaleUpTime", &C::scaleUpTime)
        .field("shakeTime", &C::shakeTime)
        .field("isScaleUp", &C::isScaleUp)
        .field("sizeIncrement", &C::sizeIncrement);
}

}  // namespace game
