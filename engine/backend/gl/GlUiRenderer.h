#pragma once
#include <epoxy/gl.h>

#include <cstdint>
#include <functional>
#include <glm/vec2.hpp>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/backend/gl/GlFontAtlas.h"
#include "engine/backend/gl/GlShader.h"
#include "engine/backend/gl/GlUiAtlas.h"
#include "engine/render/UiLayer.h"

namespace engine {

class GlTextureCache;

// Draws UI layers in output pixels: quads (colour, texture, camera target, rounded corners,
// rotation, clipping) and text laid out in boxes, rasterised at the size it appears on screen.
// Sprites, glyphs and plain colour all come from the shared pages of one atlas, so a whole
// layer is usually one draw with one program.
class GlUiRenderer {
public:
    GlUiRenderer() = default;
    ~GlUiRenderer();
    GlUiRenderer(const GlUiRenderer&) = delete;
    GlUiRenderer& operator=(const GlUiRenderer&) = delete;

    // `fontDirectory` holds "<font>.ttf" files.
    bool Init(const std::string& fontDirectory);
    // Draws into the bound framebuffer of size `output`; `targetTexture` maps a camera target
    // id to its resolved texture (0 if unknown).
    void Draw(const UiLayer& layer, glm::ivec2 output, GlTextureCache& textures,
              const std::function<GLuint(int)>& targetTexture, uint64_t frame);
    // Where the output's bottom-left corner lies in the bound framebuffer (a frame inside a
    // bigger window).
    void SetOrigin(glm::ivec2 origin) { origin_ = origin; }
    // Draw calls made since the last call (a frame's UI batches).
    int TakeDrawCalls() { return std::exchange(drawCalls_, 0); }
    // Width and height of `text` in output pixels at `pixelSize`, without wrapping.
    glm::vec2 MeasureText(const std::string& font, int pixelSize, const std::string& text);
    const GlUiAtlas& Atlas() const { return atlas_; }
    // Fonts opened for drawing so far, one a font and size.
    int fontsOpen() const { return static_cast<int>(fonts_.size()); }

private:
    // u, v: texels on an atlas page, or 0..1 on a texture of its own; lod: the mip level the
    // quad is sampled at (the same over a quad, so worked out once here, not per pixel).
    struct Vertex {
        float x, y, u, v, r, g, b, a, lx, ly, hx, hy, radius, lod;
    };
    // What a batch samples: an atlas page (page >= 0) or another texture; texture 0 is plain
    // colour, which any page's white block serves.
    struct Source {
        GLuint texture = 0;
        int page = -1;
    };
    struct Clip {
        bool on = false;
        int x = 0, y = 0, w = 0, h = 0;  // framebuffer pixels, bottom-left origin
        bool operator==(const Clip& o) const {
            return on == o.on && (!on || (x == o.x && y == o.y && w == o.w && h == o.h));
        }
    };
    void DrawQuad(const UiQuad& q, glm::vec2 scale, glm::ivec2 output, GlTextureCache& textures,
                  const std::function<GLuint(int)>& targetTexture, uint64_t frame);
    void DrawText(const UiText& t, glm::vec2 scale, glm::ivec2 output);
    // Ends the batch being built unless the next element (sampling `source` under `clip`) can
    // join it.
    void Queue(Source source, const Clip& clip);
    void Flush();
    Clip ClipFor(bool clip, const UiRect& rect, glm::vec2 scale, glm::ivec2 output) const;
    GlFontAtlas* Font(const std::string& name, int pixelSize);

    GlShader shader_;
    GlUiAtlas atlas_;  // before the fonts, whose glyphs live on its pages
    GLuint vao_ = 0, vbo_ = 0;
    std::vector<Vertex> vertices_;
    std::string fontDirectory_;
    glm::ivec2 origin_{0};
    Source batch_;
    uint64_t evictedFrame_ = 0;
    Clip batchClip_;
    int drawCalls_ = 0;
    std::map<std::pair<std::string, int>, std::unique_ptr<GlFontAtlas>> fonts_;
};

}  // namespace engine
