#pragma once
#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"

namespace engine {

// A polyline drawn as a camera-facing ribbon through its points, in world space or relative
// to its object. Width and colour run from the first point to the last.
class LineRenderer : public Behaviour {
public:
    std::vector<glm::vec3> positions;
    bool useWorldSpace = true;
    bool loop = false;
    float startWidth = 0.1f;  // metres
    float endWidth = 0.1f;
    Color startColor = Color::White();
    Color endColor = Color::White();

    int positionCount() const { return static_cast<int>(positions.size()); }
    // Grows with copies of the last point (the origin when empty) or drops points off the end.
    void SetPositionCount(int count);
    // Out-of-range indices are ignored (set) or read as the origin (get), with a warning.
    void SetPosition(int index, const glm::vec3& p);
    glm::vec3 GetPosition(int index) const;
    void SetPositions(const std::vector<glm::vec3>& points) { positions = points; }
    void SetWidth(float w) { startWidth = endWidth = w; }
    void SetColor(const Color& c) { startColor = endColor = c; }
    // The points in world space, whatever `useWorldSpace` says.
    std::vector<glm::vec3> WorldPositions() const;
};

}  // namespace engine
