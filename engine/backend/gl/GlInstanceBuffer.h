#pragma once
#include <epoxy/gl.h>

#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

namespace engine {

// What changes from one copy of a mesh to the next inside one instanced draw.
struct GlInstance {
    glm::mat4 model{1.0f};
    glm::mat3 normalMatrix{1.0f};
    glm::vec4 color{1.0f};
    glm::vec3 emission{0.0f};
};

// Per-instance attributes (locations 4..12) streamed for instanced draws. Each upload in a
// frame gets its own buffer, so the driver never waits on a draw still reading the last one.
class GlInstanceBuffer {
public:
    static constexpr GLuint kFirstLocation = 4;

    GlInstanceBuffer() = default;
    ~GlInstanceBuffer();
    GlInstanceBuffer(const GlInstanceBuffer&) = delete;
    GlInstanceBuffer& operator=(const GlInstanceBuffer&) = delete;

    // Starts a frame: buffers are reused from the first again.
    void BeginFrame() { next_ = 0; }
    // Copies `instances` to a fresh buffer, which later Attach calls read from.
    void Upload(const std::vector<GlInstance>& instances);
    // Points the bound VAO's instance attributes at instance `first` of the last upload.
    void Attach(GLsizei first) const;

private:
    std::vector<GLuint> buffers_;
    size_t next_ = 0;
    GLuint current_ = 0;
};

}  // namespace engine
