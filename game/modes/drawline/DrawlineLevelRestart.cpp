/*
 * Puts a level back to its starting state without reloading the scene. A tap clears the line and
 * reopens drawing at once, then ResetCar shrinks the car, moves it to this marker's own pose and
 * grows it again. The marker hides its parts during the reset and deactivates itself at the end;
 * OnEnable shows them again when DrawlineParking next activates it.
 */
#include "game/modes/drawline/DrawlineLevelRestart.h"

#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/graphics/LineRenderer.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/modes/drawline/DrawlineCarController.h"
#include "game/modes/drawline/DrawlineParking.h"
#include "game/modes/drawline/coin.h"

namespace game {

// Fills only the references that are still empty, so values set in the scene win. The order
// matters: the controller is looked up on the car, and the line is taken from the level
// controller.
void DrawlineLevelRestart::FindParts() {
    if (!playerCar) playerCar = engine::GameObject::FindWithTag("Player");
    if (!drawlineCarController && playerCar)
        drawlineCarController = playerCar->GetComponent<DrawlineCarController>();
    if (!drawlineParking) drawlineParking = engine::GameObject::FindObjectOfType<DrawlineParking>();
    if (!lineRenderer && drawlineParking) lineRenderer = drawlineParking->Line;
}

void DrawlineLevelRestart::Start() {
    FindParts();
    coins.clear();
    for (coin* c : engine::GameObject::FindObjectsOfType<coin>()) coins.push_back(c);
}

void DrawlineLevelRestart::OnEnable() { ShowParts(true); }

// Switches the children's meshes and this object's collider while the object itself stays active
// until ResetCar is done.
void DrawlineLevelRestart::ShowParts(bool on) {
    for (engine::Transform* child : transform()->children())
        if (auto* r = child->gameObject()->GetComponent<engine::MeshRenderer>()) r->SetEnabled(on);
    if (auto* c = GetComponent<engine::Collider>()) c->SetEnabled(on);
}

void DrawlineLevelRestart::OnPointerDown(const engine::PointerEventData&) {
    // A second tap while the car is on its way back changes nothing.
    if (resetting_) return;
    FindParts();
    auto* car = drawlineCarController.get();
    auto* level = drawlineParking.get();
    if (car) car->go = false;
    if (level) {
        // ReleaseCheck turned this off when the line was finished; without it the player could not
        // draw again.
        level->canDraw = true;
        level->touchPositions.clear();
    }
    if (auto* l = lineRenderer.get()) l->SetPositionCount(0);
    ShowParts(false);
    if (auto* go = playerCar.get())
        if (auto* body = go->GetComponent<engine::Rigidbody>()) body->SetVelocity(glm::vec3(0.0f));
    StartRoutine(ResetCar());
}

engine::Routine DrawlineLevelRestart::ResetCar() {
    resetting_ = true;
    engine::GameObject* car = playerCar.get();
    if (auto* ctl = drawlineCarController.get()) ctl->currenctPos = 0;
    engine::TweenOptions o;
    o.ease = engine::EaseType::EaseOutBack;
    if (car) engine::Tween::ScaleTo(car, glm::vec3(0.0f), 0.5f, o);
    // Outlasts the 0.5 s shrink, so the car is at zero size when it is moved. It is back at full
    // size about 1.5 s after the tap.
    co_await engine::WaitForSeconds{1.0};
    if (auto* fx = restartEffect.get()) {
        // A ring that widens and goes, where the car comes back.
        fx->transform()->SetPosition(transform()->position());
        fx->SetActive(true);
        // Taken before the tween starts, so onComplete can restore it; otherwise each reset would
        // start from a ring 1.8 times larger than the last.
        glm::vec3 size = fx->transform()->localScale();
        engine::Ref<engine::GameObject> ring = fx;
        engine::TweenOptions grow;
        grow.ease = engine::EaseType::EaseOutQuad;
        grow.onComplete = [ring, size] {
            if (auto* r = ring.get()) {
                r->SetActive(false);
                r->transform()->SetLocalScale(size);
            }
        };
        engine::Tween::ScaleTo(fx, size * 1.8f, 0.6f, grow);
    }
    // Fetched again because the car may have gone during the wait.
    car = playerCar.get();
    if (car) {
        // DrawlineLevels places the marker at the level's car position and heading, so its pose is
        // the start pose.
        car->transform()->SetPositionAndRotation(transform()->position(), transform()->rotation());
        // A knocked car fell with gravity and kept its spin: back at the start it drives
        // weightless again, or the next line pulls it nose-up into the bay.
        if (auto* body = car->GetComponent<engine::Rigidbody>()) {
            body->useGravity = false;
            body->SetVelocity(glm::vec3(0.0f));
            body->SetAngularVelocity(glm::vec3(0.0f));
        }
        engine::Ref<DrawlineCarController> ctl = drawlineCarController;
        engine::TweenOptions back = o;
        // The pulse waits for the growth to finish, so it begins from carScale and not from a size
        // in between.
        back.onComplete = [ctl] {
            if (auto* c = ctl.get()) c->StartPulse();
        };
        engine::Tween::ScaleTo(car, carScale, 0.5f, back);
    }
    for (auto& c : coins)
        if (auto* k = c.get()) k->ResetCoins();
    // The flag is static and shared, so it has to be cleared by hand when no scene load takes
    // place.
    DrawlineCarController::hurdled = false;
    resetting_ = false;
    gameObject()->SetActive(false);
}

ENGINE_REFLECT(DrawlineLevelRestart, engine::Behaviour) {
    r.field("lineRenderer", &DrawlineLevelRestart::lineRenderer)
        .field("restartEffect", &DrawlineLevelRestart::restartEffect)
        .field("carScale", &DrawlineLevelRestart::carScale)
        .field("drawlineCarController", &DrawlineLevelRestart::drawlineCarController)
        .field("drawlineParking", &DrawlineLevelRestart::drawlineParking)
        .field("playerCar", &DrawlineLevelRestart::playerCar)
        .field("coins", &DrawlineLevelRestart::coins);
    r.op("ResetCar", &DrawlineLevelRestart::ResetCar);
}

}  // namespace game
