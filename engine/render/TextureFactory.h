#pragma once
#include <cstdint>
#include <glm/vec4.hpp>

#include "engine/render/Image.h"

namespace engine {

// Textures made by code (no binary art). Patterns tile seamlessly where that makes sense.
// Colours are RGBA 0..1.
class TextureFactory {
public:
    static Image Solid(int width, int height, const glm::vec4& color);
    static Image Checker(int size, int cells, const glm::vec4& a, const glm::vec4& b);
    // Top row `top`, bottom row `bottom`, smooth in between.
    static Image VerticalGradient(int width, int height, const glm::vec4& top,
                                  const glm::vec4& bottom);
    // Dark grey asphalt with grain and light speckles; tiles.
    static Image Asphalt(int size = 256, uint32_t seed = 1);
    // Light grey grain around white, to multiply over vertex-coloured meshes; tiles.
    static Image Noise(int size = 128, float strength = 0.12f, uint32_t seed = 7);
    // Fresh green with soft patches and blades; tiles.
    static Image Grass(int size = 256, uint32_t seed = 3);
    // One parking bay seen from above: asphalt with white lines on both sides and the far end;
    // u runs across the bay, v from the open end (v = 0) to the far line.
    static Image ParkingBay(int width = 256, int height = 512);
    // Red and white blocks along u, for kerbs and barriers; tiles along u.
    static Image KerbStripes(int width = 256, int height = 32, int stripes = 4);
    // Soft round dot, white with alpha falling to zero at the rim (particles).
    static Image SoftDot(int size = 64);
    // Tileable value noise in 0..1 at pixel (x, y) of a `period`-pixel tile, with `octaves`.
    static float TileNoise(int x, int y, int period, int octaves, uint32_t seed);
};

}  // namespace engine
