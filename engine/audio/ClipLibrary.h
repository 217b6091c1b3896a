#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SynthScore.h"

namespace engine {

// The game's built-in sounds by name ("engine", "horn", "coin", "menu_music", ...). Each clip is
// made the first time it is asked for and then shared: synthesised whole, or, for the ones
// written as notes (the music and most effects), readied to be made as it plays. The same name
// always gives the same samples. Main thread only, apart from the loading thread StartLoading()
// runs.
class ClipLibrary {
public:
    // The cached clip, or nullptr (with one warning per name) for a name it does not know.
    static std::shared_ptr<const AudioClip> Get(std::string_view name);
    // Get, without waiting for the loading thread: null with `pending` set while it is still
    // making the clip (ask again later), as Get otherwise.
    static std::shared_ptr<const AudioClip> GetIfMade(std::string_view name, bool* pending);
    // A freshly synthesised clip, bypassing the cache; nullptr for an unknown name.
    static std::shared_ptr<const AudioClip> Generate(std::string_view name);
    // The notes of a clip made as it plays (nullopt for one held whole or unknown): its
    // SynthScore::Whole is what the stream must sound like.
    static std::optional<SynthScore> Score(std::string_view name);
    // Every name Get() knows, in a fixed order.
    static std::vector<std::string> Names();
    // Synthesises everything not yet cached, so the first play of each sound costs nothing.
    static void Preload();
    // Synthesises every clip on a loading thread of its own, the menu music first, while the
    // window and the first scene come up: synthesis is the bulk of the start-up work and needs
    // nothing from the main loop. Get() takes a finished clip from it, and waits only for one
    // it has not finished yet. Only the recipes run there, never game code.
    static void StartLoading();
    // Drops the cache (tests; clips already handed out stay valid); waits for the loading thread.
    static void Clear();
};

}  // namespace engine
