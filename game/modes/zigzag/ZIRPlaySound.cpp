/*
 * Plays clips from a list by chance, by index or by name. The three ways meet in PlaySoundNamed,
 * which leaves the sound setting, empty names and a missing source to the shared helper.
 */
#include "game/modes/zigzag/ZIRPlaySound.h"

#include "engine/core/Random.h"
#include "engine/core/Reflect.h"
#include "game/modes/zigzag/ZIRHelpers.h"

namespace game {

void ZIRPlaySound::Start() {
    if (playOnStart) PlaySound();
}

void ZIRPlaySound::PlaySound() {
    // The upper bound is exclusive: three clips draw 0 to 2. An empty list has nothing to draw
    // from.
    if (!audioList.empty())
        PlaySoundNamed(audioList[engine::Random::Range(0, static_cast<int>(audioList.size()))]);
}

// An index outside the list plays nothing.
void ZIRPlaySound::PlaySoundAt(int soundIndex) {
    if (soundIndex >= 0 && soundIndex < static_cast<int>(audioList.size()))
        PlaySoundNamed(audioList[soundIndex]);
}

void ZIRPlaySound::PlaySoundNamed(const std::string& sound) {
    zir::PlayOnTagged(audioSourceTag, sound);
}

// One operation name per argument kind, as scene buttons pass at most one value.
ENGINE_REFLECT(ZIRPlaySound, engine::Behaviour) {
    r.field("audioList", &ZIRPlaySound::audioList)
        .field("audioSourceTag", &ZIRPlaySound::audioSourceTag)
        .field("playOnStart", &ZIRPlaySound::playOnStart);
    r.op("PlaySound", &ZIRPlaySound::PlaySound)
        .op("PlaySoundAt", &ZIRPlaySound::PlaySoundAt)
        .op("PlaySoundNamed", &ZIRPlaySound::PlaySoundNamed);
}

}  // namespace game
