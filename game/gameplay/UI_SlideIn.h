#pragma once
#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Codec.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class RectTransform;
}

namespace game {
enum class SlideType { FromBottom = 0, FromTop = 1, FromLeft = 2, FromRight = 3 };
}

ENGINE_ENUM(game::SlideType, {"FromBottom", game::SlideType::FromBottom},
            {"FromTop", game::SlideType::FromTop}, {"FromLeft", game::SlideType::FromLeft},
            {"FromRight", game::SlideType::FromRight})

namespace game {

// A HUD control that slides in from off screen each time it is switched on, easing toward the
// place it had when the scene was set up.
class UI_SlideIn : public engine::Behaviour {
public:
    SlideType slideType = SlideType::FromBottom;
    engine::Ref<engine::ui::RectTransform> rectObject;  // its own when empty
    glm::vec2 anchoredPosition{0.0f};                   // where it comes to rest
    glm::vec2 startingPosition{0.0f};                   // where the slide began
    float smooth = 0.2f;                                // share of the way covered each frame

    // Sends the control off the top of the screen.
    void Close();

    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    bool placed_ = false;
};

}  // namespace game
