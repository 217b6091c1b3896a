#pragma once
#include "engine/core/Codec.h"
#include "engine/ui/ColorBlock.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

enum class Navigation { None, Automatic };

// A widget the player can press or reach with the keyboard and gamepad.
class Selectable : public Behaviour {
public:
    bool interactable = true;
    Ref<Graphic> targetGraphic;
    ColorBlock colors;
    Navigation navigation = Navigation::Automatic;
    // Read-out: a mouse pointer is over it (touch has no hover). The pointer router sets it.
    bool hovered = false;

    // Interactable, enabled, active, and not locked by a canvas group.
    bool IsInteractable() const;
    bool isPressed() const { return pressed_; }
    bool isSelected() const;
    void Select();

    // Enter, Submit or gamepad A while this is the selected element.
    virtual void OnSubmit() {}
    virtual void OnSelect() {}
    virtual void OnDeselect() {}

    // Whether a pointer press makes this the selected element. Only widgets the keyboard types
    // into take it: as in desktop UIs, a button pressed by mouse or touch leaves the keyboard's
    // selection where it was, so a later Return or Space does not press it a second time.
    virtual bool SelectsOnPointerPress() const { return false; }

    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    // Drags that start on a widget inside a scroll view scroll the view, as players expect.
    void OnBeginDrag(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnEndDrag(const PointerEventData& e) override;
    void OnPointerEnter(const PointerEventData& e) override;
    void OnPointerExit(const PointerEventData& e) override;
    void LateUpdate() override;
    void OnDisable() override;

protected:
    void ApplyTint();
    // Whether being the selection shows (the keys are in use, or this takes typing).
    bool SelectionDrawn() const;
    bool pressed_ = false;
};

}  // namespace engine::ui

ENGINE_ENUM(engine::ui::Navigation, {"None", engine::ui::Navigation::None},
            {"Automatic", engine::ui::Navigation::Automatic})
