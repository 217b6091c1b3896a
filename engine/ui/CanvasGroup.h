#pragma once
#include "engine/core/Behaviour.h"

namespace engine::ui {

// Fades, locks or lets the pointer through a whole subtree at once.
class CanvasGroup : public Behaviour {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;

    // The combined effect of every enabled group on `go` and its parents.
    static float AlphaAt(const GameObject* go);
    static bool InteractableAt(const GameObject* go);
    static bool BlocksRaycastsAt(const GameObject* go);
};

}  // namespace engine::ui
