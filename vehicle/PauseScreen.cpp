/*
 * Freezes the game by setting the global time scale to 0 and shows a panel with the controls text.
 * The pause key reaches Toggle through Update, while the reflected operations can call Pause,
 * Resume and QuitToMenu directly. The paused_ flag, the time scale and the panel are changed
 * together, and Toggle chooses by the flag alone.
 */
#include "vehicle/PauseScreen.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"
#include "vehicle/ControlsHelp.h"
#include "vehicle/KeyMap.h"

namespace vehicle {

ENGINE_REFLECT(PauseScreen, engine::Behaviour) {
    r.field("panel", &PauseScreen::panel)
        .field("helpText", &PauseScreen::helpText)
        .field("menuScene", &PauseScreen::menuScene);
    r.op("Pause", &PauseScreen::Pause)
        .op("Resume", &PauseScreen::Resume)
        .op("Toggle", &PauseScreen::Toggle)
        .op("QuitToMenu", &PauseScreen::QuitToMenu);
}

// The panel starts hidden to match paused_, which starts false.
void PauseScreen::Start() {
    if (auto* t = helpText.get()) t->text = ControlsHelp::Text();
    if (auto* p = panel.get()) p->SetActive(false);
}

void PauseScreen::Update() {
    if (engine::Input::GetActionDown(KeyMap::kPause)) Toggle();
}

// Leaving the scene paused would freeze the next one.
void PauseScreen::OnDisable() {
    // Only a screen that is paused touches the time scale, so disabling an idle one leaves the
    // game's speed alone.
    if (paused_) engine::Time::SetTimeScale(1.0f);
    paused_ = false;
}

void PauseScreen::Pause() {
    paused_ = true;
    engine::Time::SetTimeScale(0.0f);
    if (auto* p = panel.get()) p->SetActive(true);
}

void PauseScreen::Resume() {
    paused_ = false;
    engine::Time::SetTimeScale(1.0f);
    if (auto* p = panel.get()) p->SetActive(false);
}

void PauseScreen::QuitToMenu() {
    // The time scale is global and outlives the scene, so it is restored before the load.
    Resume();
    if (menuScene.empty())
        engine::SceneManager::LoadScene(0);
    else
        engine::SceneManager::LoadScene(menuScene);
}

void PauseScreen::Toggle() {
    if (paused_)
        Resume();
    else
        Pause();
}

}  // namespace vehicle
