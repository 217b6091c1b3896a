#pragma once

#include "engine/core/Behaviour.h"

namespace game {

// Keeps a camera's view at least as wide as the scene was framed for. A scene is laid out for
// one screen shape (`referenceAspect`, width over height); in a window narrower than that the
// camera shows more height instead of cutting off the sides: an orthographic camera grows its
// size, a perspective one its field of view. Wider windows keep the scene's own framing.
class KeepViewWidth : public engine::Behaviour {
public:
    float referenceAspect = 16.0f / 9.0f;

    void Awake() override;
    void Start() override { Fit(); }
    void Update() override { Fit(); }

private:
    void Fit();
    float size_ = 0.0f, fov_ = 0.0f;  // as the scene set them
};

}  // namespace game
