// Draws the game's icon at the sizes a Linux desktop asks for and writes one PNG per size:
//   curbside_icons OUTDIR  ->  OUTDIR/<N>x<N>/apps/io.curbside.Curbside.png
// The art is made by code like every other picture of the game: a rounded tile of asphalt with a
// kerb, a parking bay and a small car in it, each shape a signed distance, so every size is
// anti-aliased from the same description.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include <glm/glm.hpp>

#include "engine/render/Image.h"
#include "engine/render/Png.h"

namespace {

float RoundBox(glm::vec2 p, glm::vec2 centre, glm::vec2 half, float r) {
    const glm::vec2 q = glm::abs(p - centre) - half + r;
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

// Layers from the back; `d` is a distance in icon units (the tile is 0..1), `px` one pixel.
void Blend(glm::vec4& dst, const glm::vec4& colour, float d, float px) {
    const float a = std::clamp(0.5f - d / px, 0.0f, 1.0f) * colour.a;
    dst = glm::vec4(glm::vec3(dst) * (1.0f - a) + glm::vec3(colour) * a, dst.a + a * (1.0f - dst.a));
}

glm::vec4 Shade(glm::vec2 p, float px) {
    glm::vec4 c(0.0f);
    const glm::vec4 asphalt(0.20f, 0.23f, 0.29f, 1.0f), kerb(0.96f, 0.73f, 0.16f, 1.0f),
        line(0.95f, 0.95f, 0.92f, 1.0f), body(0.86f, 0.20f, 0.17f, 1.0f), glass(0.62f, 0.80f, 0.93f, 1.0f),
        tyre(0.08f, 0.08f, 0.09f, 1.0f);
    const float tile = RoundBox(p, {0.5f, 0.5f}, {0.46f, 0.46f}, 0.12f);
    Blend(c, asphalt, tile, px);
    // The kerb along the bottom, clipped to the tile.
    Blend(c, kerb, std::max(tile, RoundBox(p, {0.5f, 0.86f}, {0.5f, 0.06f}, 0.0f)), px);
    // The bay: two white lines either side of the car.
    for (float x : {0.22f, 0.78f}) Blend(c, line, RoundBox(p, {x, 0.52f}, {0.025f, 0.26f}, 0.02f), px);
    // The car, seen from above, nose up.
    for (float x : {0.35f, 0.65f})
        for (float y : {0.36f, 0.66f}) Blend(c, tyre, RoundBox(p, {x, y}, {0.035f, 0.07f}, 0.02f), px);
    Blend(c, body, RoundBox(p, {0.5f, 0.51f}, {0.15f, 0.26f}, 0.08f), px);
    Blend(c, glass, RoundBox(p, {0.5f, 0.41f}, {0.11f, 0.06f}, 0.03f), px);
    Blend(c, glass, RoundBox(p, {0.5f, 0.66f}, {0.10f, 0.04f}, 0.02f), px);
    return c;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: curbside_icons OUTDIR\n");
        return 2;
    }
    for (int size : {16, 24, 32, 48, 64, 128, 256, 512}) {
        engine::Image img(size, size);
        const float px = 1.0f / static_cast<float>(size);
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const glm::vec4 c = Shade({(x + 0.5f) * px, (y + 0.5f) * px}, px);
                // Straight colour out: the blend above keeps premultiplied sums.
                img.SetPixelF(x, y, c.a > 0.0f ? glm::vec4(glm::vec3(c) / c.a, c.a) : glm::vec4(0.0f));
            }
        const std::string n = std::to_string(size);
        const std::filesystem::path dir = std::filesystem::path(argv[1]) / (n + "x" + n) / "apps";
        std::filesystem::create_directories(dir);
        if (!engine::WritePng((dir / "io.curbside.Curbside.png").string(), img)) return 1;
    }
    return 0;
}
