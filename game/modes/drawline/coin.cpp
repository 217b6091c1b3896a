/*
 * Spins a coin and, when something enters its trigger, draws it towards a target for half a second
 * before fading it out. OnTriggerEnter starts AnimateCoin, whose `lerp` flag switches on the
 * movement done in Update. ResetCoins undoes this and needs the position saved in Start.
 */
#include "game/modes/drawline/coin.h"

#include <algorithm>

#include "engine/anim/Tween.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "game/modes/drawline/DrawlineParking.h"
#include "game/modes/drawline/DrawlineSound.h"

namespace game {

void coin::Start() {
    startPosition = transform()->position();
    if (auto* t = engine::GameObject::FindWithTag("coinstargetDest")) targetDest = t->transform();
    drawlineParking = engine::GameObject::FindObjectOfType<DrawlineParking>();
}

void coin::Update() {
    float dt = engine::Time::deltaTime();
    transform()->Rotate(rotation * dt * rotationSpeed);
    if (lerp)
        if (auto* target = targetDest.get()) {
            glm::vec3 p = transform()->position();
            // Covers a share of the remaining way each frame: at 60 frames a second 1/12, leaving
            // about 7% after the half second.
            transform()->SetPosition(p +
                                     (target->position() - p) * std::clamp(dt * 5.0f, 0.0f, 1.0f));
        }
}

void coin::OnTriggerEnter(engine::Collider*) {
    PlayOnce(GetComponent<engine::AudioSource>(), clip);
    StartRoutine(AnimateCoin());
    // The level is told at once, without waiting for the animation.
    if (auto* level = drawlineParking.get()) level->SetCoins();
}

engine::Routine coin::AnimateCoin() {
    rotationSpeed = 5.0f;
    lerp = true;
    // Update moves the coin during this wait; afterwards it fades where it has stopped.
    co_await engine::WaitForSeconds{0.5};
    engine::Tween::FadeTo(gameObject(), 0.0f, 0.5f);
    lerp = false;
}

void coin::ResetCoins() {
    // Must come first: an AnimateCoin still waiting would otherwise fade out the coin just
    // restored.
    StopAllRoutines();
    lerp = false;
    rotationSpeed = 1.0f;
    transform()->SetPosition(startPosition);
    engine::Tween::FadeTo(gameObject(), 1.0f, 0.2f);
}

ENGINE_REFLECT(coin, engine::Behaviour) {
    r.field("rotation", &coin::rotation)
        .field("rotationSpeed", &coin::rotationSpeed)
        .field("clip", &coin::clip)
        .field("lerp", &coin::lerp)
        .field("startPosition", &coin::startPosition)
        .field("targetDest", &coin::targetDest)
        .field("drawlineParking", &coin::drawlineParking);
    r.op("AnimateCoin", &coin::AnimateCoin).op("ResetCoins", &coin::ResetCoins);
}

}  // namespace game
