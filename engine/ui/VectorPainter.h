#pragma once
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "engine/render/Image.h"

namespace engine::ui {

// Antialiased shapes painted over an RGBA image. Coordinates are 0..1 across the image,
// y down (as the image rows are); coverage comes from signed distances, one pixel soft.
class VectorPainter {
public:
    explicit VectorPainter(engine::Image& target) : img_(target) {}

    void RoundRect(glm::vec2 min, glm::vec2 max, float radius, glm::vec4 top, glm::vec4 bottom);
    void Circle(glm::vec2 c, float r, glm::vec4 color);
    void Ring(glm::vec2 c, float r, float thickness, glm::vec4 color);
    void Line(glm::vec2 a, glm::vec2 b, float width, glm::vec4 color);
    void Polygon(const std::vector<glm::vec2>& points, glm::vec4 color);
    // Seven-segment digits, centred on `c`, `h` tall.
    void Number(int value, glm::vec2 c, float h, float stroke, glm::vec4 color);
    // Clears what is inside (cut-outs such as a keyhole).
    void EraseCircle(glm::vec2 c, float r);
    void EraseRect(glm::vec2 min, glm::vec2 max, float radius);

private:
    template <class Sdf, class Paint>
    void Fill(glm::vec2 lo, glm::vec2 hi, Sdf&& sdf, Paint&& paint);
    void Blend(int x, int y, glm::vec4 c, float coverage);
    engine::Image& img_;
};

}  // namespace engine::ui
