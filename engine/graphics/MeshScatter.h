#pragma once
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/render/Mesh.h"

namespace engine {

// Many small copies of one library mesh (grass tufts) scattered over rectangles of the ground,
// baked into a single mesh for the MeshRenderer on the same object. Hundreds of tufts as their
// own objects each cost the scene walk, a transform and a draw item every frame; baked, they
// are one draw item of a few thousand small triangles.
//   {"type": "MeshRenderer", "castShadows": false},
//   {"type": "MeshScatter", "mesh": "grass_tuft", "zones": [[x0, x1, z0, z1]], "perSquareMetre":
//   0.02}
class MeshScatter : public Behaviour {
public:
    std::string mesh = "grass_tuft";
    std::vector<glm::vec4> zones;    // x0, x1, z0, z1 in the object's own frame
    std::vector<glm::vec4> keepOut;  // rectangles of the same form left bare
    float perSquareMetre = 1.0f / 60.0f;
    glm::vec2 width{0.45f, 0.9f};  // each copy's footprint scale, drawn evenly in this range
    float heightRatio = 0.8f;      // its height scale, as a share of the width
    std::vector<Color> tints;      // one drawn per copy (white when empty)
    int seed = 1;

    // The baked mesh for these settings: the same settings give the same mesh.
    Mesh Build() const;
    // The library name the baked mesh is registered under (one per distinct setting).
    std::string MeshName() const;
    // How many copies the settings place (after the keep-out rectangles).
    int count() const { return count_; }

    // Bakes (once per distinct setting) and hands the mesh to the renderer: at Start, so
    // settings written after the component was added still count.
    void Start() override;

private:
    mutable int count_ = 0;
};

}  // namespace engine
