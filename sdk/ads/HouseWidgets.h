#pragma once
#include <glm/vec2.hpp>
#include <string>

#include "engine/core/Color.h"
#include "engine/ui/Text.h"

namespace engine {
class GameObject;
}

namespace sdk::house {

// The few widget shapes the house ads are drawn from, in canvas units.
// A widget stretched between two anchor corners of its parent (0..1 each), inset by `inset`.
engine::GameObject* Stretched(engine::GameObject* parent, const std::string& name,
                              glm::vec2 anchorMin, glm::vec2 anchorMax, float inset = 0.0f);
// A widget of a fixed size pinned at an anchor of its parent.
engine::GameObject* Pinned(engine::GameObject* parent, const std::string& name, glm::vec2 anchor,
                           glm::vec2 offset, glm::vec2 size);
void Fill(engine::GameObject* go, engine::Color color, const std::string& sprite = "",
          bool blocksPresses = false);
engine::ui::Text* Label(engine::GameObject* go, const std::string& text, int size,
                        engine::ui::TextAnchor align, bool bold = false);

}  // namespace sdk::house
