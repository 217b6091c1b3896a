#include "engine/audio/ClipLibrary.h"

#include <malloc.h>

#include <chrono>
#include <cstdio>
#include <future>
#include <map>
#include <set>
#include <thread>

#include "engine/audio/MusicRecipes.h"
#include "engine/audio/SfxRecipes.h"

namespace engine {
namespace {

// A clip either held whole or, written as notes, made as it plays.
struct Recipe {
    const char* name;
    AudioClip (*held)();
    SynthScore (*score)();

    AudioClip Make() const { return held ? held() : score().Streamed(name); }
};

constexpr Recipe kRecipes[] = {
    {"engine", sfx::Engine, nullptr},
    {"horn", nullptr, sfx::Horn},
    {"tyre_squeal", sfx::TyreSqueal, nullptr},
    {"crash", nullptr, sfx::Crash},
    {"click", nullptr, sfx::Click},
    {"coin", nullptr, sfx::Coin},
    {"checkpoint", nullptr, sfx::Checkpoint},
    {"success", nullptr, sfx::Success},
    {"fail", nullptr, sfx::Fail},
    {"whoosh", nullptr, sfx::Whoosh},
    {"beep", nullptr, sfx::Beep},
    {"indicator_tick", nullptr, sfx::IndicatorTick},
    {"seatbelt", nullptr, sfx::Seatbelt},
    {"door", nullptr, sfx::Door},
    {"countdown", nullptr, sfx::Countdown},
    {"unlock", nullptr, sfx::Unlock},
    {"purchase", nullptr, sfx::Purchase},
    {"menu_music", nullptr, music::MenuScore},
    {"game_music", nullptr, music::GameScore},
};

std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>>& Cache() {
    static std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> cache;
    return cache;
}

// The loading thread's results, one promise a recipe, made before it starts; the main thread
// moves each into the cache the first time it is asked for.
struct Loader {
    std::map<std::string, std::future<std::shared_ptr<const AudioClip>>, std::less<>> pending;
    std::thread thread;

    void Start() {
        if (thread.joinable()) return;
        std::vector<std::pair<const Recipe*, std::promise<std::shared_ptr<const AudioClip>>>> jobs;
        auto add = [&](const Recipe& r) {
            if (Cache().count(r.name) || pending.count(r.name)) return;
            std::promise<std::shared_ptr<const AudioClip>> p;
            pending.emplace(r.name, p.get_future());
            jobs.emplace_back(&r, std::move(p));
        };
        // The first screen's music first: it is the one asked for soonest and the longest.
        for (const Recipe& r : kRecipes)
            if (std::string_view(r.name) == "menu_music") add(r);
        for (const Recipe& r : kRecipes) add(r);
        thread = std::thread([jobs = std::move(jobs)]() mutable {
            for (auto& [recipe, promise] : jobs)
                promise.set_value(std::make_shared<const AudioClip>(recipe->Make()));
            // The float work buffers were freed into this thread's own heap arena, which would
            // otherwise keep them resident for the rest of the run.
            malloc_trim(0);
        });
    }
    // The clip the loading thread made (waiting for it when it is not done yet), or null.
    std::shared_ptr<const AudioClip> Take(std::string_view name) {
        auto it = pending.find(name);
        if (it == pending.end()) return nullptr;
        auto clip = it->second.get();
        pending.erase(it);
        return clip;
    }
    // Whether the loading thread has the clip still to finish.
    bool Pending(std::string_view name) const {
        auto it = pending.find(name);
        return it != pending.end() &&
               it->second.wait_for(std::chrono::seconds(0)) != std::future_status::ready;
    }
    void Stop() {
        if (thread.joinable()) thread.join();
        pending.clear();
    }
    ~Loader() { Stop(); }
};

Loader& TheLoader() {
    static Loader loader;
    return loader;
}

}  // namespace

std::shared_ptr<const AudioClip> ClipLibrary::Generate(std::string_view name) {
    for (const Recipe& r : kRecipes)
        if (name == r.name) return std::make_shared<const AudioClip>(r.Make());
    return nullptr;
}

std::shared_ptr<const AudioClip> ClipLibrary::Get(std::string_view name) {
    auto& cache = Cache();
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    auto clip = TheLoader().Take(name);
    if (!clip) clip = Generate(name);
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

std::shared_ptr<const AudioClip> ClipLibrary::GetIfMade(std::string_view name, bool* pending) {
    *pending = TheLoader().Pending(name);
    return *pending ? nullptr : Get(name);
}

std::optional<SynthScore> ClipLibrary::Score(std::string_view name) {
    for (const Recipe& r : kRecipes)
        if (name == r.name && r.score) return r.score();
    return std::nullopt;
}

std::vector<std::string> ClipLibrary::Names() {
    std::vector<std::string> names;
    for (const Recipe& r : kRecipes) names.emplace_back(r.name);
    return names;
}

void ClipLibrary::Preload() {
    for (const Recipe& r : kRecipes) Get(r.name);
}

void ClipLibrary::StartLoading() { TheLoader().Start(); }

void ClipLibrary::Clear() {
    TheLoader().Stop();
    Cache().clear();
}

}  // namespace engine
