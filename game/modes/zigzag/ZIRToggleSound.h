#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace game {

// The runner's sound on/off button: 1 plays at full volume, 0 is silent; the button shows half
// transparent while the sound is off, and its "Icon" child swaps to the muted speaker, so the
// state reads at a glance and not only by a faded button. The state is kept under `volumePrefKey`.
class ZIRToggleSound : public engine::Behaviour {
public:
    std::string soundObjectTag = "Sound";
    engine::Ref<engine::GameObject> soundObject;
    std::string volumePrefKey = "SoundVolume";
    float currentState = 1.0f;
    std::string iconOn = "SoundOn", iconOff = "SoundOff";

    void Awake() override;
    void SetSound();
    void ToggleSound();
    void StartSound();

private:
    void FindSoundObject();
};

}  // namespace game
