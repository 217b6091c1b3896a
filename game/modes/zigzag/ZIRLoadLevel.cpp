/*
 * Runs the scene buttons in two steps. The public calls go through Begin, which plays the click,
 * may spawn the transition and schedules the matching Execute method by name; that method then
 * loads the scene or opens the link. Both scene loads also send the same replay event, at the
 * press and not after the delay.
 */
#include "game/modes/zigzag/ZIRLoadLevel.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/device/Device.h"
#include "engine/scene/SceneManager.h"
#include "game/modes/zigzag/ZIRHelpers.h"
#include "game/services/AnalyticsEvents.h"
#include "game/services/AnalyticsHandler.h"

namespace game {

void ZIRLoadLevel::Start() {
    // The tag is only a fallback: a source set in the scene is kept.
    if (!soundSource && !soundSourceTag.empty())
        soundSource = engine::GameObject::FindWithTag(soundSourceTag);
}

void ZIRLoadLevel::Begin(bool spawnTransition, const char* then) {
    // The delay counts game time, so from a paused screen at scale 0 the scheduled call would
    // never come due.
    engine::Time::SetTimeScale(1.0f);
    if (auto* go = soundSource.get(); go && !soundLoad.empty() && zir::SoundOn())
        if (auto* src = go->GetComponent<engine::AudioSource>()) src->PlayOneShot(soundLoad);
    if (spawnTransition)
        if (auto* t = transition.get()) engine::Instantiate(t);
    Invoke(then, loadDelay);
}

void ZIRLoadLevel::LoadLevel() {
    Begin(true, "ExecuteLoadLevel");
    AnalyticsHandler::Send(events::ZigzagReplay);
}

void ZIRLoadLevel::RestartLevel() {
    Begin(true, "ExecuteRestartLevel");
    AnalyticsHandler::Send(events::ZigzagReplay);
}

void ZIRLoadLevel::LoadURL() { Begin(false, "ExecuteLoadURL"); }

void ZIRLoadLevel::ExecuteLoadLevel() { engine::SceneManager::LoadScene(levelName); }

void ZIRLoadLevel::ExecuteRestartLevel() {
    // The name is read when the delay has run out, so it is the scene active at that moment that
    // loads again.
    engine::SceneManager::LoadScene(engine::SceneManager::activeSceneName());
}

void ZIRLoadLevel::ExecuteLoadURL() { engine::Device::OpenURL(urlName); }

ENGINE_REFLECT(ZIRLoadLevel, engine::Behaviour) {
    r.field("loadDelay", &ZIRLoadLevel::loadDelay)
        .field("urlName", &ZIRLoadLevel::urlName)
        .field("levelName", &ZIRLoadLevel::levelName)
        .field("soundLoad", &ZIRLoadLevel::soundLoad)
        .field("soundSourceTag", &ZIRLoadLevel::soundSourceTag)
        .field("soundSource", &ZIRLoadLevel::soundSource)
        .field("transition", &ZIRLoadLevel::transition);
    // The Execute names here are spelled as in the strings given to Begin; rename both together.
    r.op("LoadLevel", &ZIRLoadLevel::LoadLevel)
        .op("RestartLevel", &ZIRLoadLevel::RestartLevel)
        .op("LoadURL", &ZIRLoadLevel::LoadURL)
        .op("ExecuteLoadLevel", &ZIRLoadLevel::ExecuteLoadLevel)
        .op("ExecuteRestartLevel", &ZIRLoadLevel::ExecuteRestartLevel)
        .op("ExecuteLoadURL", &ZIRLoadLevel::ExecuteLoadURL);
}

}  // namespace game
