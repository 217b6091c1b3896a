/*
 * Paints images pixel by pixel from formulas and an integer hash, so the same arguments give the
 * same picture and no random state is kept. Asphalt, noise and grass mix smooth TileNoise, for
 * broad patches, with a raw hash per pixel, for grain. TileNoise uses the image size as its
 * period, which is what makes those three repeat without a seam. Offsets added to the seed select
 * different hash patterns within one picture.
 */
#include "engine/render/TextureFactory.h"

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>

namespace engine {

namespace {
// Relies on unsigned arithmetic wrapping modulo 2^32; signed operands would overflow with
// undefined behaviour.
uint32_t Hash(uint32_t x, uint32_t y, uint32_t seed) {
    uint32_t h = x * 374761393u + y * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}
// Uses the low 24 bits, which a float holds exactly, so the result spans 0 to 1 with both ends
// included.
float Hash01(uint32_t x, uint32_t y, uint32_t seed) {
    return static_cast<float>(Hash(x, y, seed) & 0xffffffu) / static_cast<float>(0xffffff);
}
// Flat at 0 and 1, so neighbouring lattice cells join without a visible crease; 0.25 becomes
// 0.15625.
float Smooth(float t) { return t * t * (3.0f - 2.0f * t); }
}  // namespace

// Each octave doubles the lattice and halves the amplitude, and dividing by the summed weights
// keeps the result in 0..1. Needs a period above zero and at least one octave, or it divides by
// zero. With period 256, x = 250 falls at 3.906 on the first lattice of 4 cells, so it blends
// column 3 with column 4, which wraps to column 0.
float TextureFactory::TileNoise(int x, int y, int period, int octaves, uint32_t seed) {
    float sum = 0.0f, weight = 0.0f, amp = 1.0f;
    int cells = 4;
    for (int o = 0; o < octaves; ++o, cells *= 2, amp *= 0.5f) {
        const float fx = static_cast<float>(x) * cells / static_cast<float>(period);
        const float fy = static_cast<float>(y) * cells / static_cast<float>(period);
        const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
        const float tx = Smooth(fx - x0), ty = Smooth(fy - y0);
        // Wrapping the lattice at `cells` makes the tile repeat without a seam.
        auto at = [&](int i, int j) {
            return Hash01(static_cast<uint32_t>((i % cells + cells) % cells),
                          static_cast<uint32_t>((j % cells + cells) % cells), seed + o);
        };
        const float a = glm::mix(at(x0, y0), at(x0 + 1, y0), tx);
        const float b = glm::mix(at(x0, y0 + 1), at(x0 + 1, y0 + 1), tx);
        sum += glm::mix(a, b, ty) * amp;
        weight += amp;
    }
    return sum / weight;
}

Image TextureFactory::Solid(int width, int height, const glm::vec4& color) {
    Image img(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) img.SetPixelF(x, y, color);
    return img;
}

Image TextureFactory::Checker(int size, int cells, const glm::vec4& a, const glm::vec4& b) {
    Image img(size, size);
    // Rounds down and stays at least 1 to keep the divisions below valid. Size 100 with 8 cells
    // gives 12-pixel cells and a 4-pixel remainder at the far edges, so a seamless tile needs an
    // even cell count that divides the size.
    const int cell = std::max(1, size / std::max(cells, 1));
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) img.SetPixelF(x, y, ((x / cell + y / cell) % 2) ? b : a);
    return img;
}

Image TextureFactory::VerticalGradient(int width, int height, const glm::vec4& top,
                                       const glm::vec4& bottom) {
    Image img(width, height);
    for (int y = 0; y < height; ++y) {
        // Dividing by height - 1 makes the last row exactly `bottom`; a single row takes `top` and
        // avoids dividing by zero.
        const float t = height > 1 ? static_cast<float>(y) / static_cast<float>(height - 1) : 0.0f;
        const glm::vec4 c = glm::mix(top, bottom, t);
        for (int x = 0; x < width; ++x) img.SetPixelF(x, y, c);
    }
    return img;
}

