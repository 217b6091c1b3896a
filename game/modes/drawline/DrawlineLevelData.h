#pragma once
#include <glm/vec2.hpp>
#include <string>
#include <vector>

namespace engine {
class LevelData;
}

namespace game {

// One Drawline level as a designer writes it (assets/levels/drawline/NN.json): positions on
// the ground plane in metres (x to the right of the portrait screen, z up it), headings in
// degrees about the vertical, 0 facing +z.
struct DrawlineHurdle {
    glm::vec2 center{0.0f};
    glm::vec2 size{1.0f};  // x by z before the heading turns it
    float heading = 0.0f;
    // Moving hurdles slide back and forth between center and center + travel.
    glm::vec2 travel{0.0f};
    float period = 0.0f;  // seconds for one way and back; 0 keeps it still
    bool moves() const { return period > 0.0f && (travel.x != 0.0f || travel.y != 0.0f); }
};

struct DrawlineLevelData {
    std::string title;
    glm::vec2 car{0.0f};
    float carHeading = 0.0f;
    glm::vec2 bay{0.0f};
    float bayHeading = 0.0f;  // the way a car faces once parked; it drives in along it
    std::vector<DrawlineHurdle> hurdles;
    std::vector<glm::vec2> coins;

    // Reads a level file (a path under the assets folder, "levels/drawline/00.json"); throws
    // engine::DataError naming the file and the field at fault.
    static DrawlineLevelData Load(const std::string& assetPath);
    static DrawlineLevelData From(const engine::LevelData& doc);
    // The asset path of level `index` (0-based): "levels/drawline/00.json" for 0.
    static std::string FileFor(int index);
};

}  // namespace game
