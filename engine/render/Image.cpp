/*
 * Keeps RGBA8 pixels in one packed byte array and gives each object an id and a revision for
 * caches to key on. Construction and copying draw a new id from a shared atomic counter, while
 * assignment keeps the target's id and raises its revision. Pixel access checks bounds first, then
 * finds the byte offset (y * width + x) * 4.
 */
#include "engine/render/Image.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <utility>

namespace engine {

namespace {
uint64_t NextImageId() {
    static std::atomic<uint64_t> next{1};
    return next++;
}
// Adding 0.5 before the cast rounds to nearest: 0.5 gives 128, and 1.0 gives 255.5, which
// truncates to 255.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
}  // namespace

Image::Image() : id_(NextImageId()) {}

Image::Image(int width, int height, glm::u8vec4 fill)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), id_(NextImageId()) {
    pixels_.resize(static_cast<size_t>(width_) * height_ * 4);
    for (size_t i = 0; i < pixels_.size(); i += 4) std::memcpy(&pixels_[i], &fill[0], 4);
}

Image::Image(const Image& other)
    : width_(other.width_), height_(other.height_), pixels_(other.pixels_), id_(NextImageId()) {}

Image& Image::operator=(const Image& other) {
    if (this == &other) return *this;
    width_ = other.width_;
    height_ = other.height_;
    pixels_ = other.pixels_;
    ++revision_;
    return *this;
}

// The new object takes over the source's id and revision, so the emptied source needs a fresh id
// to keep ids unique.
Image::Image(Image&& other) noexcept
    : width_(other.width_),
      height_(other.height_),
      pixels_(std::move(other.pixels_)),
      id_(other.id_),
      revision_(other.revision_) {
    other.width_ = other.height_ = 0;
    other.id_ = NextImageId();
}

Image& Image::operator=(Image&& other) noexcept {
    if (this == &other) return *this;
    width_ = other.width_;
    height_ = other.height_;
    pixels_ = std::move(other.pixels_);
    ++revision_;
    other.width_ = other.height_ = 0;
    other.id_ = NextImageId();
    return *this;
}

glm::u8vec4 Image::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
    const uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void Image::SetPixel(int x, int y, glm::u8vec4 rgba) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    std::memcpy(&pixels_[(static_cast<size_t>(y) * width_ + x) * 4], &rgba[0], 4);
}

void Image::SetPixelF(int x, int y, const glm::vec4& c) {
    SetPixel(x, y, {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)});
}

glm::vec4 Image::GetPixelF(int x, int y) const { return glm::vec4(GetPixel(x, y)) / 255.0f; }

// Swaps rows pairwise from the outer edges inward. An odd height leaves the middle row in place: 5
// rows make 5 / 2 = 2 swaps.
void Image::FlipVertical() {
    const size_t row = static_cast<size_t>(width_) * 4;
    std::vector<uint8_t> tmp(row);
    for (int y = 0; y < height_ / 2; ++y) {
        uint8_t* a = &pixels_[y * row];
        uint8_t* b = &pixels_[(height_ - 1 - y) * row];
        std::memcpy(tmp.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, tmp.data(), row);
    }
    ++revision_;
}

}  // namespace engine
