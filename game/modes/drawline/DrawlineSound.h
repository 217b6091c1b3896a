#pragma once
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/core/PrefKeys.h"

namespace game {

// One-shot sounds of the mode play only while the player has sound on ("Sound" 0).
inline void PlayOnce(engine::AudioSource* source, const std::string& clip) {
    if (source && !clip.empty() && engine::PlayerPrefs::GetInt(PrefKeys::Sound, 0) == 0)
        source->PlayOneShot(clip);
}

}  // namespace game
