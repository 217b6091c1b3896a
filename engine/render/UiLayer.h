#pragma once
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/render/Image.h"

namespace engine {

// Canvas pixel coordinates: origin at the top-left of the canvas, x right, y down.
struct UiRect {
    float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;
};

// A coloured, optionally textured, optionally rounded rectangle.
struct UiQuad {
    UiRect rect;
    glm::vec4 color{1.0f};
    std::string textureName;                   // TextureLibrary name; empty = plain colour
    std::shared_ptr<const Image> image;        // overrides textureName
    int renderTarget = 0;                      // > 0: shows that camera target (raw image)
    glm::vec4 uvRect{0.0f, 0.0f, 1.0f, 1.0f};  // u, v, w, h; v = 0 is the image's top row
    bool clip = false;                         // when set, nothing outside clipRect is drawn
    UiRect clipRect;
    float rotation = 0.0f;        // degrees, clockwise on screen, around the pivot
    glm::vec2 pivot{0.5f, 0.5f};  // in the rect, 0..1 from the top-left
    float cornerRadius = 0.0f;    // canvas pixels; rounded corners, antialiased
};

enum class TextAlign { Left, Center, Right };
enum class TextVAlign { Top, Middle, Bottom };

// Text laid out inside a box.
struct UiText {
    std::string text;                 // UTF-8; '\n' breaks lines
    std::string font = "DejaVuSans";  // file stem in assets/fonts
    float fontSize = 32.0f;           // canvas pixels
    glm::vec4 color{1.0f};
    UiRect box;
    TextAlign align = TextAlign::Left;
    TextVAlign valign = TextVAlign::Top;
    bool wrap = true;          // break at spaces to fit the box width
    float lineSpacing = 1.0f;  // multiple of the font's line height
    bool clip = false;
    UiRect clipRect;
};

using UiElement = std::variant<UiQuad, UiText>;

// One canvas: elements drawn in list order (later on top), stretched over the whole output.
struct UiLayer {
    glm::vec2 canvasSize{1920.0f, 1080.0f};
    int sortOrder = 0;
    std::vector<UiElement> elements;
};

}  // namespace engine
