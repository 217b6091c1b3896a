#pragma once
#include <SDL2/SDL.h>

#include <cstdlib>
#include <functional>

#include "engine/backend/platform/WindowSession.h"

namespace engine {

// A start that brings GL up on the loading thread, on the test's X server.
inline WindowOptions LoadingStart() {
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("CURBSIDE_OPENING_WINDOW");
    unsetenv("CURBSIDE_GL_LOADER");
    WindowOptions options;
    options.width = 400;
    options.height = 300;
    options.openingColor = glm::vec3(0.8f, 0.4f, 0.2f);
    options.glOnLoadingThread = true;
    return options;
}

// Frames (pumped and presented as the game loop does) until GL took over; how many it took.
inline int FramesUntilGl(WindowSession& win, const std::function<void()>& eachFrame = {}) {
    int frames = 0;
    for (; frames < 500 && !win.glReady(); ++frames) {
        if (!win.Pump(0.01)) break;
        if (win.glReady()) break;  // this frame is GL's
        win.Present(frames * 0.01);
        if (eachFrame) eachFrame();
        SDL_Delay(5);
    }
    return frames;
}

}  // namespace engine
