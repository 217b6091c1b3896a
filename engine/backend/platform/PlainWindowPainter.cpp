#include "engine/backend/platform/PlainWindowPainter.h"

#include <cstring>

#include "engine/backend/gl/SdlGlContext.h"
#include "engine/backend/platform/SdlInputPump.h"
#include "engine/render/FrameFingerprint.h"

namespace engine {

bool PlainWindowPainter::Init(const std::string& fontDirectory) {
    painter_ = std::make_unique<SoftwareUiPainter>();
    if (painter_->Init(fontDirectory)) return true;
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
    const bool sameSize = glm::ivec2(frame_.Width(), frame_.Height()) == size;
    if (painted_ && !repaint && print == print_ && sameSize) return true;  // still shown
    // What GL clears a frame without cameras to; a covered frame paints over all of it.
    const glm::u8vec4 black(0, 0, 0, 255);
    if (!sameSize)
        frame_ = Image(size.x, size.y, black);
    else
        for (int i = 0; i < size.x * size.y; ++i) std::memcpy(frame_.Data() + 4 * i, &black, 4);
    // As GL draws it: from the covering element on.
    for (size_t li = ui.covered ? ui.coverLayer : 0; li < ui.layers.size(); ++li) {
        const UiLayer& layer = *ui.layers[li];
        if (ui.covered && li == ui.coverLayer && ui.coverElement > 0) {
            UiLayer visible = layer;
            visible.elements.assign(layer.elements.begin() + static_cast<long>(ui.coverElement),
                                    layer.elements.end());
            painter_->Paint(visible, frame_);
        } else {
            painter_->Paint(layer, frame_);
        }
    }
    // After a resize or an uncovering the window shows its background where it lost the picture.
    if (!context.ShowPicture(frame_, map.frame.x, map.frame.y, repaint && painted_)) return false;
    painted_ = true;
    print_ = print;
    return true;
}

void PlainWindowPainter::Drop(SdlGlContext& context) {
    painter_.reset();
    frame_ = Image();
    context.DropPlainPicture();
}

}  // namespace engine
