#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class InputField;
}

namespace game {

// A level-preview tool for gameplay scenes: shows the level typed into a field and puts the
// player's vehicle on that level's start.
class GameLevelsChecker : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> vechicle;
    std::vector<engine::Ref<engine::GameObject>> poses;
    std::vector<engine::Ref<engine::GameObject>> levels;
    bool isParkingEscape = false;
    bool isAdvParking = false;                           // kept for scene data; unused
    std::vector<engine::Ref<engine::GameObject>> areas;  // kept for scene data; unused

    static inline int levelNum = 0;
    static constexpr int kLastLevel = 19;

    void Start() override;
    // The field's text as a whole number, at most the last level; anything else is ignored.
    void SetLevelNum(engine::ui::InputField* inputField);
    // Same, from a text (the console and tests).
    static void SetLevelNumFromText(const std::string& text);
    void ShowLevel();
};

}  // namespace game
