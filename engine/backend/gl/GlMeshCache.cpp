/*
 * Keeps one vertex array with its vertex and index buffers per mesh id. A lookup uploads when the
 * entry is new or its revision differs from the mesh's, then stamps it with the caller's frame
 * number; eviction compares those stamps with the current frame. Destruction and eviction delete
 * GL objects, so both need the context current.
 */
#include "engine/backend/gl/GlMeshCache.h"

#include <glm/common.hpp>
#include <vector>

namespace engine {

GlMeshCache::~GlMeshCache() {
    for (auto& [id, e] : entries_) Release(e);
}

void GlMeshCache::SetVertexLayout() {
    const GLsizei stride = kFloatsPerVertex * sizeof(float);
    const int sizes[4] = {3, 3, 2, 4};
    size_t offset = 0;
    for (GLuint i = 0; i < 4; ++i) {
        glEnableVertexAttribArray(i);
        glVertexAttribPointer(i, sizes[i], GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offset * sizeof(float)));
        // Offsets count floats: 0, 3, 6 and 8, ending at 12, which must equal kFloatsPerVertex and
        // the order Upload writes.
        offset += sizes[i];
    }
}

void GlMeshCache::Upload(Entry& e, const Mesh& mesh) {
    const size_t n = mesh.positions.size();
    std::vector<float> data;
    data.reserve(n * kFloatsPerVertex);
    e.hasBounds = n > 0;
    // Seeding from the first vertex keeps the origin out of the box when the mesh lies away from
    // it.
    if (n > 0) e.boundsMin = e.boundsMax = mesh.positions[0];
    for (size_t i = 0; i < n; ++i) {
        const glm::vec3 p = mesh.positions[i];
        e.boundsMin = glm::min(e.boundsMin, p);
        e.boundsMax = glm::max(e.boundsMax, p);
        // Attribute arrays shorter than the positions are filled up: normal up, uv zero, colour
        // white.
        const glm::vec3 nn = i < mesh.normals.size() ? mesh.normals[i] : glm::vec3(0, 1, 0);
        const glm::vec2 uv = i < mesh.uvs.size() ? mesh.uvs[i] : glm::vec2(0.0f);
        const glm::vec4 c = i < mesh.colors.size() ? mesh.colors[i] : glm::vec4(1.0f);
        data.insert(data.end(), {p.x, p.y, p.z, nn.x, nn.y, nn.z, uv.x, uv.y, c.r, c.g, c.b, c.a});
    }
    if (!e.vao) {
        glGenVertexArrays(1, &e.vao);
        glGenBuffers(1, &e.vbo);
        glGenBuffers(1, &e.ebo);
    }
    glBindVertexArray(e.vao);
    glBindBuffer(GL_ARRAY_BUFFER, e.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
                 GL_STATIC_DRAW);
    // The index buffer binding is stored in the vertex array, so it must be made while e.vao is
    // bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, e.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    SetVertexLayout();
    glBindVertexArray(0);
    e.count = static_cast<GLsizei>(mesh.indices.size());
    e.revision = mesh.Revision();
}

void GlMeshCache::Release(Entry& e) {
    if (e.vao) glDeleteVertexArrays(1, &e.vao);
    if (e.vbo) glDeleteBuffers(1, &e.vbo);
    if (e.ebo) glDeleteBuffers(1, &e.ebo);
    e = Entry{};
}

GlMeshCache::Gpu GlMeshCache::Get(const Mesh& mesh, uint64_t frame) {
    auto [it, added] = entries_.try_emplace(mesh.Id());
    Entry& e = it->second;
    // A new entry has revision 0, which a mesh's own revision might equal, so `added` forces its
    // first upload.
    if (added || e.revision != mesh.Revision()) Upload(e, mesh);
    e.lastUsed = frame;
    return {e.vao, e.count, e.boundsMin, e.boundsMax, e.hasBounds};
}

void GlMeshCache::Evict(uint64_t frame, uint64_t keepFrames) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        // Adding avoids unsigned wrap-around in early frames. With lastUsed 100 and keepFrames 60,
        // the entry survives frame 160 and goes at 161.
        if (it->second.lastUsed + keepFrames < frame) {
            Release(it->second);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
