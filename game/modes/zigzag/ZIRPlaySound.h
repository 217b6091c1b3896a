#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

namespace game {

// Plays a clip once on the audio source of the tagged sound object: a random one of its list, one
// by index, or one by name (buttons, screens that greet with a sound).
class ZIRPlaySound : public engine::Behaviour {
public:
    std::vector<std::string> audioList;  // clip names
    std::string audioSourceTag = "Sound";
    bool playOnStart = true;

    void Start() override;
    void PlaySound();
    void PlaySoundAt(int soundIndex);
    void PlaySoundNamed(const std::string& sound);
};

}  // namespace game
