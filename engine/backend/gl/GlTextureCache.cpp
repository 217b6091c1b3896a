/*
 * Keeps one GL texture per image id, uploaded with its mip levels on the first request and again
 * when the image's revision differs. Each request stamps the entry with the caller's frame number,
 * and Evict deletes entries whose stamp is too old, so callers should ask again each frame and not
 * store the name.
 */
#include "engine/backend/gl/GlTextureCache.h"

#include <vector>

#include "engine/render/MipChain.h"
#include "engine/render/TextureLibrary.h"

namespace engine {

GlTextureCache::~GlTextureCache() {
    for (auto& [id, e] : entries_) glDeleteTextures(1, &e.texture);
}

GLuint GlTextureCache::Get(const Image& image, uint64_t frame) {
    if (image.Empty()) return 0;
    auto [it, added] = entries_.try_emplace(image.Id());
    Entry& e = it->second;
    if (added || e.revision != image.Revision()) {
        // A changed image is uploaded into the same texture name.
        if (!e.texture) glGenTextures(1, &e.texture);
        glBindTexture(GL_TEXTURE_2D, e.texture);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.Width(), image.Height(), 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, image.Data());
        // The levels below are made here, not by glGenerateMipmap (see MipChain.h).
        MipLevel level{image.Width(), image.Height(), {}};
        const uint8_t* above = image.Data();
        std::vector<uint8_t> kept;  // the level just uploaded, which the next is made from
        // Runs down to 1x1, because a mipmapped filter treats a texture with missing levels as
        // incomplete.
        for (int i = 1; level.width > 1 || level.height > 1; ++i) {
            level = HalfSize(above, level.width, level.height);
            glTexImage2D(GL_TEXTURE_2D, i, GL_RGBA8, level.width, level.height, 0, GL_RGBA,
                         GL_UNSIGNED_BYTE, level.rgba.data());
            // Swapping hands the texels over without a copy, and above stays valid while level is
            // overwritten.
            kept.swap(level.rgba);
            above = kept.data();
        }
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
        e.revision = image.Revision();
    }
    e.lastUsed = frame;
    return e.texture;
}

GLuint GlTextureCache::GetByName(const std::string& name, uint64_t frame) {
    auto image = TextureLibrary::Get(name);
    if (!image) return 0;
    GLuint tex = Get(*image, frame);
    entries_[image->Id()].keepAlive = image;
    return tex;
}

void GlTextureCache::Evict(uint64_t frame, uint64_t keepFrames) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        // Adding avoids unsigned wrap: at frame 5 with 600 frames to keep, 5 - 600 would be huge
        // and even fresh entries would go.
        if (it->second.lastUsed + keepFrames < frame) {
            glDeleteTextures(1, &it->second.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
