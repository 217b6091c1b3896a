#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

// The game's built-in sounds by name ("engine", "horn", "coin", "menu_music", ...). Each clip is
// synthesised the first time it is asked for and then shared; the same name always gives the
// same samples. Main thread only.
class ClipLibrary {
public:
    // The cached clip, or nullptr (with one warning per name) for a name it does not know.
    static std::shared_ptr<const AudioClip> Get(std::string_view name);
    // A freshly synthesised clip, bypassing the cache; nullptr for an unknown name.
    static std::shared_ptr<const AudioClip> Generate(std::string_view name);
    // Every name Get() knows, in a fixed order.
    static std::vector<std::string> Names();
    // Synthesises everything not yet cached, so the first play of each sound costs nothing.
    static void Preload();
    // Drops the cache (tests; clips already handed out stay valid).
    static void Clear();
};

}  // namespace engine
