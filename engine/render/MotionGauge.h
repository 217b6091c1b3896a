#pragma once
#include <glm/vec3.hpp>
#include <optional>
#include <utility>
#include <vector>

#include "engine/render/CameraMotion.h"
#include "engine/render/RenderList.h"

namespace engine {

// Whether the picture moved fast between two frames: its main camera turning or flying (see
// CameraRushes), or anything drawn travelling faster than `maxItemSpeed` metres a second (a car
// following a drawn line under a still camera). A window keeps its full rate for such frames
// even when nobody touches it; a menu's slow drift does not count.
class MotionGauge {
public:
    explicit MotionGauge(double maxItemSpeed = 1.5) : maxItemSpeed_(maxItemSpeed) {}
    // Compares `list` with the one measured before it, `dt` seconds earlier, and remembers it.
    bool Rushes(const RenderList& list, double dt);

private:
    double maxItemSpeed_;
    std::optional<RenderCamera> camera_;
    // Each item's mesh and where it stood: items are matched by their place in the list (the
    // scene is walked in the same order each frame) and only while the mesh is the same.
    std::vector<std::pair<const Mesh*, glm::vec3>> items_;
};

}  // namespace engine
