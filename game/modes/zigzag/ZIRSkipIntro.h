#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Animation;
}

namespace game {

// Holding the skip button jumps a playing intro (and the menu animation after it) to its end.
class ZIRSkipIntro : public engine::Behaviour {
public:
    engine::Ref<engine::Animation> introAnimation, menuAnimation;
    std::string skipButton = "Fire1";  // virtual button

    void Update() override;
    void SkipIntro();
};

}  // namespace game
