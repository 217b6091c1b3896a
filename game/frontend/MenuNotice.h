#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
}
namespace engine::ui {
class Text;
}

namespace game {

// A short message over the menu ("Locked", "Not enough coins") with a sound: the answer to a
// press that the menu refuses. It only shows; it changes nothing else.
class MenuNotice : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> box;
    engine::Ref<engine::ui::Text> message;
    engine::Ref<engine::AudioSource> sound;
    std::string clip = "beep";
    float duration = 1.5f;  // seconds on screen

    void Show(const std::string& text);
    void Update() override;

private:
    float left_ = 0.0f;
};

}  // namespace game
