#pragma once
#include "engine/render/RenderList.h"

namespace engine {

// Whether a camera moved so fast between two frames `dt` seconds apart that the picture is more
// than a slow drift (a flight, a chase): more than `maxTurn` degrees or `maxMove` metres a
// second. A menu's backdrop turning a few degrees a second is not; the window keeps its full
// rate for a camera that is.
bool CameraRushes(const RenderCamera& before, const RenderCamera& after, double dt,
                  double maxTurn = 20.0, double maxMove = 3.0);

}  // namespace engine
