/*
 * Keeps one volume in step between a preference, the button's look and the audio sources of a
 * tagged object. Awake restores the volume and hands it to SetSound, which writes it everywhere;
 * ToggleSound flips it and takes the same path.
 */
#include "game/modes/zigzag/ZIRToggleSound.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Image.h"

namespace game {

// A sound object already set is kept. SetSound calls this again, so one that appears after Awake
// is still found.
void ZIRToggleSound::FindSoundObject() {
    if (!soundObject && !soundObjectTag.empty())
        soundObject = engine::GameObject::FindWithTag(soundObjectTag);
}

void ZIRToggleSound::Awake() {
    FindSoundObject();
    // The stored volume comes first, then the source's own volume, then currentState, so the first
    // run keeps the level set in the scene.
    float fallback = currentState;
    if (auto* go = soundObject.get())
        if (auto* src = go->GetComponent<engine::AudioSource>()) fallback = src->volume;
    currentState = engine::PlayerPrefs::GetFloat(volumePrefKey, fallback);
    SetSound();
}

void ZIRToggleSound::SetSound() {
    FindSoundObject();
    engine::PlayerPrefs::SetFloat(volumePrefKey, currentState);
    // Only exactly 1 counts as on; a level such as 0.7 shows the button as off.
    if (auto* img = GetComponent<engine::ui::Image>())
        img->color.a = currentState == 1.0f ? 1.0f : 0.5f;
    if (engine::Transform* icon = transform()->Find("Icon"))
        if (auto* img = icon->gameObject()->GetComponent<engine::ui::Image>())
            img->sprite = currentState == 1.0f ? iconOn : iconOff;
    // The sound object's children (its music) follow it, so one switch silences the runner.
    if (auto* go = soundObject.get())
        for (auto* src : go->GetComponentsInChildren<engine::AudioSource>(true))
            src->volume = currentState;
}

void ZIRToggleSound::ToggleSound() {
    currentState = 1.0f - currentState;
    SetSound();
}

void ZIRToggleSound::StartSound() {
    if (auto* go = soundObject.get())
        if (auto* src = go->GetComponent<engine::AudioSource>()) src->Play();
}

ENGINE_REFLECT(ZIRToggleSound, engine::Behaviour) {
    r.field("soundObjectTag", &ZIRToggleSound::soundObjectTag)
        .field("soundObject", &ZIRToggleSound::soundObject)
        .field("volumePrefKey", &ZIRToggleSound::volumePrefKey)
        .field("currentState", &ZIRToggleSound::currentState)
        .field("iconOn", &ZIRToggleSound::iconOn)
        .field("iconOff", &ZIRToggleSound::iconOff);
    r.op("SetSound", &ZIRToggleSound::SetSound)
        .op("ToggleSound", &ZIRToggleSound::ToggleSound)
        .op("StartSound", &ZIRToggleSound::StartSound);
}

}  // namespace game
