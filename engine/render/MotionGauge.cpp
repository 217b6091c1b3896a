/*
 * Compares each frame's main camera and items with those kept from the previous call, then
 * replaces them.
 */
#include "engine/render/MotionGauge.h"

#include <algorithm>
#include <glm/glm.hpp>

namespace engine {

bool MotionGauge::Rushes(const RenderList& list, double dt) {
    const RenderCamera* main = nullptr;
    // On equal depth the later camera wins, as it draws last.
    for (const RenderCamera& c : list.cameras)
        if (c.targetTexture == 0 && (!main || c.depth >= main->depth)) main = &c;
    bool rushes = dt > 0.0 && main && camera_ && CameraRushes(*camera_, *main, dt);
    const size_t common = std::min(items_.size(), list.items.size());
    // Farthest allowed move this frame: 1.5 m/s over 0.02 s is 0.03 m.
    const double reach = maxItemSpeed_ * dt;
    for (size_t i = 0; i < common && !rushes && dt > 0.0; ++i) {
        const DrawItem& item = list.items[i];
        if (item.mesh != items_[i].first) continue;
        const glm::vec3 at(item.model[3]);
        rushes = glm::length(at - items_[i].second) > reach;
    }
    // Stored even when rushing or dt is zero, so the next call compares with this frame.
    camera_ = main ? std::optional<RenderCamera>(*main) : std::nullopt;
    items_.resize(list.items.size());
    for (size_t i = 0; i < list.items.size(); ++i)
        items_[i] = {list.items[i].mesh, glm::vec3(list.items[i].model[3])};
    return rushes;
}

}  // namespace engine
