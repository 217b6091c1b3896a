#pragma once
#include <ctime>
#include <string>

#include "engine/render/Image.h"

namespace engine {

// F9 screenshots: a PNG named by the moment it was taken, in the player's pictures folder.
class ScreenshotFile {
public:
    // "curbside-20240131-142501.png"; a second shot in the same second gets "-2" and so on.
    static std::string NameFor(std::time_t when, int sequence = 1);
    // Writes into `folder` (made if missing); the path written, or empty on failure.
    static std::string Save(const Image& image, const std::string& folder, std::time_t when);
};

}  // namespace engine
