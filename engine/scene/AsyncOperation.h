#pragma once
#include <string>

namespace engine {

// A background scene load: it finishes on a later frame.
struct AsyncOperation {
    float progress = 0.0f;
    bool isDone = false;
    // Held at 0.9 while false, as a loading screen that waits for the player.
    bool allowSceneActivation = true;
    std::string error;  // set when the load failed; the old scene stays
};

}  // namespace engine
