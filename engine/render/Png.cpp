/*
 * Saves and loads images as PNG through the stb libraries, turning their failures into a log line
 * plus false or an empty Image. The stb implementation macros may be defined in only one source
 * file of a program, or linking finds duplicate symbols.
 */
#include "engine/render/Png.h"

#include <algorithm>
#include <cstdio>

// Debian's libstb-dev ships the headers; the implementation is compiled here, once.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace engine {

bool WritePng(const std::string& path, const Image& image) {
    if (image.Empty()) {
        std::fprintf(stderr, "IMAGE: refusing to write empty image to %s\n", path.c_str());
        return false;
    }
    // The last argument is the row stride in bytes: 4 per pixel, with no padding between rows.
    if (!stbi_write_png(path.c_str(), image.Width(), image.Height(), 4, image.Data(),
                        image.Width() * 4)) {
        std::fprintf(stderr, "IMAGE: could not write %s (directory missing or not writable?)\n",
                     path.c_str());
        return false;
    }
    return true;
}

Image ReadPng(const std::string& path) {
    int w = 0, h = 0, n = 0;
    // Asking for 4 channels makes stb expand grey or RGB files to RGBA; n still receives the
    // file's own count.
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 4);
    if (!data) {
        std::fprintf(stderr, "IMAGE: could not read %s: %s\n", path.c_str(), stbi_failure_reason());
        return Image{};
    }
    Image img(w, h);
    // stb owns the buffer, so the pixels are copied out before it is freed.
    std::copy(data, data + static_cast<size_t>(w) * h * 4, img.Data());
    stbi_image_free(data);
    return img;
}

}  // namespace engine
