#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"

namespace game {

// The settings row that picks the graphics quality: one button per level, each object named
// after its level ("low", "medium", "high"); the saved one shows in `chosenColor`.
class QualitySelector : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> options;
    engine::Color chosenColor{0.32f, 0.72f, 0.53f, 1.0f};
    engine::Color otherColor{0.15f, 0.22f, 0.38f, 1.0f};

    // Saves and applies the level ("low", "medium"; anything else "high").
    void Choose(const std::string& level);
    void Start() override { Refresh(); }
    void Refresh();
};

}  // namespace game
