#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class Scrollbar;
class Text;
}  // namespace engine::ui

namespace game {

// The settings rows only the desktop game has: music and effects volume (a slider each, with
// - and + buttons for the keyboard and pad), fullscreen, and power saving (the window's rest
// when the game is left alone). They change the mixer and the window
// at once and are kept in the desktop settings file, not in the saved progress.
class DesktopSettingsPanel : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Scrollbar> musicBar, effectsBar;
    engine::Ref<engine::ui::Text> musicText, effectsText, fullscreenText, powerSavingText;
    int step = 10;  // percent per press of - or +

    void Start() override { Refresh(); }
    void OnEnable() override { Refresh(); }
    void Update() override;

    // The sliders pass 0..1.
    void SetMusic(float level);
    void SetEffects(float level);
    // -1 or +1 steps.
    void StepMusic(int direction);
    void StepEffects(int direction);
    void ToggleFullscreen();
    void TogglePowerSaving();
    void Refresh();

private:
    bool shownFullscreen_ = false;
};

}  // namespace game
