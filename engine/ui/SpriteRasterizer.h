#pragma once
#include "engine/render/Image.h"
#include "engine/ui/SpriteRecipe.h"

namespace engine::ui {

// Draws a sprite recipe into RGBA pixels on the CPU, for the renderer to upload.
class SpriteRasterizer {
public:
    static engine::Image Rasterize(const SpriteRecipe& recipe, int width, int height);
};

}  // namespace engine::ui
