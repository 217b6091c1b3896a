#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "game/gameplay/LevelPause.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
}
}  // namespace engine

namespace game {

// Esc (or the pad's Start) pauses the lot as the other modes' pause does: time stands still,
// the cars take no taps, swipes or keys, and a panel offers RESUME, RETRY and HOME. Retry and
// Home press the HUD's own buttons, so leaving from the pause reloads exactly as they do.
// Once the level is won the pause is not offered (the result panel has its own Next).
class EscapePause : public LevelPause {
public:
    engine::Ref<engine::GameObject> completePanel;
    engine::Ref<engine::ui::Button> retryButton, homeButton;  // the HUD's

    void Update() override;
    void Retry() override;
    void Home() override;

protected:
    bool MayPause() const override;
    void OnPaused() override;
    void OnResumed() override;

private:
    void Leave(engine::ui::Button* hudButton);
    // The lot's controls (every car, the keyboard's car picker), held still while paused.
    std::vector<engine::Ref<engine::Behaviour>> held_;
    uint64_t resumedFrame_ = 0;
};

}  // namespace game
