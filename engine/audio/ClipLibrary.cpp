#include "engine/audio/ClipLibrary.h"

#include <cstdio>
#include <map>
#include <set>

#include "engine/audio/MusicRecipes.h"
#include "engine/audio/SfxRecipes.h"

namespace engine {
namespace {

struct Recipe {
    const char* name;
    AudioClip (*make)();
};

constexpr Recipe kRecipes[] = {
    {"engine", sfx::Engine},
    {"horn", sfx::Horn},
    {"tyre_squeal", sfx::TyreSqueal},
    {"crash", sfx::Crash},
    {"click", sfx::Click},
    {"coin", sfx::Coin},
    {"checkpoint", sfx::Checkpoint},
    {"success", sfx::Success},
    {"fail", sfx::Fail},
    {"whoosh", sfx::Whoosh},
    {"beep", sfx::Beep},
    {"indicator_tick", sfx::IndicatorTick},
    {"seatbelt", sfx::Seatbelt},
    {"door", sfx::Door},
    {"countdown", sfx::Countdown},
    {"unlock", sfx::Unlock},
    {"purchase", sfx::Purchase},
    {"menu_music", music::MenuMusic},
    {"game_music", music::GameMusic},
};

std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>>& Cache() {
    static std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> cache;
    return cache;
}

}  // namespace

std::shared_ptr<const AudioClip> ClipLibrary::Generate(std::string_view name) {
    for (const Recipe& r : kRecipes)
        if (name == r.name) return std::make_shared<const AudioClip>(r.make());
    return nullptr;
}

std::shared_ptr<const AudioClip> ClipLibrary::Get(std::string_view name) {
    auto& cache = Cache();
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    auto clip = Generate(name);
    if (!clip) {
        // Warn once per name: a typo in scene data should be seen, not repeated every frame.
        static std::set<std::string, std::less<>> warned;
        if (warned.emplace(name).second)
            std::fprintf(stderr, "AUDIO: no clip named '%.*s'; it plays as silence\n",
                         static_cast<int>(name.size()), name.data());
        return nullptr;
    }
    cache.emplace(std::string(name), clip);
    return clip;
}

std::vector<std::string> ClipLibrary::Names() {
    std::vector<std::string> names;
    for (const Recipe& r : kRecipes) names.emplace_back(r.name);
    return names;
}

void ClipLibrary::Preload() {
    for (const Recipe& r : kRecipes) Get(r.name);
}

void ClipLibrary::Clear() { Cache().clear(); }

}  // namespace engine
