#pragma once
#include <epoxy/gl.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/render/Image.h"

namespace engine {

// GPU copies of Images (mipmapped, repeating, trilinear; never anisotropic, which stalls Mesa's
// software rasteriser), keyed by Image::Id and refreshed on revision changes.
class GlTextureCache {
public:
    GlTextureCache() = default;
    ~GlTextureCache();
    GlTextureCache(const GlTextureCache&) = delete;
    GlTextureCache& operator=(const GlTextureCache&) = delete;

    GLuint Get(const Image& image, uint64_t frame);
    // Looks the name up in the TextureLibrary; 0 when unknown.
    GLuint GetByName(const std::string& name, uint64_t frame);
    void Evict(uint64_t frame, uint64_t keepFrames);

private:
    struct Entry {
        GLuint texture = 0;
        uint64_t revision = 0;
        uint64_t lastUsed = 0;
        std::shared_ptr<const Image> keepAlive;  // library images stay valid while cached
    };
    std::unordered_map<uint64_t, Entry> entries_;
};

}  // namespace engine
