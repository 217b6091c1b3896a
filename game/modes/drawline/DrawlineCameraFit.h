#pragma once

#include "engine/core/Behaviour.h"

namespace game {

// Keeps the whole lot across the top-down camera's view. The scene is laid out for a 9:16
// screen; a window narrower than that (the game letterboxes only wider ones) would cut off the
// kerbs and the coins near them, so the camera then shows more height instead.
class DrawlineCameraFit : public engine::Behaviour {
public:
    float size = 16.0f;      // half the view height on a 9:16 screen, metres
    float halfWidth = 9.0f;  // half the lot's width that must stay in view, metres

    void Start() override { Fit(); }
    void Update() override { Fit(); }

private:
    void Fit();
};

}  // namespace game
