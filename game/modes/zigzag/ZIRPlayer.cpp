/*
 * Drives the runner's car through its states: driving, falling, then dead, with victory freezing
 * it. SetTurn only stores a heading, and Update swings the car toward it, moves it forward and
 * then looks for road underneath. Once the road is missing, Fall takes over each frame until Die
 * tells the controller and removes the car. No state is ever left for an earlier one.
 */
#include "game/modes/zigzag/ZIRPlayer.h"

#include <cmath>

#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Random.h"
#include "engine/core/Reflect.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "game/modes/zigzag/ZIRHelpers.h"

namespace game {

void ZIRPlayer::Awake() { thisTransform = transform(); }

void ZIRPlayer::Start() {
    gameController = engine::GameObject::FindWithTag("GameController");
    if (!soundSourceTag.empty()) soundSource = engine::GameObject::FindWithTag(soundSourceTag);
}

void ZIRPlayer::Update() {
    const float dt = engine::Time::deltaTime();
    if (engine::Time::timeScale() == 0.0f || isVictorious || dead_) return;
    engine::Transform* t = transform();
    if (falling_) return Fall(dt);

    glm::vec3 e = t->eulerAngles();
    // The difference is taken the short way round: heading 358 with target 0 is 2 degrees off and
    // snaps.
    float a = std::abs(engine::math::DeltaAngle(e.y, turnDirection));
    // The blend covers a share of what remains. With turnSpeed 10 and a frame of 0.02 s the share
    // is 0.2, so a turn from 0 to 90 goes to 18, then 32.4. The blend alone would only creep up on
    // the target, hence the snap.
    e.y = a > 5.0f ? zir::LerpAngle(e.y, turnDirection, dt * turnSpeed) : turnDirection;
    t->SetEulerAngles(e);
    t->Translate(glm::vec3(0, 0, 1) * speed * dt, engine::Space::Self);

    for (size_t i = 0; i < wheels.size() && i < 2; ++i)
        if (auto* w = wheels[i].get()) {
            glm::vec3 we = w->transform()->eulerAngles();
            we.y = zir::LerpAngle(we.y, turnDirection, dt * turnSpeed);
            w->transform()->SetEulerAngles(we);
        }

    // Checked after the move, so the test is made where the car now stands.
    if (!zir::RoadUnder(t->position())) falling_ = true;
}

// Off the edge the car keeps its way, drops and tips over, then dies below the road.
void ZIRPlayer::Fall(float dt) {
    engine::Transform* t = transform();
    // Speed builds up before it is applied: after the default 0.6 s the car drops at about 5.9
    // units per second and has tipped 72 degrees.
    fallSpeed_ += 9.81f * dt;
    t->Translate(glm::vec3(0, 0, 1) * speed * dt * 0.5f, engine::Space::Self);
    t->SetPosition(t->position() - glm::vec3(0, fallSpeed_ * dt, 0));
    t->Rotate(glm::vec3(1, 0, 0), 120.0f * dt, engine::Space::Self);
    fallen_ += dt;
    if (fallen_ >= fallTime) Die(1);
}

void ZIRPlayer::SetTurn(float direction) {
    turnDirection = direction;
    // The found object only decides whether to play; the helper looks the source up again by tag.
    if (soundSource && !soundTurn.empty())
        zir::PlayOnTagged(soundSourceTag,
                          soundTurn[engine::Random::Range(0, static_cast<int>(soundTurn.size()))]);
}

void ZIRPlayer::Die(int) {
    // A car dies once: a block touched while it falls must not end the run twice.
    if (dead_) return;
    // Set before the message goes out, so a further Die call returns early.
    dead_ = true;
    if (auto* gc = gameController.get())
        engine::Runtime::Current()->SendMessage(gc, "GameOver", 2.0);
    if (auto* fx = deathEffect.get())
        engine::Instantiate(fx, transform()->position(), transform()->rotation());
    engine::Destroy(gameObject());
}

void ZIRPlayer::Victory() {
    // Stops Update altogether, so the car neither drives nor falls from here on.
    isVictorious = true;
    if (auto* anim = GetComponent<engine::Animation>(); anim && !animationVictory.empty())
        anim->Play(animationVictory);
}

ENGINE_REFLECT(ZIRPlayer, engine::Behaviour) {
    r.field("speed", &ZIRPlayer::speed)
        .field("turnSpeed", &ZIRPlayer::turnSpeed)
        .field("turnDirection", &ZIRPlayer::turnDirection)
        .field("wheels", &ZIRPlayer::wheels)
        .field("deathEffect", &ZIRPlayer::deathEffect)
        .field("animationVictory", &ZIRPlayer::animationVictory)
        .field("isVictorious", &ZIRPlayer::isVictorious)
        .field("soundTurn", &ZIRPlayer::soundTurn)
        .field("soundSourceTag", &ZIRPlayer::soundSourceTag)
        .field("fallTime", &ZIRPlayer::fallTime);
    r.op("SetTurn", &ZIRPlayer::SetTurn)
        .op("Die", &ZIRPlayer::Die)
        .op("Victory", &ZIRPlayer::Victory);
}

}  // namespace game
