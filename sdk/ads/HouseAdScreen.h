#pragma once
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "sdk/ads/HouseCreative.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace sdk {

// A full-screen house ad: a card for one of the game's modes or cars over a dark backdrop
// that takes every press. The game stands still behind it (time scale 0, restored on close)
// and hears none of the player's input. Its close control appears after a few seconds of real
// time (for a rewarded ad, when the countdown has earned the reward); the control, Escape,
// Backspace, Enter, Space and the pad's A and B close it once it shows.
class HouseAdScreen : public engine::Behaviour {
public:
    struct Setup {
        bool rewarded = false;
        HouseCreative creative;
        double closeAfter = 3.0;   // interstitial: seconds until the close control shows
        double rewardAfter = 5.0;  // rewarded: seconds until the reward (and the close control)
        std::function<void()> onEarned, onClosed;
    };
    // Builds the screen under `canvas` (a canvas object that survives scene loads).
    static HouseAdScreen* Open(engine::GameObject* canvas, Setup setup);

    void Update() override;
    void OnDestroy() override;
    // The player's close; nothing before the close control shows.
    void Close();
    // Removes the screen without a close event (its ad was destroyed).
    void Dismiss();

    double elapsed() const { return elapsed_; }
    bool closeVisible() const;
    bool earned() const { return earned_; }
    bool rewarded() const { return setup_.rewarded; }

private:
    void Build();
    void Tick();

    Setup setup_;
    double elapsed_ = 0.0;
    bool earned_ = false, closed_ = false, froze_ = false;
    float savedTimeScale_ = 1.0f;
    engine::Ref<engine::GameObject> close_, icon_, selectionBefore_;
    engine::Ref<engine::ui::Text> countdown_;
    engine::Ref<engine::ui::Image> progress_;
};

}  // namespace sdk
