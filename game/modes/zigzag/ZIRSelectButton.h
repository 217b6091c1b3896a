#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace game {

// Gives keyboard and pad navigation a starting point when its screen opens.
class ZIRSelectButton : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> selectedButton;
    void OnEnable() override;
};

}  // namespace game
