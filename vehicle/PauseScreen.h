#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class Text;
}

namespace vehicle {

// Stops game time and shows the control map; the pause key or a button brings it back.
class PauseScreen : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::ui::Text> helpText;
    std::string menuScene;  // where QuitToMenu goes; empty: the first scene of the build list

    void Start() override;
    void Update() override;
    void OnDisable() override;
    void Pause();
    void Resume();
    void Toggle();
    // Game time back on, then the menu scene.
    void QuitToMenu();
    bool paused() const { return paused_; }

private:
    bool paused_ = false;
};

}  // namespace vehicle
