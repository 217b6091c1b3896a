#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/backend/soft/SoftwareUiFrame.h"
#include "engine/backend/soft/SoftwareUiPainter.h"
#include "engine/render/Image.h"
#include "engine/render/RenderList.h"

namespace engine {

class SdlGlContext;
struct ScreenMapping;

// The frames before GL: a frame's UI painted on the CPU, as GlRenderer would draw it, and put
// into the plain window the game opened before SDL and the GL driver.
class PlainWindowPainter {
public:
    // False when the painter cannot start (no fonts): frames then leave the window as it is.
    bool Init(const std::string& fontDirectory);
    // Paints and shows `list` unless it shows what the window already does; false when it
    // cannot be shown that way (3D that shows, nothing at all, no plain window), and the window
    // keeps what it showed. `repaint`: the window may have lost its picture (a resize).
    bool Show(const RenderList& list, const ScreenMapping& map, SdlGlContext& context,
              bool repaint);
    // GL draws from now on: the painter's glyphs and pictures, the frame and the window's copy
    // of it are several megabytes nobody needs again.
    void Drop(SdlGlContext& context);
    // The frame last painted (empty before the first, or when none could be).
    const Image& frame() const { return frame_ ? frame_->picture() : kNone; }

private:
    static const Image kNone;
    std::unique_ptr<SoftwareUiPainter> painter_;
    std::unique_ptr<SoftwareUiFrame> frame_;  // repaints only what changed
    bool painted_ = false;
    uint64_t print_ = 0;  // the fingerprint of the list shown
};

}  // namespace engine
