#pragma once
#include <cstdint>
#include <glm/vec2.hpp>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>

#include "engine/backend/soft/SoftwareGlyphCache.h"
#include "engine/backend/soft/SoftwarePicture.h"
#include "engine/render/Image.h"
#include "engine/render/UiLayer.h"
#include "engine/render/UiQuadShape.h"

namespace engine {

// Paints UI layers on the CPU into an RGBA8 image, looking as GlUiRenderer draws them: the same
// quad shapes, rounded-corner ramp, clipping, sampling and text layout, from the same glyphs. It
// needs no GL, so a window can show a screen's first picture before the GL driver is loaded.
// Quads showing a camera target (renderTarget > 0) are left out: GL draws those pictures.
class SoftwareUiPainter {
public:
    // `fontDirectory` holds "<font>.ttf" files; fonts open when text first needs them. False
    // when the font library cannot start or the directory is missing.
    bool Init(const std::string& fontDirectory);
    // Paints `layer` stretched over the whole of `target` (already the output's size), over what
    // it holds. Pictures come from the quads or by name from the TextureLibrary.
    void Paint(const UiLayer& layer, Image& target);
    // One element at `scale` (output pixels per canvas unit), changing only the pixels in
    // `only`: each pixel comes out as a whole paint would leave it, so a frame can repaint just
    // where something changed.
    void PaintElement(const UiElement& e, glm::vec2 scale, Image& target, const UiPixelRect& only);
    // Every pixel of a `size` output that painting `e` may change (empty for none).
    UiPixelRect PixelsOf(const UiElement& e, glm::vec2 scale, glm::ivec2 size);
    // The first element of `layer` that shows: the last that covers the canvas, else the first.
    static size_t FirstShown(const UiLayer& layer);

private:
    void PaintQuad(const UiQuad& q, glm::vec2 scale, Image& target, const UiPixelRect& only);
    void PaintText(const UiText& t, glm::vec2 scale, Image& target, const UiPixelRect& only);
    SoftwareGlyphCache* Font(const std::string& name, int pixelSize);
    const SoftwarePicture& PictureOf(const Image& image, bool onAtlas);

    struct Kept {
        uint64_t revision = 0;
        SoftwarePicture picture;
    };
    std::string fontDirectory_;
    std::map<std::pair<std::string, int>, std::unique_ptr<SoftwareGlyphCache>> fonts_;
    // Keyed by the image's id, doubled, plus one when the picture repeats.
    std::unordered_map<uint64_t, Kept> pictures_;
};

}  // namespace engine
