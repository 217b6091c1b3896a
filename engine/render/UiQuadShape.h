#pragma once
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <memory>

#include "engine/render/UiLayer.h"

namespace engine {

// How a UI quad lands on the output, worked out once for every UI drawer (the GL renderer and
// the CPU painter), so both put the same quad on the same pixels.
struct UiQuadCorner {
    glm::vec2 position;  // output pixels, origin top-left, rotation applied
    glm::vec2 uv;        // the quad's uvRect corner (0..1 of the picture, v = 0 at its top)
    glm::vec2 local;     // output pixels from the unrotated rect's centre (the corner test)
};

struct UiQuadShape {
    // Top-left, top-right, bottom-right, bottom-left of the rect before rotation.
    UiQuadCorner corners[4];
    glm::vec2 half;  // half the rect's size in output pixels
    float radius;    // corner radius in output pixels, at most half the shorter side
};

UiQuadShape ShapeOf(const UiQuad& q, glm::vec2 scale);

// How much of a pixel whose centre is `local` (output pixels from the rect's centre) a rect of
// `half` size with corners of `radius` covers: a signed distance to the rounded outline turned
// into a one-pixel ramp. The UI fragment shader (GlShaderSources) says the same in GLSL.
float RoundedCornerCoverage(glm::vec2 local, glm::vec2 half, float radius);

// Output pixels a clip rect lets through, origin top-left, [x0, x1) x [y0, y1): every pixel the
// rect touches.
struct UiPixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};
UiPixelRect ClipPixels(const UiRect& rect, glm::vec2 scale);

// The mip level a quad is sampled at (the same over a quad): log2 of the most texels per pixel
// along either side, never below kEnlargedLod for a picture.
float QuadLod(glm::vec2 texels, glm::vec2 pixels);

// A picture drawn at its size or bigger is sampled just above level 0: atlas pages magnify
// nearest (so plain colour and glyphs, drawn texel for pixel, cost one fetch), and this keeps
// an enlarged picture filtered (level 0 bilinear).
constexpr float kEnlargedLod = 1.0f / 256.0f;

// Whether the uvRect stays on the picture (an atlas region serves it) or repeats it (it needs a
// texture of its own to wrap around).
bool InUnitSquare(const glm::vec4& uvRect);

// The picture a quad shows: its own image, else the texture library's picture of its name;
// null for plain colour or a name the library does not know.
std::shared_ptr<const Image> QuadPicture(const UiQuad& q);

}  // namespace engine
