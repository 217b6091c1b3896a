#pragma once
#include <string>

#include "engine/core/Behaviour.h"

// A strip across the top of the screen that tells the player their progress is not being
// saved (and why). It survives scene loads, lets presses through, and goes after a while.
class SaveNotice : public engine::Behaviour {
public:
    static void Show(const std::string& text);
    double shownUntil = 0.0;  // real time
    void Update() override;
};
