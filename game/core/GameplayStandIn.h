#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class Text;
}

namespace game {

// Holds the place of a gameplay scene until the real one exists: shows the mode and level it
// was given, wins the level through the progress rule, and goes home to the menu, so the whole
// menu loop can be walked.
class GameplayStandIn : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Text> modeText, levelText, resultText;

    void Start() override;
    void Home();
    void CompleteLevel();
    // The "next" action: the following level of the mode, this scene again.
    void NextLevel();

private:
    void Refresh();
};

}  // namespace game
