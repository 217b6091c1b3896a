/*
 * Renders scenes into an offscreen GL context and returns the pixels at the full output size.
 * PrepareScreen and Capture both take their size from Frame, so the laid-out screen and the drawn
 * picture agree while the orientation stays the same.
 */
#include "engine/backend/scene/OffscreenView.h"

#include <algorithm>
#include <cstring>

#include "engine/backend/gl/GlErrors.h"
#include "engine/backend/scene/Letterbox.h"
#include "engine/device/Device.h"

namespace engine {

std::unique_ptr<OffscreenView> OffscreenView::Create(glm::ivec2 outputSize, std::string* error) {
    std::unique_ptr<OffscreenView> v(new OffscreenView());
    v->output_ = glm::max(outputSize, glm::ivec2(1));
    v->context_ = GlContext::CreateOffscreen(v->output_.x, v->output_.y, error);
    // The context must exist before the view's Init; a failure of either returns null.
    if (!v->context_) return nullptr;
    if (!v->view_.Init(error)) return nullptr;
    v->PrepareScreen();
    return v;
}

glm::ivec4 OffscreenView::Frame() const { return Letterbox::Frame(output_, Device::isPortrait()); }

void OffscreenView::PrepareScreen() {
    const glm::ivec4 f = Frame();
    SceneView::SetScreen({f.z, f.w});
}

Image OffscreenView::Capture(double realSeconds) {
    context_->MakeCurrent();
    const glm::ivec4 f = Frame();
    view_.Render({f.z, f.w}, realSeconds);
    // Assigned, not added, so the count starts afresh with each capture; the check after
    // ReadPixels adds its own errors.
    glErrors_ = view_.glErrors();
    Image frame = view_.renderer().ReadPixels();
    glErrors_ += CheckGlErrors("OffscreenView::Capture");
    // A portrait frame in 1280 by 720 is 405 wide at x 437, so it needs bars and a copy.
    if (f.x == 0 && f.y == 0 && f.z == output_.x && f.w == output_.y) return frame;
    // Black bars beside the portrait frame, as the window shows them.
    Image out(output_.x, output_.y, {0, 0, 0, 255});
    const int top = output_.y - (f.y + f.w);  // rows from the top
    for (int y = 0; y < frame.Height() && y + top < output_.y; ++y)
        std::memcpy(out.Data() + (static_cast<size_t>(y + top) * output_.x + f.x) * 4,
                    frame.Data() + static_cast<size_t>(y) * frame.Width() * 4,
                    static_cast<size_t>(std::min(frame.Width(), output_.x - f.x)) * 4);
    out.MarkChanged();
    return out;
}

}  // namespace engine
