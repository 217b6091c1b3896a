#pragma once
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <string>

#include "engine/render/Image.h"
#include "engine/ui/SpriteRecipe.h"

namespace engine::ui {

// A named picture for images: made from a recipe (drawn on first use) or handed in by code.
struct Sprite {
    std::string name;
    glm::ivec2 size{64, 64};  // pixels
    SpriteRecipe recipe;
    // 9-slice borders in pixels (left, bottom, right, top): corners keep their size when
    // a sliced image stretches.
    glm::vec4 border{0.0f};
    std::shared_ptr<const engine::Image> image;  // filled in by SpriteLibrary on first use
};

}  // namespace engine::ui
