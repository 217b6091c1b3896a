#pragma once
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"

namespace engine {

// Flat-shaded low-poly primitives, in metres, centred on the origin unless noted.
// Colours are white unless noted, so the material colour shows through.
class MeshFactory {
public:
    // Cube with edge lengths `size`.
    static Mesh Box(const glm::vec3& size = glm::vec3(1.0f));
    // Box with chamfered edges and corners; `bevel` is clamped to half the smallest side.
    static Mesh BevelBox(const glm::vec3& size = glm::vec3(1.0f), float bevel = 0.1f);
    // Upright cylinder along Y with flat caps.
    static Mesh Cylinder(float radius = 0.5f, float height = 2.0f, int segments = 16);
    // Cone standing on y = 0 with its tip at y = height.
    static Mesh Cone(float radius = 0.5f, float height = 1.0f, int segments = 16);
    // Latitude-longitude sphere; few segments keep the faceted look.
    static Mesh Sphere(float radius = 0.5f, int segments = 16, int rings = 10);
    // Capsule along Y; `height` includes both caps.
    static Mesh Capsule(float radius = 0.5f, float height = 2.0f, int segments = 16);
    // Ground plane at y = 0 facing +Y, `size` square; uvs run 0..tiles to repeat a texture.
    static Mesh Plane(float size = 10.0f, float tiles = 1.0f, int subdivisions = 1);
    // Unit quad in the XY plane facing -Z, as seen by a camera looking along +Z.
    static Mesh Quad(float size = 1.0f);
    // Car wheel: dark tyre and light hub, axle along X.
    static Mesh Wheel(float radius = 0.34f, float width = 0.24f, int segments = 16);
    // Orange traffic cone with a white band and a square foot, standing on y = 0.
    static Mesh TrafficCone(float height = 0.7f);
    // Ground detail without a texture: a unit square at y = 0 (scale it to the surface) whose
    // vertex colours shade from `low` to 1 across a `grid` x `grid` lattice, with `speckles`
    // darker or lighter flecks (about `fleckSize` x 1% of the side) laid 4 mm above it. White,
    // so the material colour makes it grass or asphalt. Kept to a few dozen triangles a tile:
    // the software renderer pays per triangle, and a texture would cost a filtered lookup on
    // every pixel of the ground.
    static Mesh GroundMottle(int grid = 2, int speckles = 48, float low = 0.8f, uint32_t seed = 5,
                             float fleckSize = 1.0f);
    // A kerb: a unit-long, unit-wide, unit-high bar along X standing on y = 0, its top and long
    // sides painted in `blocks` alternating red and white blocks (the ends and bottom are left
    // out: it lies against the ground and runs into walls).
    static Mesh KerbStripes(int blocks = 32);
    // A clump of `blades` thin leaning blades on y = 0, about 1 m across and 1 m tall, darker
    // at the root; scaled per object and tinted by the material, so one mesh serves every tuft.
    static Mesh GrassTuft(int blades = 5);
    // Body of revolution around Y: profile points (radius, y) from bottom to top.
    static void Lathe(MeshBuilder& builder, const glm::vec2* profile, int count, int segments,
                      bool capBottom, bool capTop);
};

}  // namespace engine
