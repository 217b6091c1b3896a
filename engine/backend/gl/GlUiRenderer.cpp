/*
 * Turns a UI layer into triangles and draws them in element order, merging neighbours into one
 * draw call where clip and texture allow. Draw sets the GL state and walks the elements; DrawQuad
 * and DrawText call Queue for each piece and only then append its vertices. Queue calls Flush when
 * the new piece cannot join the pending batch, which vertices_, batch_ and batchClip_ describe
 * together. Init has to succeed before the first Draw.
 */
#include "engine/backend/gl/GlUiRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/backend/gl/GlShaderSources.h"
#include "engine/backend/gl/GlTextureCache.h"
#include "engine/render/TextLayout.h"
#include "engine/render/UiQuadShape.h"

namespace engine {

namespace {
// Pictures not drawn for this many frames give their place on the atlas back.
constexpr uint64_t kKeepUnusedFrames = 600;

}  // namespace

GlUiRenderer::~GlUiRenderer() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
}

bool GlUiRenderer::Init(const std::string& fontDirectory) {
    fontDirectory_ = fontDirectory;
    if (!shader_.Build("ui", glsl::kUiVertex, glsl::kUiFragment)) return false;
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    // The vertex array records whichever buffer is bound when each attribute pointer is set, so
    // this bind must come before the loop.
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const GLsizei stride = sizeof(Vertex);
    // Position, texture coordinate, colour, local position, then half size, radius and lod packed
    // as four: 14 floats, in the order DrawQuad fills a Vertex.
    const int sizes[5] = {2, 2, 4, 2, 4};
    size_t offset = 0;
    for (GLuint i = 0; i < 5; ++i) {
        glEnableVertexAttribArray(i);
        glVertexAttribPointer(i, sizes[i], GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offset * sizeof(float)));
        offset += sizes[i];
    }
    glBindVertexArray(0);
    return true;
}

// Each pixel size of a font is an entry of its own. The result can be null and stays owned by
// fonts_.
GlFontAtlas* GlUiRenderer::Font(const std::string& name, int pixelSize) {
    auto key = std::make_pair(name, pixelSize);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second.get();
    auto atlas = GlFontAtlas::Open(fontDirectory_ + "/" + name + ".ttf", pixelSize, atlas_);
    GlFontAtlas* raw = atlas.get();
    fonts_.emplace(key, std::move(atlas));  // a failed open is remembered as null
    return raw;
}

void GlUiRenderer::Flush() {
    if (vertices_.empty()) return;
    if (batchClip_.on) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(batchClip_.x, batchClip_.y, batchClip_.w, batchClip_.h);
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
    Source source = batch_;
    if (!source.texture) source = {atlas_.FirstTexture(), 0};  // plain colour only
    // Vertices on an atlas page carry texels, and the page size is applied only here because a
    // page can grow while a batch gathers. Texel 256 is 0.5 on a 512 page and 0.25 once it is
    // 1024, still the same spot. Other textures already use 0..1, so their scale is 1.
    const glm::vec2 texel = source.page >= 0
                                ? 1.0f / glm::vec2(float(atlas_.PageWidth(source.page)),
                                                   float(atlas_.PageHeight(source.page)))
                                : glm::vec2(1.0f);
    shader_.Set("uTexelScale", texel);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, source.texture);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                 vertices_.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    ++drawCalls_;
    vertices_.clear();
    // Queue leaves batch_ alone for plain colour, so without this reset a plain quad opening the
    // next batch would sample the old texture.
    batch_ = {};
}

// Must run before the piece's vertices are appended. With one clip, a plain panel, a glyph on page
// 0 and another plain quad share a draw; a camera target after them starts a second, and plain
// colour after that a third.
void GlUiRenderer::Queue(Source source, const Clip& clip) {
    // Consecutive elements share a draw while the clip is the same and they sample the same
    // texture; plain colour joins any batch on an atlas page. The order stays as it is.
    // Plain colour needs the white block, so it and a texture off the pages never mix.
    const bool clash = source.texture ? (batch_.texture ? source.texture != batch_.texture
                                                        : !atlas_.HasWhite(source.texture))
                                      : batch_.texture && !atlas_.HasWhite(batch_.texture);
    // Flush reads batch_ and batchClip_, so it has to come before they take the new piece's
    // values.
    if (!vertices_.empty() && (clash || !(clip == batchClip_))) Flush();
    if (source.texture) batch_ = source;
    batchClip_ = clip;
}

