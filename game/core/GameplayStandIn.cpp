/*
 * Shows the session's mode and level and offers the actions that win the level, move to the next
 * one or return to the menu. State passes between scenes through MenuSession, and the win itself
 * is decided by LevelProgress.
 */
#include "game/core/GameplayStandIn.h"

#include "engine/core/Reflect.h"
#include "engine/device/Device.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"
#include "game/core/LevelProgress.h"
#include "game/core/MenuSession.h"
#include "game/core/ModeTable.h"

namespace game {

void GameplayStandIn::Start() {
    engine::Device::StopSpinner();
    Refresh();
}

void GameplayStandIn::Refresh() {
    const std::string& mode = MenuSession::modeName;
    if (auto* t = modeText.get()) t->text = mode.empty() ? std::string("No mode chosen") : mode;
    if (auto* t = levelText.get()) {
        const ModeInfo* m = ModeTable::Find(mode);
        // Only a known mode with no level count is endless; an unknown name still shows a level.
        // LevelNum is 0-based, so 0 reads as Level 1.
        t->text = m && m->levelCount == 0
                      ? std::string("Endless run")
                      : "Level " + std::to_string(MenuSession::LevelNum + 1) + "  (vehicle " +
                            std::to_string(MenuSession::currentVehicle) + ")";
    }
}

void GameplayStandIn::Home() { engine::SceneManager::LoadScene(scenes::kMenu); }

void GameplayStandIn::CompleteLevel() {
    // Complete may advance LevelNum, so the message uses out.level, the level just won.
    ProgressOutcome out = LevelProgress::Complete(MenuSession::modeName, MenuSession::LevelNum);
    if (auto* t = resultText.get())
        t->text =
            "Level " + std::to_string(out.level + 1) + " cleared" +
            (out.coinsAdded ? "  +" + std::to_string(out.coinsAdded) + " coins" : std::string());
}

void GameplayStandIn::NextLevel() {
    // Stored before the reload, because the reloaded scene reads LevelNum again in Refresh.
    MenuSession::LevelNum = LevelProgress::NextLevel(MenuSession::modeName, MenuSession::LevelNum);
    engine::SceneManager::ReloadActiveScene();
}

ENGINE_REFLECT(GameplayStandIn, engine::Behaviour) {
    r.field("modeText", &GameplayStandIn::modeText)
        .field("levelText", &GameplayStandIn::levelText)
        .field("resultText", &GameplayStandIn::resultText);
    r.op("Home", &GameplayStandIn::Home)
        .op("CompleteLevel", &GameplayStandIn::CompleteLevel)
        .op("NextLevel", &GameplayStandIn::NextLevel);
}

}  // namespace game
