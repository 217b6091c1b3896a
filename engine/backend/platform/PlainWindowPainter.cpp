#include "engine/backend/platform/PlainWindowPainter.h"

#include <vector>

#include "engine/backend/gl/SdlGlContext.h"
#include "engine/backend/platform/SdlInputPump.h"
#include "engine/render/FrameFingerprint.h"

namespace engine {

const Image PlainWindowPainter::kNone;

bool PlainWindowPainter::Init(const std::string& fontDirectory) {
    painter_ = std::make_unique<SoftwareUiPainter>();
    if (painter_->Init(fontDirectory)) {
        frame_ = std::make_unique<SoftwareUiFrame>(*painter_);
        return true;
    }
    painter_.reset();
    return false;
}

bool PlainWindowPainter::Show(const RenderList& list, const ScreenMapping& map,
                              SdlGlContext& context, bool repaint) {
    // Nothing to show (no scene yet): the window keeps its colour.
    if (!painter_ || list.ui.empty()) return false;
    const UiDrawOrder ui = OrderUi(list);
    // Without GL only a screen whose UI hides its 3D (or that has none) can be shown.
    if (!ui.covered && !list.cameras.empty()) return false;
    const glm::ivec2 size(map.frame.z, map.frame.w);
    if (context.PlainWindowExposed()) repaint = true;
    const uint64_t print = FrameFingerprint(list);
    const Image& shown = frame_->picture();
    const bool sameSize = glm::ivec2(shown.Width(), shown.Height()) == size;
    if (painted_ && !repaint && print == print_ && sameSize) return true;  // still shown
    // As GL draws it: from the covering element on.
    std::vector<PaintedLayer> layers;
    for (size_t li = ui.covered ? ui.coverLayer : 0; li < ui.layers.size(); ++li)
        layers.push_back({ui.layers[li], ui.covered && li == ui.coverLayer ? ui.coverElement : 0});
    const std::vector<UiPixelRect>& changed = frame_->Paint(layers, size, repaint);
    // After a resize or an uncovering the window shows its background where it lost the
    // picture; otherwise only the rectangles repainted can differ from what it shows.
    if (!context.ShowPicture(frame_->picture(), map.frame.x, map.frame.y, repaint && painted_,
                             frame_->repaintedWhole() ? nullptr : &changed))
        return false;
    painted_ = true;
    print_ = print;
    return true;
}

void PlainWindowPainter::Drop(SdlGlContext& context) {
    frame_.reset();
    painter_.reset();
    context.DropPlainPicture();
}

}  // namespace engine
