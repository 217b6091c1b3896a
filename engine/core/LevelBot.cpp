/*
 * Keeps bot factories in a list and returns the first bot one of them makes for the live scene.
 * Registering a name again swaps its factory but keeps its place in the order.
 */
#include "engine/core/LevelBot.h"

#include <utility>
#include <vector>

namespace engine {
namespace {

struct Entry {
    std::string name;
    LevelBots::Factory make;
};

std::vector<Entry>& Factories() {
    // Built on first call, so static initialisers can register in whatever order they run.
    static std::vector<Entry> all;
    return all;
}

}  // namespace

void LevelBots::Register(const std::string& name, Factory make) {
    for (auto& e : Factories())
        if (e.name == name) {
            e.make = std::move(make);
            return;
        }
    Factories().push_back({name, std::move(make)});
}

std::unique_ptr<LevelBot> LevelBots::ForLiveScene() {
    for (auto& e : Factories())
        if (auto bot = e.make()) return bot;
    return nullptr;
}

}  // namespace engine
