#pragma once
#include <cstddef>
#include <cstdint>
#include <glm/vec2.hpp>
#include <vector>

#include "engine/backend/soft/SoftwareUiPainter.h"
#include "engine/render/Image.h"
#include "engine/render/UiLayer.h"
#include "engine/render/UiQuadShape.h"

namespace engine {

// A layer's elements from `first` on, as a frame paints them (what lies under `first` is hidden).
struct PaintedLayer {
    const UiLayer* layer = nullptr;
    size_t first = 0;
};

// UI frames painted on the CPU one after another into one picture over black. A launching
// screen changes little between frames (a tyre turning, a bar growing), and at big windows
// repainting all of it costs more than a frame may: a frame is repainted only where elements
// changed (moved, resized, recoloured, new text or picture, added, removed), both where they
// were and where they are. Each such rectangle is cleared and every element that meets it is
// painted again, clipped to it, so the picture is the same, pixel for pixel, as a whole repaint.
class SoftwareUiFrame {
public:
    explicit SoftwareUiFrame(SoftwareUiPainter& painter) : painter_(painter) {}
    // Paints `layers` (bottom first) into a picture of `size`; `whole` repaints all of it (the
    // picture was lost). Returns the rectangles repainted, none overlapping: the whole picture on
    // a first frame, a resize or when most of it changed; none when nothing did.
    const std::vector<UiPixelRect>& Paint(const std::vector<PaintedLayer>& layers, glm::ivec2 size,
                                          bool whole);
    const Image& picture() const { return picture_; }
    // Whether the last Paint repainted the whole picture.
    bool repaintedWhole() const { return whole_; }

private:
    struct Painted {
        UiElement element;
        glm::vec2 scale{0.0f};
        // What it paints, as the frame fingerprint sees it (every field that shows).
        uint64_t look = 0;
        // The picture a quad shows by name or image, by identity and revision: the same name
        // or image may show new pixels.
        uint64_t pictureId = 0, pictureRevision = 0;
        UiPixelRect pixels;  // every pixel it may change
    };
    bool Same(const Painted& a, const Painted& b) const;
    void Repaint(const UiPixelRect& area);

    SoftwareUiPainter& painter_;
    Image picture_;
    std::vector<Painted> painted_, next_;
    std::vector<UiPixelRect> changed_;
    bool whole_ = false;
};

}  // namespace engine
