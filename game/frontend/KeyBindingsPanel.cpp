/*
 * Builds one row per action and runs the wait for a new key or pad button. Start makes the rows
 * and gives each cell button a listener that calls Capture; Capture records the cell and takes the
 * input hold, Update looks for a press and binds it, and Finish ends the wait. action_ and slot_
 * mark the cell being waited for and are both -1 when idle. Each way out of a wait passes through
 * Finish, which releases the hold.
 */
#include "game/frontend/KeyBindingsPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/KeyBindings.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {

using engine::Input;
using engine::KeyBindings;

ENGINE_REFLECT(KeyBindingsPanel, engine::Behaviour) {
    r.field("content", &KeyBindingsPanel::content)
        .field("notice", &KeyBindingsPanel::notice)
        .field("rowHeight", &KeyBindingsPanel::rowHeight)
        .field("waitingText", &KeyBindingsPanel::waitingText);
    r.field("waiting", &KeyBindingsPanel::waiting).readOnly();
    r.op("Cancel", &KeyBindingsPanel::Cancel)
        .op("ResetToDefaults", &KeyBindingsPanel::ResetToDefaults)
        .op("Refresh", &KeyBindingsPanel::Refresh);
}

namespace {
const char* const kCells[] = {"Key0", "Key1", "Pad"};

// Gives nullptr for a null object or a path that is not found, so a row lacking some cell is
// simply skipped.
engine::GameObject* Child(engine::GameObject* go, const std::string& path) {
    engine::Transform* t = go ? go->transform()->Find(path) : nullptr;
    return t ? t->gameObject() : nullptr;
}
void SetText(engine::GameObject* go, const std::string& path, const std::string& text) {
    if (auto* c = Child(go, path))
        if (auto* t = c->GetComponent<engine::ui::Text>()) t->text = text;
}
// A pad cell shows its button if one is bound, else the action's axis, else "-".
std::string Cell(const engine::InputAction& a, int slot) {
    if (slot == KeyBindingsPanel::kPadSlot) {
        const std::string pad = KeyBindings::Pad(a.id);
        if (!pad.empty()) return KeyBindings::PadLabel(pad);
        return a.padAxis.empty() ? "-" : a.padAxis;
    }
    return KeyBindings::KeyLabel(KeyBindings::Key(a.id, slot));
}
}  // namespace

void KeyBindingsPanel::Start() {
    engine::GameObject* list = content.get();
    // The first row is the pattern for copies, so with an empty list nothing is built and rows_
    // stays empty.
    if (!list || list->transform()->childCount() == 0) return;
    std::vector<engine::GameObject*> found;
    for (engine::Transform* t : list->transform()->children()) found.push_back(t->gameObject());
    const auto& actions = KeyBindings::Actions();
    // With 3 rows in the scene and 10 actions this adds Row3 to Row9. Copying comes before the
    // listeners are added below, so a copy starts without the first row's listener.
    while (found.size() < actions.size()) {
        engine::GameObject* row = engine::Instantiate(found.front(), list->transform());
        row->name = "Row" + std::to_string(found.size());
        found.push_back(row);
    }
    for (size_t i = 0; i < found.size(); ++i) {
        engine::GameObject* row = found[i];
        row->SetActive(i < actions.size());
        if (i >= actions.size()) continue;
        // Places each row by its centre: at a height of 96, row 0 sits at -48 and row 1 at -144.
        if (auto* rt = row->GetComponent<engine::ui::RectTransform>())
            rt->anchoredPosition.y = -rowHeight * (static_cast<float>(i) + 0.5f);
        for (int slot = 0; slot < 3; ++slot)
            if (auto* cell = Child(row, kCells[slot]))
                if (auto* b = cell->GetComponent<engine::ui::Button>()) {
                    // Captured by value, so each listener keeps its own row number after the loop
                    // moves on.
                    const int index = static_cast<int>(i);
                    b->AddListener([this, index, slot] { Capture(index, slot); });
                }
        // Rows are added in table order, so an index into rows_ is also the action's index;
        // Refresh relies on this.
        rows_.push_back(row);
    }
    // Sized to the rows in use: 10 actions at 96 make 960.
    if (auto* rt = list->GetComponent<engine::ui::RectTransform>())
        rt->sizeDelta.y = rowHeight * static_cast<float>(actions.size());
    Refresh();
}

