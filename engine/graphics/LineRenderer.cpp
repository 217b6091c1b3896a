/*
 * Stores the points of a line and hands them out in world space. Callers set the count first and
 * then fill points by index; an index outside the count is logged and changes nothing. Points stay
 * as given, and WorldPositions() applies the object's transform only when useWorldSpace is off.
 */
#include "engine/graphics/LineRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"

namespace engine {

void LineRenderer::SetPositionCount(int count) {
    count = std::max(0, count);
    // New points repeat the last one, so a longer line does not jump to the origin: growing
    // (0,0,0), (1,0,0) to four points adds (1,0,0) twice. A negative count empties the line.
    glm::vec3 fill = positions.empty() ? glm::vec3(0.0f) : positions.back();
    positions.resize(static_cast<size_t>(count), fill);
}

void LineRenderer::SetPosition(int index, const glm::vec3& p) {
    if (index < 0 || index >= positionCount()) {
        Log::Warn("LINE", "SetPosition(" + std::to_string(index) + ") on \"" + gameObject()->name +
                              "\" is outside its " + std::to_string(positionCount()) +
                              " points; set positionCount first");
        return;
    }
    positions[static_cast<size_t>(index)] = p;
}

glm::vec3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) {
        Log::Warn("LINE", "GetPosition(" + std::to_string(index) + ") is outside the line");
        // The origin is also a valid point, so only the warning tells a caller that the index was
        // wrong.
        return glm::vec3(0.0f);
    }
    return positions[static_cast<size_t>(index)];
}

std::vector<glm::vec3> LineRenderer::WorldPositions() const {
    if (useWorldSpace) return positions;
    std::vector<glm::vec3> out;
    out.reserve(positions.size());
    for (const auto& p : positions) out.push_back(transform()->TransformPoint(p));
    return out;
}

ENGINE_REFLECT(LineRenderer, Behaviour) {
    r.field("positions", &LineRenderer::positions)
        .property("positionCount", &LineRenderer::positionCount, &LineRenderer::SetPositionCount)
        .field("useWorldSpace", &LineRenderer::useWorldSpace)
        .field("loop", &LineRenderer::loop)
        .field("startWidth", &LineRenderer::startWidth)
        .field("endWidth", &LineRenderer::endWidth)
        .field("startColor", &LineRenderer::startColor)
        .field("endColor", &LineRenderer::endColor);
}

}  // namespace engine
