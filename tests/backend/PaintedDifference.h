#pragma once
#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/render/Image.h"
#include "engine/render/Png.h"

namespace engine {

// How far a picture painted on the CPU is from GL's of the same layers, both started on black:
// pixels with a channel off by more than a few steps, the mean over all channels, and how many
// pixels either picture changed from black.
//
// A pixel may be off by a few steps (GL filters with 8-bit weights), and a few pixels more where
// a slanted edge passes within rounding of their centres; a shape in the wrong place, a lost
// clip or a mixed-up alpha moves whole edges and areas.
struct PaintedDifference {
    static constexpr int kWorstStep = 12;
    static constexpr int kStrayPixels = 8;
    static constexpr double kMeanStep = 0.05;

    int stray = 0;
    double mean = 0.0;
    int drawn = 0;

    static PaintedDifference Of(const Image& gl, const Image& painted) {
        PaintedDifference d;
        double sum = 0.0;
        for (int y = 0; y < gl.Height(); ++y)
            for (int x = 0; x < gl.Width(); ++x) {
                const glm::u8vec4 a = gl.GetPixel(x, y), b = painted.GetPixel(x, y);
                if (glm::u8vec3(a) != glm::u8vec3(0) || glm::u8vec3(b) != glm::u8vec3(0)) ++d.drawn;
                int worst = 0;
                for (int c = 0; c < 3; ++c) {
                    const int e = std::abs(int(a[c]) - int(b[c]));
                    worst = std::max(worst, e);
                    sum += e;
                }
                if (worst > kWorstStep) ++d.stray;
            }
        d.mean = sum / (double(gl.Width()) * gl.Height() * 3.0);
        return d;
    }
};

// CURBSIDE_TEST_PNG=1 writes both pictures to /tmp/paint-NAME-gl.png and -soft.png.
inline void SavePaintedWhenAsked(const std::string& name, const Image& gl, const Image& painted) {
    if (!std::getenv("CURBSIDE_TEST_PNG")) return;
    WritePng("/tmp/paint-" + name + "-gl.png", gl);
    WritePng("/tmp/paint-" + name + "-soft.png", painted);
}

}  // namespace engine
