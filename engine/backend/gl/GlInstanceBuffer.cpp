/*
 * Streams per-instance data into a pool of GL buffers and points vertex attributes at it. Each
 * upload takes the next buffer of the pool and makes it current; attaching then reads from that
 * one, so an upload has to come first and a later upload redirects later attaches. The pool grows
 * to the largest number of uploads between two frame starts and is freed only on destruction,
 * which needs the GL context current.
 */
#include "engine/backend/gl/GlInstanceBuffer.h"

#include <cstddef>

namespace engine {

GlInstanceBuffer::~GlInstanceBuffer() {
    if (!buffers_.empty()) glDeleteBuffers(static_cast<GLsizei>(buffers_.size()), buffers_.data());
}

void GlInstanceBuffer::Upload(const std::vector<GlInstance>& instances) {
    // Every buffer is taken since the frame began, so the pool grows by one; otherwise an older
    // buffer gets new storage below.
    if (next_ == buffers_.size()) {
        GLuint b = 0;
        glGenBuffers(1, &b);
        buffers_.push_back(b);
    }
    current_ = buffers_[next_++];
    glBindBuffer(GL_ARRAY_BUFFER, current_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(GlInstance)),
                 instances.data(), GL_STREAM_DRAW);
}

void GlInstanceBuffer::Attach(GLsizei first) const {
    const GLsizei stride = sizeof(GlInstance);
    // The start instance is folded into the pointers: with 128-byte instances, first = 3 begins at
    // byte 384.
    const size_t base = static_cast<size_t>(first) * stride;
    struct Part {
        int size;
        size_t offset;
    };
    // model columns, normal-matrix columns, colour, emission
    const Part parts[9] = {{4, offsetof(GlInstance, model)},
                           {4, offsetof(GlInstance, model) + 16},
                           {4, offsetof(GlInstance, model) + 32},
                           {4, offsetof(GlInstance, model) + 48},
                           {3, offsetof(GlInstance, normalMatrix)},
                           {3, offsetof(GlInstance, normalMatrix) + 12},
                           {3, offsetof(GlInstance, normalMatrix) + 24},
                           {4, offsetof(GlInstance, color)},
                           {3, offsetof(GlInstance, emission)}};
    glBindBuffer(GL_ARRAY_BUFFER, current_);
    for (GLuint i = 0; i < 9; ++i) {
        const GLuint loc = kFirstLocation + i;
        glEnableVertexAttribArray(loc);
        glVertexAttribPointer(loc, parts[i].size, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(base + parts[i].offset));
        // Advances once per instance instead of once per vertex.
        glVertexAttribDivisor(loc, 1);
    }
}

}  // namespace engine
