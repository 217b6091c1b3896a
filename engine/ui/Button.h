#pragma once
#include <functional>
#include <vector>

#include "engine/core/Call.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

// Calls its click list when pressed and released on it (or submitted from the keyboard).
class Button : public Selectable {
public:
    std::vector<Call> onClick;

    // Code-side listeners, called after the data calls.
    void AddListener(std::function<void()> f) { listeners_.push_back(std::move(f)); }
    void RemoveAllListeners() { listeners_.clear(); }
    // What a click does; nothing when the button is not interactable.
    void Press();
    int clickCount() const { return clicks_; }
    // The button whose click lists are running right now (nullptr outside a press), so what a
    // click calls can find the control that was pressed.
    static Button* pressing() { return pressing_; }

    void OnPointerClick(const PointerEventData& e) override;
    void OnSubmit() override { Press(); }

private:
    std::vector<std::function<void()>> listeners_;
    int clicks_ = 0;
    static inline Button* pressing_ = nullptr;
};

}  // namespace engine::ui
