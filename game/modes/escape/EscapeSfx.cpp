/*
 * Plays a clip once unless source or name is missing; a "Sound" value of 0, also the default,
 * means on.
 */
#include "game/modes/escape/EscapeSfx.h"

#include "engine/audio/AudioSource.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/core/PrefKeys.h"

namespace game {

void PlayEscapeSfx(engine::AudioSource* source, const std::string& clip) {
    if (!source || clip.empty()) return;
    if (engine::PlayerPrefs::GetInt(PrefKeys::Sound, 0) != 0) return;
    source->PlayOneShot(clip);
}

}  // namespace game
