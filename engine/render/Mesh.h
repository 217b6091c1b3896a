#pragma once
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "engine/render/Bounds.h"

namespace engine {

// CPU triangle mesh. Flat-shaded meshes keep three own vertices per triangle so each face has
// its own normal. Colours multiply the material colour (white = no tint).
class Mesh {
public:
    Mesh();
    Mesh(const Mesh& other);
    Mesh& operator=(const Mesh& other);
    Mesh(Mesh&& other) noexcept;
    Mesh& operator=(Mesh&& other) noexcept;

    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uvs;
    std::vector<glm::vec4> colors;
    std::vector<uint32_t> indices;
    Bounds bounds;

    size_t VertexCount() const { return positions.size(); }
    size_t TriangleCount() const { return indices.size() / 3; }
    // Rebuilds bounds from positions.
    void RecalculateBounds();
    // Sets every normal to its triangle's face normal (splits nothing; call on unshared vertices).
    void RecalculateFlatNormals();
    // Call after editing the arrays so renderers re-upload.
    void MarkChanged() { ++revision_; }

    // Unique for the lifetime of the process (copies get a new one), so caches keyed by it never
    // confuse a freed mesh with a new one at the same address.
    uint64_t Id() const { return id_; }
    uint64_t Revision() const { return revision_; }
    // True when every array matches the vertex count and every index is in range.
    bool IsValid() const;

private:
    uint64_t id_;
    uint64_t revision_ = 0;
};

}  // namespace engine
