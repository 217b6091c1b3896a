#pragma once
#include <glm/vec2.hpp>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
}
namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace game {

// A short message over the menu ("Locked", "Not enough coins") with a sound: the answer to a
// press that the menu refuses. It only shows; it changes nothing else. It sits just above the
// button that was pressed (below it when there is no room above), so it never hides that
// button and shows where the player is looking; shown by anything else it keeps its place.
class MenuNotice : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> box;
    engine::Ref<engine::ui::Text> message;
    engine::Ref<engine::AudioSource> sound;
    std::string clip = "beep";
    float duration = 1.5f;  // seconds on screen
    float gap = 24.0f;      // canvas units between the notice and the pressed button

    void Show(const std::string& text);
    // The same beside `pressed` (none: its designed place), for an answer that comes later
    // than the press.
    void ShowBeside(const std::string& text, const engine::ui::Button* pressed);
    void Update() override;

private:
    void PlaceBeside(const engine::ui::Button* pressed);
    float left_ = 0.0f;
    bool homeKnown_ = false;
    glm::vec2 home_{0.0f};
};

}  // namespace game
