#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class Text;
}

namespace game {

// The list of the player's controls: one row per action (from the input layer's table) with
// two key cells and a gamepad cell. Pressing a cell waits for the next key or pad button and
// binds it; one that another action holds swaps with it, one the game keeps is refused, and
// Esc (or the pad's B, or a click) cancels. While it waits it holds the input, so the key
// pressed reaches nothing else. "Reset to defaults" puts every control back.
class KeyBindingsPanel : public engine::Behaviour {
public:
    // The rows under `content` (children "Label", "Key0", "Key1", "Pad", each cell a button with
    // a "Label" text), one per action in the table's order; more are copied from the first when
    // the table is longer than the scene's list, and rows beyond it are hidden.
    engine::Ref<engine::GameObject> content;
    engine::Ref<engine::ui::Text> notice;
    float rowHeight = 96.0f;
    std::string waitingText = "...";

    void Start() override;
    void OnDisable() override;
    void Update() override;

    // Starts waiting for a key (slot 0 or 1) or a pad button (slot 2) for action `index`.
    void Capture(int index, int slot);
    void Cancel();
    void ResetToDefaults();
    void Refresh();

    // Read-out for scripts: the action and cell waited for ("gear key 0", "gear pad"), "" none.
    std::string waiting;
    static constexpr int kPadSlot = 2;

private:
    void Finish(const std::string& message);
    void Say(const std::string& message);
    std::vector<engine::Ref<engine::GameObject>> rows_;
    int action_ = -1, slot_ = -1;
    uint64_t startedFrame_ = 0;
};

}  // namespace game
