#pragma once
#include <cstdint>
#include <glm/vec4.hpp>
#include <vector>

namespace engine {

// RGBA8 pixels, rows from the top, 4 bytes per pixel.
class Image {
public:
    Image();
    Image(int width, int height, glm::u8vec4 fill = {0, 0, 0, 0});
    Image(const Image& other);
    Image& operator=(const Image& other);
    Image(Image&& other) noexcept;
    Image& operator=(Image&& other) noexcept;

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Empty() const { return width_ <= 0 || height_ <= 0; }
    // Pixel access; out-of-range reads give transparent black, writes are dropped.
    glm::u8vec4 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, glm::u8vec4 rgba);
    // Same with 0..1 floats, clamped.
    void SetPixelF(int x, int y, const glm::vec4& rgba);
    glm::vec4 GetPixelF(int x, int y) const;
    uint8_t* Data() { return pixels_.data(); }
    const uint8_t* Data() const { return pixels_.data(); }
    size_t ByteSize() const { return pixels_.size(); }
    // Mirrors the rows (GL reads the bottom row first).
    void FlipVertical();
    // Call after writing through Data() so renderers re-upload.
    void MarkChanged() { ++revision_; }

    // Unique per image object for the process lifetime; keys renderer caches.
    uint64_t Id() const { return id_; }
    uint64_t Revision() const { return revision_; }

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> pixels_;
    uint64_t id_;
    uint64_t revision_ = 0;
};

}  // namespace engine