void KeyBindingsPanel::Refresh() {
    const auto& actions = KeyBindings::Actions();
    for (size_t i = 0; i < rows_.size() && i < actions.size(); ++i) {
        engine::GameObject* row = rows_[i].get();
        SetText(row, "Label", actions[i].label);
        for (int slot = 0; slot < 3; ++slot) {
            // When idle, action_ is -1 and matches no row, so every cell shows its binding.
            const bool waiting = static_cast<int>(i) == action_ && slot == slot_;
            SetText(row, std::string(kCells[slot]) + "/Label",
                    waiting ? waitingText : Cell(actions[i], slot));
            // Throttle, brake and steering have no pad button of their own: their cell shows the
            // stick or trigger that drives them, and can still take a button.
        }
    }
}

// A second call during a wait moves the wait to the new cell. Bad indices are ignored and leave
// the current wait running.
void KeyBindingsPanel::Capture(int index, int slot) {
    const auto& actions = KeyBindings::Actions();
    if (index < 0 || index >= static_cast<int>(actions.size()) || slot < 0 || slot > kPadSlot)
        return;
    action_ = index;
    slot_ = slot;
    startedFrame_ = engine::Time::frameCount();
    waiting = actions[index].id + (slot == kPadSlot ? " pad" : " key " + std::to_string(slot));
    Input::HoldModal(this);
    Say(slot == kPadSlot
            ? "Press a gamepad button for " + actions[index].label + " (B or Esc cancels)."
            : "Press a key for " + actions[index].label + " (Esc cancels).");
    Refresh();
}

void KeyBindingsPanel::Update() {
    if (action_ < 0) return;
    // The press that opened the wait (Space or Return on the cell) is not the answer.
    if (engine::Time::frameCount() == startedFrame_) return;
    Input::ModalReader reader;
    // Tested before the lists of pressed keys and buttons, so a press that cancels is never bound.
    if (Input::GetKeyDown("escape") || Input::GetButtonDown("Cancel") ||
        Input::GetMouseButtonDown(0)) {
        Cancel();
        return;
    }
    const std::string id = KeyBindings::Actions()[action_].id;
    KeyBindings::Result result;
    if (slot_ == kPadSlot) {
        const auto pressed = Input::padButtonsDown();
        if (pressed.empty()) return;
        // When several buttons go down in one frame, the first in the list is taken; keys work the
        // same way.
        result = KeyBindings::BindPad(id, pressed.front());
    } else {
        const auto pressed = Input::keysDown();
        if (pressed.empty()) return;
        result = KeyBindings::BindKey(id, slot_, pressed.front());
    }
    const auto& a = KeyBindings::Actions()[action_];
    std::string message = result.message;
    // With no message from the binding, the notice reads the cell after the change and so names
    // the new key. A refusal ends the wait too.
    if (message.empty()) message = a.label + ": " + Cell(a, slot_) + ".";
    Finish(message);
}

void KeyBindingsPanel::Cancel() {
    if (action_ < 0) return;
    Finish("Nothing changed.");
}

void KeyBindingsPanel::Finish(const std::string& message) {
    // Cleared before Refresh, or the cell would go on showing waitingText.
    action_ = slot_ = -1;
    waiting.clear();
    Input::ReleaseModal(this);
    Say(message);
    Refresh();
}

void KeyBindingsPanel::ResetToDefaults() {
    // Ends a running wait first, releasing the input; its notice is then replaced by the one
    // below.
    Cancel();
    KeyBindings::ResetToDefaults();
    Say("Every control is back to its default.");
    Refresh();
}

void KeyBindingsPanel::OnDisable() {
    // Closing the list mid-wait must not leave the game's input held.
    if (action_ >= 0) Finish("");
}

void KeyBindingsPanel::Say(const std::string& message) {
    if (auto* t = notice.get()) t->text = message;
}

}  // namespace game
