#pragma once
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/Mesh.h"

namespace engine {

// Collects flat-shaded faces into a Mesh. Every face gets its own vertices and face normal, which
// gives the faceted low-poly look. Faces pass through the current transform and colour, so parts
// (a vehicle body from boxes and wheels) can be stacked into one mesh.
class MeshBuilder {
public:
    // Colour given to the following faces (RGBA 0..1).
    void SetColor(const glm::vec4& color) { color_ = color; }
    const glm::vec4& Color() const { return color_; }
    // Transform applied to the following faces and appended meshes.
    void SetTransform(const glm::mat4& m) { transform_ = m; }
    const glm::mat4& Transform() const { return transform_; }

    // Counter-clockwise seen from the front.
    void AddTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c,
                     const glm::vec2& ua = {0.0f, 0.0f}, const glm::vec2& ub = {1.0f, 0.0f},
                     const glm::vec2& uc = {0.0f, 1.0f});
    // a b c d counter-clockwise seen from the front; uvs default to the unit square.
    void AddQuad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d,
                 const glm::vec2& ua = {0.0f, 0.0f}, const glm::vec2& ub = {1.0f, 0.0f},
                 const glm::vec2& uc = {1.0f, 1.0f}, const glm::vec2& ud = {0.0f, 1.0f});
    // Same, but the winding is chosen so the face looks away from `inside` (convex solids).
    void AddTriangleOutward(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c,
                            const glm::vec3& inside);
    void AddQuadOutward(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c,
                        const glm::vec3& d, const glm::vec3& inside,
                        const glm::vec2& ua = {0.0f, 0.0f}, const glm::vec2& ub = {1.0f, 0.0f},
                        const glm::vec2& uc = {1.0f, 1.0f}, const glm::vec2& ud = {0.0f, 1.0f});
    // Axis-aligned box from min to max (before the transform), all six faces.
    void AddBox(const glm::vec3& min, const glm::vec3& max);
    // Copies a mesh through the current transform; its colours are multiplied by the current one.
    void Append(const Mesh& mesh);

    size_t VertexCount() const { return mesh_.positions.size(); }
    // Finishes the mesh (bounds computed) and leaves the builder empty.
    Mesh Build();

private:
    void PushVertex(const glm::vec3& p, const glm::vec3& n, const glm::vec2& uv,
                    const glm::vec4& color);

    Mesh mesh_;
    glm::vec4 color_{1.0f};
    glm::mat4 transform_{1.0f};
};

}  // namespace engine
