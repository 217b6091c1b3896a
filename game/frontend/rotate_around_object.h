#pragma once
#include <glm/vec2.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace game {

// The garage camera's orbit: drags turn `parent` (the pivot the camera hangs from) about the
// vertical axis without limit and about the horizontal axis between the limits; the pivot
// eases towards the dragged rotation every frame.
class rotate_around_object : public engine::Behaviour {
public:
    int downLimit = -10;  // degrees
    int upLimit = 30;
    float Custom_rot_speed = 5.0f;  // blend rate per second
    float dragRotation = 0.0f;      // degrees about the vertical axis
    float dragRotationY = 0.0f;     // degrees about the horizontal axis
    engine::Ref<engine::GameObject> parent;

    // One drag movement, in screen pixels.
    void Drag(glm::vec2 delta);
    // Back to the front view.
    void ResetDrag();
    void Update() override;

    static constexpr float kDegreesPerPixel = 0.06f;
};

}  // namespace game
