#pragma once
#include <glm/vec4.hpp>
#include <string>

#include "engine/ui/Graphic.h"

namespace engine::ui {

// A whole texture by name (a TextureLibrary name or a camera's render target name).
class RawImage : public Graphic {
public:
    std::string texture;
    glm::vec4 uvRect{0.0f, 0.0f, 1.0f, 1.0f};  // x, y, w, h in 0..1
};

}  // namespace engine::ui