GlUiRenderer::Clip GlUiRenderer::ClipFor(bool clip, const UiRect& r, glm::vec2 scale,
                                         glm::ivec2 output) const {
    if (!clip) return Clip{};
    const UiPixelRect p = ClipPixels(r, scale);
    // Layout rows count from the top but glScissor counts from the bottom. With an output 600
    // high, rows 100 to 150 become y = 600 - 150 = 450, height 50, plus the origin.
    return Clip{true, origin_.x + p.x0, origin_.y + output.y - p.y1, p.x1 - p.x0, p.y1 - p.y0};
}

void GlUiRenderer::Draw(const UiLayer& layer, glm::ivec2 output, GlTextureCache& textures,
                        const std::function<GLuint(int)>& targetTexture, uint64_t frame) {
    // The canvas size is a divisor below.
    if (layer.canvasSize.x <= 0.0f || layer.canvasSize.y <= 0.0f) return;
    // Several layers may be drawn in one frame, but eviction runs once, before this layer queues
    // anything, so no pending vertices refer to a place just given back.
    if (frame != evictedFrame_) {
        atlas_.Evict(frame, kKeepUnusedFrames);
        evictedFrame_ = frame;
    }
    // Output pixels per canvas unit: a 1280x720 canvas on a 1920x1080 output gives 1.5 on both
    // axes.
    const glm::vec2 scale = glm::vec2(output) / layer.canvasSize;
    glViewport(origin_.x, origin_.y, output.x, output.y);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that the target gathers coverage: 0.5 drawn over 0 leaves 0.5,
    // where the colour factors would leave 0.25.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    shader_.Use();
    shader_.Set("uViewport", glm::vec2(output));
    shader_.Set("uTexture", 0);
    glBindVertexArray(vao_);
    for (const UiElement& e : layer.elements) {
        if (const auto* q = std::get_if<UiQuad>(&e))
            DrawQuad(*q, scale, output, textures, targetTexture, frame);
        else if (const auto* t = std::get_if<UiText>(&e))
            DrawText(*t, scale, output);
    }
    // No later Queue call will push out the last batch.
    Flush();
    // The scissor also limits glClear, so leaving it on would cut later passes to the last clip.
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
}

void GlUiRenderer::DrawQuad(const UiQuad& q, glm::vec2 scale, glm::ivec2 output,
                            GlTextureCache& textures,
                            const std::function<GLuint(int)>& targetTexture, uint64_t frame) {
    if (q.rect.width <= 0.0f || q.rect.height <= 0.0f || q.color.a <= 0.0f) return;
    Source source;
    bool flipV = false;
    // Where the quad's 0..1 texture square lies in the source's units: offset and size.
    glm::vec4 place{0.0f, 0.0f, 1.0f, 1.0f};
    float lod = 0.0f;  // plain colour and camera targets: level 0
    // A render target wins over a picture. With neither, source keeps no texture, which is how
    // Queue recognises plain colour.
    if (q.renderTarget > 0) {
        source.texture = targetTexture ? targetTexture(q.renderTarget) : 0;
        flipV = true;                 // GL targets store the bottom row first
        if (!source.texture) return;  // missing target: draw nothing, not a white box
    } else if (q.image || !q.textureName.empty()) {
        const std::shared_ptr<const Image> image = QuadPicture(q);
        if (!image || image->Empty()) return;
        // A picture repeated across the quad needs a texture of its own to wrap around.
        const auto region = InUnitSquare(q.uvRect) ? atlas_.Picture(*image, frame) : std::nullopt;
        if (region) {
            source = {atlas_.Texture(region->page), region->page};
            place = {float(region->x), float(region->y), float(region->width),
                     float(region->height)};
        } else {
            // Reached for repeated pictures and for those the atlas cannot hold. The coordinates
            // are then 0..1 of the whole texture.
            source.texture = textures.Get(*image, frame);
            if (!source.texture) return;
            place = {0.0f, 0.0f, 1.0f, 1.0f};
        }
        const glm::vec2 size = region ? glm::vec2(place.z, place.w)
                                      : glm::vec2(float(image->Width()), float(image->Height()));
        // Compares the texels shown with the pixels covered. A picture 256 wide with uvRect.z =
        // 0.5 shows 128 texels across the quad.
        lod = QuadLod(size * glm::vec2(q.uvRect.z, q.uvRect.w),
                      glm::vec2(q.rect.width * scale.x, q.rect.height * scale.y));
    }

    const UiQuadShape shape = ShapeOf(q, scale);
    Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        const UiQuadCorner& k = shape.corners[i];
        const float tv = flipV ? 1.0f - k.uv.y : k.uv.y;
        // Plain colour: texel (0, 0), the white block's corner, on whichever page it joins.
        const glm::vec2 uv = source.texture
                                 ? glm::vec2(place.x + k.uv.x * place.z, place.y + tv * place.w)
                                 : glm::vec2(0.0f);
        // Half size, radius and lod are equal at all four corners, so interpolation leaves them
        // constant over the quad.
        v[i] = {k.position.x, k.position.y, uv.x,         uv.y,      q.color.r,
                q.color.g,    q.color.b,    q.color.a,    k.local.x, k.local.y,
                shape.half.x, shape.half.y, shape.radius, lod};
    }
    // Queued first, or this quad would be drawn with the previous batch's texture and clip.
    Queue(source, ClipFor(q.clip, q.clipRect, scale, output));
    vertices_.insert(vertices_.end(), {v[0], v[1], v[2], v[0], v[2], v[3]});
}

