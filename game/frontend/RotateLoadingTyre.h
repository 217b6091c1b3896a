#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class Text;
}

namespace game {

// The spinning tyre of a loading screen, with a fresh driving tip each time it is shown.
class RotateLoadingTyre : public engine::Behaviour {
public:
    float speed = 180.0f;  // degrees per second about its own forward axis
    engine::Ref<engine::ui::Text> hint_text;
    std::vector<std::string> hints;

    void OnEnable() override;
    void Update() override;
};

}  // namespace game
