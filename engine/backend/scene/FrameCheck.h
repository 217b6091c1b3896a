#pragma once
#include <string>

#include "engine/render/Image.h"

namespace engine {

// Is a rendered frame a picture at all? A blank or single-colour frame (a camera that drew
// nothing, a lost context) has almost no distinct colours and no spread of brightness.
struct FrameCheck {
    size_t distinctColors = 0;
    double meanLuma = 0.0;    // 0..255
    double lumaStdDev = 0.0;  // 0..255

    static constexpr size_t kMinColors = 64;
    static constexpr double kMinStdDev = 4.0;

    static FrameCheck Of(const Image& image);
    bool looksBlank() const { return distinctColors < kMinColors || lumaStdDev < kMinStdDev; }
    // "1234 colours, mean 120.5, spread 30.2".
    std::string Describe() const;
};

}  // namespace engine
