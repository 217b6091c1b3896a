#pragma once
#include <string>
#include <vector>

#include "engine/core/EngineSystem.h"

namespace game {

// Every call made to the ad service in this process, in order, so tests and the console
// (`ads.count("OP")`, `ads.last`) can see what the game asked for.
class AdCallLog : public engine::EngineSystem {
public:
    static AdCallLog* Get();
    static void Record(const std::string& op);
    static int Count(const std::string& op);
    const std::vector<std::string>& calls() const { return calls_; }
    void OnRestart() override { calls_.clear(); }

private:
    std::vector<std::string> calls_;
};

}  // namespace game
