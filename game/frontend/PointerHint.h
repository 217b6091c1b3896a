#pragma once
#include <string>

#include "engine/core/Behaviour.h"

namespace game {

// A hint whose wording follows the pointer in use: "click"/"drag" with a mouse, "tap"/"swipe"
// on a touch screen. Writes the Text on its object.
class PointerHint : public engine::Behaviour {
public:
    std::string mouseText, touchText;
    void Update() override;
};

}  // namespace game
