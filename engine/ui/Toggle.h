#pragma once
#include <vector>

#include "engine/ui/Selectable.h"
#include "engine/core/Call.h"

namespace engine::ui {

// An on/off switch; its graphic (a tick) shows while it is on.
class Toggle : public Selectable {
public:
    bool isOn = true;
    Ref<Graphic> graphic;
    // Calls without an "arg" receive the new state.
    std::vector<Call> onValueChanged;

    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    void OnPointerClick(const PointerEventData& e) override;
    void OnSubmit() override;
    void OnEnable() override { ShowGraphic(); }
    void LateUpdate() override;

private:
    void ShowGraphic();
};

}  // namespace engine::ui
