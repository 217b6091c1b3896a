#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace game {

// Shows one of several scene variants (the time of day) and moves on to the next one for the
// next visit.
class ZIRSwitchObjects : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> switchObjects;
    int switchIndex = 0;
    std::string prefKey = "TimesOfDay";
    int index = 0;

    void Awake() override;
};

}  // namespace game
