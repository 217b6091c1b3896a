#pragma once
#include <glm/vec2.hpp>
#include <string>
#include <vector>

#include "game/modes/drawline/DrawlineLevelData.h"

namespace game {

// How the solver draws and drives.
struct DrawlineSolveOptions {
    float cell = 0.2f;         // grid step, metres
    float followSpeed = 5.0f;  // the car's follow rate (DrawlineCarController::speed)
    float drawStep = 0.3f;     // metres the pointer moves per frame
    float dt = 1.0f / 60.0f;   // one frame
    float maxDriveSeconds = 40.0f;
    bool collectCoins = true;  // route through the coins that fit
};

// Plans a stroke from the car to the bay around a level's hurdles, on a grid over the ground
// with the car's width kept clear, and proves it by driving the car along the points the
// stroke would leave, with the same follow rule the car uses, frame by frame.
class DrawlinePathSolver {
public:
    using Options = DrawlineSolveOptions;
    // How a drive along a line went.
    struct Drive {
        bool arrived = false;
        int hitHurdle = -1;  // index of the first hurdle touched, -1 for none
        bool leftField = false;
        float seconds = 0.0f;
        std::vector<int> coins;  // indices of the coins the car passed over
    };
    struct Plan {
        bool ok = false;
        std::string why;                 // what failed, when not ok
        std::vector<glm::vec2> stroke;   // pointer path: starts on the car, ends on the sign
        std::vector<glm::vec2> pointer;  // the pointer's place on each frame of the stroke
        std::vector<glm::vec2> line;     // the points that stroke leaves on the ground
        Drive drive;                     // the proof
        float clearance = 0.0f;          // room kept beside the car's sides
    };

    static Plan Solve(const DrawlineLevelData& level, const Options& o = {});
    // Where the pointer is on each frame of a stroke along `stroke`: every `drawStep` metres,
    // with the slight sideways wobble of a hand, so that a run straight up the screen still
    // leaves points (the line keeps a point only when its x differs from the last one's).
    static std::vector<glm::vec2> PointerSamples(const std::vector<glm::vec2>& stroke,
                                                 float drawStep);
    // The points those pointer positions leave: one per frame where the ground is hit,
    // skipping the car, the coins and the hurdles, a point with the same x as the one before,
    // and everything from the sign on.
    static std::vector<glm::vec2> LinePoints(const DrawlineLevelData& level,
                                             const std::vector<glm::vec2>& pointer);
    // Drives the car along `line` as the car does (the share `followSpeed` x dt of the way to
    // its target point each frame, the next point once within 1 m of the last measured one).
    static Drive SimulateDrive(const DrawlineLevelData& level, const std::vector<glm::vec2>& line,
                               const Options& o = {});
};

}  // namespace game
