#pragma once
#include <glm/vec2.hpp>
#include <optional>

#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"
#include "engine/input/PointerRouter.h"

namespace engine::ui {

class Graphic;
class Selectable;

// Pointer hit tests for widgets (asked before colliders) and the selected element that the
// keyboard and gamepad move between and press.
class EventSystem : public EngineSystem, public PointerRaycaster {
public:
    EventSystem();
    static EventSystem* current();

    void SetSelectedGameObject(GameObject* go);
    GameObject* currentSelectedGameObject() const { return selected_.get(); }

    int order() const override { return 0; }
    // The object that handles a press at `screen`: the hit graphic's nearest object (itself
    // or a parent) with a behaviour other than drawing; the graphic's own object when none
    // has one, so panels block what is behind them. nullptr when no widget is hit.
    GameObject* Raycast(glm::vec2 screen) override;
    // The topmost raycast-target graphic under `screen`.
    Graphic* RaycastGraphic(glm::vec2 screen) const;
    // A widget's centre on screen, for the console's `tap "PATH"`.
    static std::optional<glm::vec2> Locate(GameObject* go);

    // Keyboard and gamepad: moves the selection toward `dir` (screen, y up) to the nearest
    // interactable selectable that way, sideways offset counting double; false when there is
    // none that way (the selection never wraps around).
    bool Move(glm::vec2 dir);
    bool MoveNext(bool backwards);
    bool Submit();

    // Whether the keyboard's choice is drawn: from the first press of a key (other than a
    // modifier) or a pad button, or a stick move, until the next click or touch. A player who only
    // points never sees a strong outline on a button they did not aim at beside the faint one under
    // the mouse, while Return and the arrows still start from the panel's choice as before.
    bool selectionShown() const { return selectionShown_; }

    void BeginFrame() override;
    void OnRestart() override;

private:
    bool registered_ = false;
    Ref<GameObject> selected_;
    glm::vec2 lastAxis_{0.0f};
    bool selectionShown_ = false;
};

}  // namespace engine::ui
