/*
 * Shows one level of a gameplay scene and puts the vehicle on its pose. The typed number goes into
 * levelNum, which is static and so outlives the scene reload that ShowLevel asks for; Start then
 * applies it in the fresh scene. Until a reload, a new number changes nothing on screen.
 */
#include "game/frontend/GameLevelsChecker.h"

#include <algorithm>
#include <charconv>

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/InputField.h"

namespace game {

void GameLevelsChecker::Start() {
    // kLastLevel does not depend on this scene's list, so a valid number may still have no level
    // here.
    if (levelNum < 0 || levelNum >= static_cast<int>(levels.size())) return;
    if (auto* level = levels[levelNum].get()) level->SetActive(true);
    if (isParkingEscape || levelNum >= static_cast<int>(poses.size())) return;
    auto* car = vechicle.get();
    auto* pose = poses[levelNum].get();
    if (car && pose)
        car->transform()->SetPositionAndRotation(pose->transform()->position(),
                                                 pose->transform()->rotation());
}

void GameLevelsChecker::SetLevelNumFromText(const std::string& text) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a number: "12a", " 5" and values too big for an int leave levelNum as
    // it was, while "25" becomes 19.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return;
    // Negative levels do not exist; the field should not offer them, but a typed one lands on 0.
    levelNum = std::clamp(value, 0, kLastLevel);
}

void GameLevelsChecker::SetLevelNum(engine::ui::InputField* inputField) {
    if (inputField) SetLevelNumFromText(inputField->text());
}

void GameLevelsChecker::ShowLevel() { engine::SceneManager::ReloadActiveScene(); }

ENGINE_REFLECT(GameLevelsChecker, engine::Behaviour) {
    r.field("vechicle", &GameLevelsChecker::vechicle)
        .field("poses", &GameLevelsChecker::poses)
        .field("levels", &GameLevelsChecker::levels)
        .field("isParkingEscape", &GameLevelsChecker::isParkingEscape)
        .field("isAdvParking", &GameLevelsChecker::isAdvParking)
        .field("areas", &GameLevelsChecker::areas);
    r.staticField("levelNum", &GameLevelsChecker::levelNum);
    r.op("SetLevelNum", &GameLevelsChecker::SetLevelNum)
        .op("ShowLevel", &GameLevelsChecker::ShowLevel);
}

}  // namespace game
