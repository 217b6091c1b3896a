#pragma once
#include <string>

namespace engine {
class AudioSource;
}

namespace game {

// One-shot sounds of the escape lot: played on `source` only while "Sound" says on.
void PlayEscapeSfx(engine::AudioSource* source, const std::string& clip);

}  // namespace game
