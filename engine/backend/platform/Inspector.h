#pragma once
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <vector>

#include "engine/core/Ref.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

class GameObject;

// F1: the live object tree of the loaded scenes and the reflected fields of the selected
// object's components, with Dear ImGui over the game's picture. Off by default; while it has
// the mouse or keyboard, the game does not see them.
class Inspector {
public:
    Inspector() = default;
    ~Inspector();
    Inspector(const Inspector&) = delete;
    Inspector& operator=(const Inspector&) = delete;

    // Needs the window's GL context current. False (and the inspector stays off) on failure.
    bool Init(SDL_Window* window, void* glContext);
    void ProcessEvent(const SDL_Event& e);
    bool wantsMouse() const;
    bool wantsKeyboard() const;
    // Whether a window point (points, origin top-left) lies on one of the inspector's panels as
    // last drawn. A press there belongs to the inspector even when the mouse jumped onto the
    // panel in the same frame, before Dear ImGui's own hover test could catch up.
    bool Covers(glm::vec2 windowPoint) const;
    // Draws onto framebuffer 0 after the game's frame is presented there.
    void Draw();
    bool ready() const { return ready_; }

private:
    void DrawTree(GameObject* go);
    void DrawSelection();
    void RememberPanel();  // the current ImGui window, for Covers
    bool ready_ = false;
    Ref<GameObject> selected_;       // empties itself when the object is destroyed
    std::vector<glm::vec4> panels_;  // x, y, width, height of each panel last frame
};

}  // namespace engine
