#pragma once
#include <string>

#include "engine/core/Behaviour.h"

namespace game {

// Process-wide switches, set once when the game starts. No object carries one; the type is
// registered only so its class-wide fields reset with a fresh process and read in the console.
class Constants : public engine::Behaviour {
public:
    // "0" stops every ad load; the hook for a remote setting, nothing in the game changes it.
    static inline std::string adsRemoteConfigStatus = "1";
    static bool AdsAllowed() { return adsRemoteConfigStatus != "0"; }
};

}  // namespace game
