/*
 * Gives CPU meshes an identity, derived data and a consistency check. Ids come from a process-wide
 * atomic counter: copy construction draws a new one, move construction carries the source's over,
 * and assignment keeps the target's id but raises its revision. Neither bounds nor normals follow
 * edits to the positions, so callers recompute them afterwards.
 */
#include "engine/render/Mesh.h"

#include <atomic>
#include <glm/geometric.hpp>
#include <utility>

namespace engine {

namespace {
uint64_t NextMeshId() {
    static std::atomic<uint64_t> next{1};
    return next++;
}
}  // namespace

Mesh::Mesh() : id_(NextMeshId()) {}

Mesh::Mesh(const Mesh& other)
    : positions(other.positions),
      normals(other.normals),
      uvs(other.uvs),
      colors(other.colors),
      indices(other.indices),
      bounds(other.bounds),
      id_(NextMeshId()) {}

Mesh& Mesh::operator=(const Mesh& other) {
    if (this == &other) return *this;
    positions = other.positions;
    normals = other.normals;
    uvs = other.uvs;
    colors = other.colors;
    indices = other.indices;
    bounds = other.bounds;
    ++revision_;
    return *this;
}

// A moved-from mesh takes a fresh id so two live meshes never share one.
Mesh::Mesh(Mesh&& other) noexcept
    : positions(std::move(other.positions)),
      normals(std::move(other.normals)),
      uvs(std::move(other.uvs)),
      colors(std::move(other.colors)),
      indices(std::move(other.indices)),
      bounds(other.bounds),
      id_(other.id_),
      revision_(other.revision_) {
    other.id_ = NextMeshId();
}

Mesh& Mesh::operator=(Mesh&& other) noexcept {
    if (this == &other) return *this;
    positions = std::move(other.positions);
    normals = std::move(other.normals);
    uvs = std::move(other.uvs);
    colors = std::move(other.colors);
    indices = std::move(other.indices);
    bounds = other.bounds;
    ++revision_;
    other.id_ = NextMeshId();
    return *this;
}

// Starts again from a default Bounds, so positions since moved or removed leave no trace in the
// result.
void Mesh::RecalculateBounds() {
    bounds = Bounds{};
    for (const auto& p : positions) bounds.Encapsulate(p);
}

void Mesh::RecalculateFlatNormals() {
    // Vertices that no triangle uses keep this upward default. Where triangles share a vertex, the
    // last one in index order sets its normal.
    normals.assign(positions.size(), glm::vec3(0.0f, 1.0f, 0.0f));
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const glm::vec3& a = positions[indices[i]];
        const glm::vec3& b = positions[indices[i + 1]];
        const glm::vec3& c = positions[indices[i + 2]];
        glm::vec3 n = glm::cross(b - a, c - a);
        float len = glm::length(n);
        if (len > 1e-12f) n /= len;
        normals[indices[i]] = normals[indices[i + 1]] = normals[indices[i + 2]] = n;
    }
    ++revision_;
}

// An empty mesh passes, as every size is 0 and there is no index to test. Bounds and the length of
// normals are not examined.
bool Mesh::IsValid() const {
    const size_t n = positions.size();
    if (normals.size() != n || uvs.size() != n || colors.size() != n) return false;
    if (indices.size() % 3 != 0) return false;
    for (uint32_t i : indices)
        if (i >= n) return false;
    return true;
}

}  // namespace engine
