#pragma once
#include <epoxy/gl.h>

#include <cstdint>
#include <glm/vec3.hpp>
#include <unordered_map>

#include "engine/render/Mesh.h"

namespace engine {

// GPU copies of CPU meshes, keyed by Mesh::Id and refreshed when the revision changes. Meshes
// not drawn for a while are released, so freed meshes do not pile up on the GPU.
class GlMeshCache {
public:
    struct Gpu {
        GLuint vao = 0;
        GLsizei indexCount = 0;
        // Mesh-space box of the uploaded positions, so culling never trusts stale Mesh::bounds.
        glm::vec3 boundsMin{0.0f}, boundsMax{0.0f};
        bool hasBounds = false;
    };

    GlMeshCache() = default;
    ~GlMeshCache();
    GlMeshCache(const GlMeshCache&) = delete;
    GlMeshCache& operator=(const GlMeshCache&) = delete;

    // Uploads on first use or after a change; `frame` marks it as used.
    Gpu Get(const Mesh& mesh, uint64_t frame);
    // Releases entries unused since `frame - keepFrames`.
    void Evict(uint64_t frame, uint64_t keepFrames);
    size_t Size() const { return entries_.size(); }

    // The shared interleaved layout (position, normal, uv, colour) on the bound VAO and VBO.
    static void SetVertexLayout();
    static constexpr int kFloatsPerVertex = 12;

private:
    struct Entry {
        GLuint vao = 0, vbo = 0, ebo = 0;
        GLsizei count = 0;
        glm::vec3 boundsMin{0.0f}, boundsMax{0.0f};
        bool hasBounds = false;
        uint64_t revision = 0;
        uint64_t lastUsed = 0;
    };
    static void Upload(Entry& e, const Mesh& mesh);
    static void Release(Entry& e);

    std::unordered_map<uint64_t, Entry> entries_;
};

}  // namespace engine