glm::vec2 GlUiRenderer::MeasureText(const std::string& font, int pixelSize,
                                    const std::string& text) {
    // Sizes outside 4 to 400 are measured at the nearer bound, so 2 counts as 4.
    GlFontAtlas* atlas = Font(font, std::clamp(pixelSize, 4, 400));
    return atlas ? engine::MeasureText(text, *atlas) : glm::vec2(0.0f);
}

void GlUiRenderer::DrawText(const UiText& t, glm::vec2 scale, glm::ivec2 output) {
    if (t.text.empty() || t.color.a <= 0.0f) return;
    // The glyph size follows the vertical scale alone, so an output stretched sideways does not
    // widen the letters.
    GlFontAtlas* atlas = Font(t.font, TextPixelSize(t.fontSize, scale.y));
    if (!atlas) return;
    const Clip clip = ClipFor(t.clip, t.clipRect, scale, output);
    const glm::vec4 c = t.color;
    for (const PlacedGlyph& placed : LayOutText(t, scale, *atlas)) {
        const GlFontAtlas::Glyph& g = atlas->GetGlyph(placed.codepoint);
        // A glyph without a place on the atlas adds no quad. Positions come from LayOutText, so
        // skipping one does not move the rest.
        if (!g.inAtlas) continue;
        const float x0 = static_cast<float>(placed.x), y0 = static_cast<float>(placed.y);
        // The glyph's texel size is used as its pixel size, one texel per pixel, so the text is
        // not resampled.
        const float x1 = x0 + g.width, y1 = y0 + g.height;
        const float u0 = float(g.x), v0 = float(g.y);
        const float u1 = u0 + g.width, v1 = v0 + g.height;
        // Glyphs of one text may lie on two pages (the first filled up).
        Queue({atlas_.Texture(g.page), g.page}, clip);
        // The last value, lod, has to be 0 because AddCoverage fills only level 0 of the page. The
        // zeros before it are the local position, half size and radius, which glyphs do not use.
        const Vertex a{x0, y0, u0, v0, c.r, c.g, c.b, c.a, 0, 0, 0, 0, 0, 0};
        const Vertex b{x1, y0, u1, v0, c.r, c.g, c.b, c.a, 0, 0, 0, 0, 0, 0};
        const Vertex d{x1, y1, u1, v1, c.r, c.g, c.b, c.a, 0, 0, 0, 0, 0, 0};
        const Vertex e{x0, y1, u0, v1, c.r, c.g, c.b, c.a, 0, 0, 0, 0, 0, 0};
        vertices_.insert(vertices_.end(), {a, b, d, a, d, e});
    }
}

}  // namespace engine
