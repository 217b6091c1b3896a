/*
 * Turns a touch by the tagged car into the block's effects. OnTriggerEnter filters the collider
 * and hands over to Touched, which sends the configured messages, plays the hit animation, counts
 * down to removal, plays the sound and finally decides whether the music stops. Touched does no
 * tag check of its own, so a direct caller gets the full effect.
 */
#include "game/modes/zigzag/ZIRBlock.h"

#include "engine/anim/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/modes/zigzag/ZIRGameController.h"
#include "game/modes/zigzag/ZIRHelpers.h"
#include "game/modes/zigzag/ZIRPlayer.h"

namespace game {

// Decided once from the starting count: a block that starts at 0 is never counted down, even if
// the count is raised later.
void ZIRBlock::Start() { isRemovable = removeAfterTouches > 0; }

void ZIRBlock::OnTriggerEnter(engine::Collider* other) {
    if (!other) return;
    // The car's collider may sit on a child of the tagged car object.
    engine::GameObject* go = other->gameObject();
    if (auto* rb = other->attachedRigidbody()) go = rb->gameObject();
    // The tag may sit on the rigidbody's object or on the collider itself; either is enough.
    if (!go->CompareTag(touchTargetTag) && !other->CompareTag(touchTargetTag)) return;
    Touched();
}

void ZIRBlock::Touched() {
    for (const TouchFunction& f : touchFunctions) {
        // An entry without a tag or a function name is skipped, and so is one whose tag finds no
        // object.
        if (f.targetTag.empty() || f.functionName.empty()) continue;
        if (engine::GameObject* target = engine::GameObject::FindWithTag(f.targetTag))
            engine::Runtime::Current()->SendMessage(target, f.functionName,
                                                    static_cast<double>(f.functionParameter));
    }
    if (auto* anim = GetComponent<engine::Animation>(); anim && !hitAnimation.empty()) {
        anim->Stop();
        anim->Play(hitAnimation);
    }
    if (isRemovable) {
        // With a count of 2 the first touch leaves 1 and the block stays; the second reaches 0,
        // spawns the death effect and destroys it.
        --removeAfterTouches;
        if (removeAfterTouches <= 0) {
            if (auto* fx = deathEffect.get())
                engine::Instantiate(fx, transform()->position(), glm::quat(1, 0, 0, 0));
            engine::Destroy(gameObject());
        }
    }
    if (!soundSourceTag.empty()) zir::PlayOnTagged(soundSourceTag, soundHit);
    // The music stops with the run: only when this touch killed the car, not on every coin.
    if (auto* gc = ZIRGameController::Live())
        if (auto* music = gc->BgMusic.get()) {
            auto* car = gc->currentVehicle.get();
            auto* player = car ? car->GetComponent<ZIRPlayer>() : nullptr;
            // A car that is gone or has no ZIRPlayer counts as dead here.
            if (!player || player->dead()) music->mute = true;
        }
}

ENGINE_REFLECT(ZIRBlock, engine::Behaviour) {
    r.field("touchTargetTag", &ZIRBlock::touchTargetTag)
        .field("touchFunctions", &ZIRBlock::touchFunctions)
        .field("removeAfterTouches", &ZIRBlock::removeAfterTouches)
        .field("isRemovable", &ZIRBlock::isRemovable)
        .field("hitAnimation", &ZIRBlock::hitAnimation)
        .field("soundHit", &ZIRBlock::soundHit)
        .field("soundSourceTag", &ZIRBlock::soundSourceTag)
        .field("deathEffect", &ZIRBlock::deathEffect);
    r.op("Touched", &ZIRBlock::Touched);
}

}  // namespace game
