#pragma once
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <map>
#include <optional>

union SDL_Event;

namespace engine {

// How window points map to the game's screen: the window size in points, the drawable in
// pixels and the game's frame inside it (see Letterbox).
struct ScreenMapping {
    glm::ivec2 window{1280, 720};
    glm::ivec2 drawable{1280, 720};
    glm::ivec4 frame{0, 0, 1280, 720};
};

// What the window loop itself should do after an event.
struct WindowActions {
    bool quit = false;
    bool toggleFullscreen = false;  // F11, Alt+Enter
    bool screenshot = false;        // F9
    bool toggleFrameTime = false;   // F3
    bool toggleInspector = false;   // F1
};

// Turns SDL's keyboard, mouse and touch events into engine::Input: the mouse is pointer 0
// (and so touch 0), its right and middle buttons the mouse buttons 1 and 2; every finger on a
// touch screen is a touch of its own. Keys go by the engine's names (KeyNames).
class SdlInputPump {
public:
    // `uiWantsMouse/Keyboard`: the developer inspector has the focus, so the game gets nothing.
    void Handle(const SDL_Event& e, const ScreenMapping& map, WindowActions& actions,
                bool uiWantsMouse = false, bool uiWantsKeyboard = false);
    // Where a mouse button or finger goes down, in window points (origin top-left); nothing for
    // any other event. Lets the window ask whether the press lands on a developer panel.
    static std::optional<glm::vec2> PressPoint(const SDL_Event& e, const ScreenMapping& map);
    // Lets go of everything held (the window lost focus: no key may stay stuck down).
    void ReleaseAll();
    int fingersDown() const { return static_cast<int>(fingers_.size()); }

private:
    int PointerForFinger(int64_t finger);
    std::map<int64_t, int> fingers_;  // SDL finger id -> engine pointer id
    std::map<int, bool> mouseHeld_;   // engine pointer id of each held mouse button
    std::map<int, bool> keysHeld_;    // SDL keycodes held
};

}  // namespace engine
