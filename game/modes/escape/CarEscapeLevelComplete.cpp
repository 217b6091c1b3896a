/*
 * Handles both ends of a car's way out, depending on pathEnabler. As an exit zone it puts the
 * entering car on its path and switches the path follower on. As the barrier it runs two
 * coroutines in turn: WaitForBarrier holds the player's car while the animator plays, then
 * CompleteRoutineBasicParking plays the win effects, shows the text and button and calls
 * LevelComplete to save. The static carEscapeCompleted is how other code, such as EscapeBot,
 * learns of the win.
 */
#include "game/modes/escape/CarEscapeLevelComplete.h"

#include "engine/anim/Animator.h"
#include "engine/anim/BezierPath.h"
#include "engine/anim/PathFollower.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/device/Device.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/LevelProgress.h"
#include "game/core/MenuSession.h"
#include "game/core/ModeTable.h"
#include "game/modes/escape/CarDisabler.h"
#include "game/modes/escape/CarEscape.h"
#include "game/modes/escape/EscapeSfx.h"
#include "game/services/AdmobAdsManager.h"

namespace game {

using engine::RigidbodyConstraints;

// A static outlives the scene, so a win from the previous load has to be cleared here.
void CarEscapeLevelComplete::Awake() { carEscapeCompleted = false; }

void CarEscapeLevelComplete::OnTriggerEnter(engine::Collider* other) {
    if (pathEnabler) {
        EnablePath(other);
        return;
    }
    StartRoutine(WaitForBarrier());
    // It reacts once: a second car through the barrier is ignored.
    if (auto* c = gameObject()->GetComponent<engine::Collider>()) c->SetEnabled(false);
}

void CarEscapeLevelComplete::EnablePath(engine::Collider* other) {
    engine::Rigidbody* rb = other->attachedRigidbody();
    // The collider hit may sit on a child; the rigidbody's object is the one that carries the
    // follower and the CarEscape.
    engine::GameObject* carObject = rb ? rb->gameObject() : other->gameObject();
    auto* follower = carObject->GetComponent<engine::PathFollower>();
    // An enabled follower means the car is already on its way, and starting again would reset its
    // distance.
    if (!follower || follower->enabled()) return;
    // A path already set on the follower takes precedence over this zone's path.
    if (!follower->pathCreator.get()) follower->pathCreator = pathCreator;
    // The path starts with a straight run down the car's lane: pick the car up where it is on
    // it, so the hand-over does not make it jump.
    if (auto* path = follower->pathCreator.get()) {
        glm::vec3 a = path->GetPointAtDistance(0.0f, engine::EndOfPathInstruction::Stop);
        glm::vec3 dir = path->GetDirectionAtDistance(0.0f, engine::EndOfPathInstruction::Stop);
        // The dot product is the car's distance along the first stretch: with the path starting at
        // x = 10 toward +x and the car at x = 12, it joins at 2. A car still behind the start
        // gives a negative value and joins at 0.
        float along = glm::dot(carObject->transform()->position() - a, dir);
        follower->distanceTravelled = along > 0.0f ? along : 0.0f;
    }
    // The path turns the car to face along it; a car that backed out keeps its nose where it
    // was and drives on in reverse.
    if (auto* car = carObject->GetComponent<CarEscape>(); car && car->goDown && !car->goUp)
        if (auto* body = car->target.get())
            body->transform()->SetLocalRotation(
                glm::angleAxis(glm::pi<float>(), glm::vec3(0, 1, 0)));
    // Enabled only now that path and distance are set; from here on CarEscape::parked() is false
    // for this car.
    follower->SetEnabled(true);
    if (auto* smoke = smokeEffect.get()) smoke->SetActive(true);
}

engine::Routine CarEscapeLevelComplete::WaitForBarrier() {
    auto* audio = gameObject()->GetComponent<engine::AudioSource>();
    PlayEscapeSfx(audio, hornSfx);
    engine::Rigidbody* body =
        playerCar.get() ? playerCar->GetComponent<engine::Rigidbody>() : nullptr;
    // Only the rotation locks are kept from the current constraints, so both changes below can
    // replace the position locks without letting the car start to turn.
    const RigidbodyConstraints turning =
        body ? body->constraints() & RigidbodyConstraints::FreezeRotation
             : RigidbodyConstraints::None;
    if (body) body->SetConstraints(RigidbodyConstraints::FreezePosition | turning);
    // The follower moves the car by itself, so it is paused as well as the body being frozen.
    if (auto* f = pathFollower.get()) f->pause = true;
    if (auto* a = animator.get()) a->SetEnabled(true);
    co_await engine::WaitForSeconds{kBarrierSeconds};
    if (auto* f = pathFollower.get()) f->pause = false;
    // Frees x and z again but keeps the height locked.
    if (body) body->SetConstraints(RigidbodyConstraints::FreezePositionY | turning);
    if (auto* a = animator.get()) a->SetEnabled(false);
    StartRoutine(CompleteRoutineBasicParking());
}

engine::Routine CarEscapeLevelComplete::CompleteRoutineBasicParking() {
    auto* audio = gameObject()->GetComponent<engine::AudioSource>();
    PlayEscapeSfx(audio, successSfx);
    co_await engine::WaitForSeconds{1.0f};
    // Three bursts, 0.4 seconds apart by default, take about 1.2 seconds.
    while (timer < kWinBursts) {
        for (auto& fx : winParticlesEffect)
            if (auto* go = fx.get())
                if (auto* ps = go->GetComponent<engine::ParticleSystem>()) ps->Emit(100);
        // Cuts off the sound still playing, the success clip or the previous burst's, before the
        // next one.
        if (audio) audio->Stop();
        PlayEscapeSfx(audio, winSfx);
        co_await engine::WaitForSeconds{winEffectWait};
        ++timer;
    }
    // Switches off the CarDisabler's parent and with it everything beneath, so the passing traffic
    // logic stops too.
    if (auto* recycler = engine::GameObject::FindObjectOfType<CarDisabler>())
        if (auto* parent = recycler->transform()->parent()) parent->gameObject()->SetActive(false);
    co_await engine::WaitForSeconds{0.5f};
    if (auto* t = levelCompleteText.get()) t->SetActive(true);
    co_await engine::WaitForSeconds{1.0f};
    if (auto* b = nextBtn.get()) b->SetActive(true);
    // No wait lies between showing the button and this call, so the win is recorded before the
    // button can be pressed.
    LevelComplete();
    if (engine::Device::networkReachable())
        if (auto* ads = AdmobAdsManager::Instance.get()) ads->showRect();
}

void CarEscapeLevelComplete::LevelComplete() {
    carEscapeCompleted = true;
    // Unlocks, the unbroken run, the completed event and the next session level.
    LevelProgress::Complete(scenes::kEscape, MenuSession::LevelNum);
}

ENGINE_REFLECT(CarEscapeLevelComplete, engine::Behaviour) {
    r.field("pathEnabler", &CarEscapeLevelComplete::pathEnabler)
        .field("pathCreator", &CarEscapeLevelComplete::pathCreator)
        .field("smokeEffect", &CarEscapeLevelComplete::smokeEffect)
        .field("playerCar", &CarEscapeLevelComplete::playerCar)
        .field("pathFollower", &CarEscapeLevelComplete::pathFollower)
        .field("animator", &CarEscapeLevelComplete::animator)
        .field("hornSfx", &CarEscapeLevelComplete::hornSfx)
        .field("successSfx", &CarEscapeLevelComplete::successSfx)
        .field("winSfx", &CarEscapeLevelComplete::winSfx)
        .field("winParticlesEffect", &CarEscapeLevelComplete::winParticlesEffect)
        .field("winEffectWait", &CarEscapeLevelComplete::winEffectWait)
        .field("timer", &CarEscapeLevelComplete::timer)
        .field("levelCompleteText", &CarEscapeLevelComplete::levelCompleteText)
        .field("nextBtn", &CarEscapeLevelComplete::nextBtn);
    r.staticField("carEscapeCompleted", &CarEscapeLevelComplete::carEscapeCompleted);
    r.op("WaitForBarrier", &CarEscapeLevelComplete::WaitForBarrier)
        .op("CompleteRoutineBasicParking", &CarEscapeLevelComplete::CompleteRoutineBasicParking)
        .op("LevelComplete", &CarEscapeLevelComplete::LevelComplete);
}

}  // namespace game