Image TextureFactory::Asphalt(int size, uint32_t seed) {
    Image img(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float n = TileNoise(x, y, size, 5, seed);
            // Stays within 0.245 to 0.395, and at most 0.515 with a stone, so the blue tint below
            // cannot exceed 1.
            float v = 0.27f + 0.10f * n + 0.05f * (Hash01(x, y, seed + 99) - 0.5f);
            if (Hash01(x, y, seed + 7) > 0.985f) v += 0.12f;  // light stones in the mix
            img.SetPixelF(x, y, {v, v * 1.02f, v * 1.08f, 1.0f});
        }
    return img;
}

Image TextureFactory::Noise(int size, float strength, uint32_t seed) {
    Image img(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float n = TileNoise(x, y, size, 4, seed) * 0.7f + 0.3f * Hash01(x, y, seed + 1);
            // Only darkens: at strength 0.12 the values lie between 0.88 and 1.
            const float v = 1.0f - strength * n;
            img.SetPixelF(x, y, {v, v, v, 1.0f});
        }
    return img;
}

Image TextureFactory::Grass(int size, uint32_t seed) {
    Image img(size, size);
    const glm::vec3 dark(0.34f, 0.56f, 0.24f), light(0.46f, 0.68f, 0.30f);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float patches = TileNoise(x, y, size, 3, seed);
            const float grain = Hash01(x, y, seed + 5);
            const float t = std::clamp(patches * 0.8f + grain * 0.3f - 0.05f, 0.0f, 1.0f);
            glm::vec3 c = glm::mix(dark, light, t);
            // Halving x gives two neighbouring pixels the same hash, so each highlight is two
            // pixels wide and one high, on about 3% of the area.
            if (Hash01(x / 2, y, seed + 11) > 0.97f) c *= 1.12f;  // blades catching the light
            img.SetPixelF(x, y, {c, 1.0f});
        }
    return img;
}

Image TextureFactory::ParkingBay(int width, int height) {
    // Asphalt makes squares, so one as large as the longer side is built and its top-left part is
    // copied where there is no paint.
    Image img = Asphalt(std::max(width, height));
    Image out(width, height);
    const int line = std::max(2, width / 24);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const bool paint = x < line || x >= width - line || y < line;
            // Row 0 is the top of the picture: the far line sits there, the open end below.
            out.SetPixel(x, y, paint ? glm::u8vec4(240, 240, 236, 255) : img.GetPixel(x, y));
        }
    return out;
}

Image TextureFactory::KerbStripes(int width, int height, int stripes) {
    Image img(width, height);
    // One stripe is a red and a white block: width 256 with 4 stripes gives 32-pixel blocks. The
    // pattern repeats along u when the width is a multiple of a red and white pair.
    const int block = std::max(1, width / std::max(1, stripes * 2));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const bool red = (x / block) % 2 == 0;
            // Darkens from full brightness in row 0 to 88% in the last row.
            const float shade = 1.0f - 0.12f * static_cast<float>(y) / std::max(1, height - 1);
            const glm::vec3 c = red ? glm::vec3(0.85f, 0.14f, 0.14f) : glm::vec3(0.97f);
            img.SetPixelF(x, y, {c * shade, 1.0f});
        }
    return img;
}

Image TextureFactory::SoftDot(int size) {
    Image img(size, size);
    const float r = size * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Measured from pixel centres, which keeps the dot symmetric. The distance passes 1
            // towards the corners, where the clamp makes alpha zero while the colour stays white,
            // so filtering at the rim brings in no dark fringe.
            const float d = std::hypot(x + 0.5f - r, y + 0.5f - r) / r;
            const float a = std::clamp(1.0f - d, 0.0f, 1.0f);
            img.SetPixelF(x, y, {1.0f, 1.0f, 1.0f, a * a * (3.0f - 2.0f * a)});
        }
    return img;
}

}  // namespace engine
