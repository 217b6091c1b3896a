/*
 * Plays the opening of an escape level. Awake records each prop's scale and shrinks it to zero,
 * then Intro grows the props back one by one and sets throwRay, the static flag CarEscape and
 * EscapeBot wait for before they act. AnimateLevel replays this from the recorded scales, so Awake
 * must have run first. Update also clears the cars' shared idle timer on any touch.
 */
#include "game/modes/escape/CarEscapeLevelAnimator.h"

#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/SceneManager.h"
#include "game/core/PrefKeys.h"
#include "game/modes/escape/CarEscape.h"

namespace game {

void CarEscapeLevelAnimator::Awake() {
    startingScale.clear();
    startPosition.clear();
    rotation.clear();
    for (auto& p : props) {
        engine::GameObject* go = p.get();
        if (!go) {
            // A missing prop still gets an entry, so that index i means the same prop in all the
            // lists; Intro reads startingScale[i] by it.
            startingScale.push_back(glm::vec3(1.0f));
            startPosition.push_back(glm::vec3(0.0f));
            rotation.push_back(glm::vec3(0.0f));
            continue;
        }
        startPosition.push_back(go->transform()->position());
        rotation.push_back(go->transform()->eulerAngles());
        startingScale.push_back(go->transform()->localScale());
        go->transform()->SetLocalScale(glm::vec3(0.0f));
    }
    throwRay = false;
    StartRoutine(Intro());
}

void CarEscapeLevelAnimator::Update() {
    if (animateNow) {
        animateNow = false;
        engine::SceneManager::ReloadActiveScene();
    }
    if (engine::Input::touchCount() > 0) CarEscape::waitTimer = 0.0f;
}

void CarEscapeLevelAnimator::AnimateLevel() {
    // Without this an intro still under way would run alongside the new one and set throwRay too
    // early.
    StopAllRoutines();
    for (auto& p : props)
        if (auto* go = p.get()) go->transform()->SetLocalScale(glm::vec3(0.0f));
    throwRay = false;
    StartRoutine(Intro());
}

engine::Routine CarEscapeLevelAnimator::Intro() {
    co_await engine::WaitForSeconds{kFirstWait};
    for (size_t i = 0; i < props.size(); ++i) {
        if (auto* go = props[i].get()) {
            engine::TweenOptions o;
            o.ease = engine::EaseType::EaseOutBack;
            engine::Tween::ScaleTo(go, startingScale[i], kPopTime, o);
        }
        // The gap is shorter than the pop, so neighbouring pops overlap: ten props start within
        // half a second. A missing prop still takes its gap.
        co_await engine::WaitForSeconds{kPopGap};
    }
    // Longer than one pop, so the last prop has reached full size before throwRay is set.
    co_await engine::WaitForSeconds{kLastWait};
    throwRay = true;
    if (engine::PlayerPrefs::GetInt(PrefKeys::TutorialEP, 0) == 0) {
        // Stored before the pointer shows, so leaving the scene halfway does not bring the
        // tutorial back.
        engine::PlayerPrefs::SetInt(PrefKeys::TutorialEP, 1);
        co_await TutorialRoutine();
    }
}

engine::Routine CarEscapeLevelAnimator::TutorialRoutine() {
    if (auto* p = infoPointer.get()) p->SetActive(true);
    co_await engine::WaitForSeconds{kPointerSeconds};
    if (auto* p = infoPointer.get()) p->SetActive(false);
}

ENGINE_REFLECT(CarEscapeLevelAnimator, engine::Behaviour) {
    r.field("props", &CarEscapeLevelAnimator::props)
        .field("startingScale", &CarEscapeLevelAnimator::startingScale)
        .field("startPosition", &CarEscapeLevelAnimator::startPosition)
        .field("rotation", &CarEscapeLevelAnimator::rotation)
        .field("infoPointer", &CarEscapeLevelAnimator::infoPointer)
        .field("animateNow", &CarEscapeLevelAnimator::animateNow);
    r.staticField("throwRay", &CarEscapeLevelAnimator::throwRay);
    r.op("AnimateLevel", &CarEscapeLevelAnimator::AnimateLevel)
        .op("TutorialRoutine", &CarEscapeLevelAnimator::TutorialRoutine);
}

}  // namespace game
