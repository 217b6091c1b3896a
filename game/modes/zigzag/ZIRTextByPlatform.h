#pragma once
#include <string>

#include "engine/core/Behaviour.h"

namespace game {

// The start prompt in the words of the device in hand: click, tap or press A.
class ZIRTextByPlatform : public engine::Behaviour {
public:
    std::string computerText = "CLICK TO START";
    std::string mobileText = "TAP TO START";
    std::string consoleText = "PRESS 'A' TO START";
    void Start() override;
};

}  // namespace game
