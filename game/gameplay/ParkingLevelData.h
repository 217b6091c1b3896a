#pragma once
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/core/Value.h"

namespace engine {
class LevelData;
}

namespace game {

// One step of a level's designer route: drive to a point in the gear the car is in, or shift.
struct RouteStep {
    enum class Kind { Drive, Forward, Reverse };
    Kind kind = Kind::Drive;
    glm::vec2 to{0.0f};  // level-local x, z (metres) for Drive
};

// A parking level as a designer writes it (assets/levels/<mode>/NN.json): the start pose, the
// bay, the obstacles, and the route a bot drives. Level-local metres, x to the right, z ahead,
// yaw in degrees about the up axis (0 faces +z). Turned into scene objects by ToNode().
//
//   {"title": "First bay",
//    "start": {"at": [0, -14], "yaw": 0},
//    "bay": {"at": [0, 12], "yaw": 0, "size": [3.0, 5.6]},
//    "cones": [[x, z], ...], "coneLines": [{"from": [x, z], "to": [x, z], "step": 2}],
//    "cars": [{"model": "Sedan", "at": [x, z], "yaw": 0}],
//    "kerbs": [{"from": [x, z], "to": [x, z]}], "barriers": [{"from": .., "to": ..}],
//    "ramps": [{"at": [x, z], "yaw": 0, "size": [w, l], "height": 0.5}],
//    "intro": {"from": [x, y, z], "to": [x, y, z]},
//    "route": [[x, z], "R", [x, z], "D", [x, z]]}
struct ParkingLevelData {
    std::string title;
    glm::vec2 start{0.0f};
    float startYaw = 0.0f;
    glm::vec2 bay{0.0f};
    float bayYaw = 0.0f;
    glm::vec2 baySize{3.0f, 5.6f};
    glm::vec3 introFrom{0.0f}, introTo{0.0f};  // camera poses of the intro flight
    std::vector<RouteStep> route;
    std::vector<glm::vec2> cones;  // every cone, lines expanded
    engine::Value doc;             // the file as read, for the props

    // Reads a level; throws DataError naming the file, the JSON path and what was expected.
    static ParkingLevelData Parse(const engine::LevelData& doc);
    static ParkingLevelData Parse(const engine::Value& doc, const std::string& file);
    static ParkingLevelData Load(const std::string& path);
    // The level's props as one scene node tree (bay, cones, cars, kerbs, barriers, ramps).
    // `basic` picks the training bay (dead halt, trainer); `guideLine` draws the route aid.
    engine::Value ToNode(bool basic, bool guideLine) const;
};

}  // namespace game
