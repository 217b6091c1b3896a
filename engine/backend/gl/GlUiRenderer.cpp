#include "engine/backend/gl/GlUiRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/backend/gl/GlShaderSources.h"
#include "engine/backend/gl/GlTextureCache.h"
#include "engine/render/TextureLibrary.h"

namespace engine {

namespace {
// Pictures not drawn for this many frames give their place on the atlas back.
constexpr uint64_t kKeepUnusedFrames = 600;

// A picture drawn at its size or bigger is sampled just above level 0: the pages magnify
// nearest (so plain colour and glyphs, drawn texel for pixel, cost one fetch), and this keeps
// an enlarged picture filtered (level 0 bilinear) as it always was.
constexpr float kEnlargedLod = 1.0f / 256.0f;

// The level GL would pick for the quad: log2 of the most texels per pixel along either side.
float QuadLod(glm::vec2 texels, glm::vec2 pixels) {
    if (pixels.x <= 0.0f || pixels.y <= 0.0f) return 0.0f;
    const float most = std::max(std::abs(texels.x) / pixels.x, std::abs(texels.y) / pixels.y);
    return std::max(most > 0.0f ? std::log2(most) : 0.0f, kEnlargedLod);
}

bool InUnitSquare(const glm::vec4& uv) {
    return uv.x >= 0.0f && uv.y >= 0.0f && uv.x + uv.z <= 1.0f && uv.y + uv.w <= 1.0f;
}

// Decodes UTF-8; malformed bytes become U+FFFD so bad text shows, rather than vanishes.
std::vector<uint32_t> DecodeUtf8(const std::string& s) {
    std::vector<uint32_t> out;
    for (size_t i = 0; i < s.size();) {
        const uint8_t c = static_cast<uint8_t>(s[i]);
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        if (extra < 0 || (extra > 0 && i + extra >= s.size())) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        uint32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const uint8_t cc = static_cast<uint8_t>(s[i + k]);
            if ((cc & 0xC0) != 0x80) ok = false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        out.push_back(ok ? cp : 0xFFFD);
        i += ok ? extra + 1 : 1;
    }
    return out;
}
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
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const GLsizei stride = sizeof(Vertex);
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

GlFontAtlas* GlUiRenderer::Font(const std::string& name, int pixelSize) {
    pixelSize = std::clamp(pixelSize, 4, 400);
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
    batch_ = {};
}

void GlUiRenderer::Queue(Source source, const Clip& clip) {
    // Consecutive elements share a draw while the clip is the same and they sample the same
    // texture; plain colour joins any batch on an atlas page. The order stays as it is.
    // Plain colour needs the white block, so it and a texture off the pages never mix.
    const bool clash = source.texture ? (batch_.texture ? source.texture != batch_.texture
                                                        : !atlas_.HasWhite(source.texture))
                                      : batch_.texture && !atlas_.HasWhite(batch_.texture);
    if (!vertices_.empty() && (clash || !(clip == batchClip_))) Flush();
    if (source.texture) batch_ = source;
    batchClip_ = clip;
}

GlUiRenderer::Clip GlUiRenderer::ClipFor(bool clip, const UiRect& r, glm::vec2 scale,
                                         glm::ivec2 output) const {
    if (!clip) return Clip{};
    const int x0 = static_cast<int>(std::floor(r.x * scale.x));
    const int y0 = static_cast<int>(std::floor(r.y * scale.y));
    const int x1 = static_cast<int>(std::ceil((r.x + r.width) * scale.x));
    const int y1 = static_cast<int>(std::ceil((r.y + r.height) * scale.y));
    return Clip{true, origin_.x + x0, origin_.y + output.y - y1, std::max(0, x1 - x0),
                std::max(0, y1 - y0)};
}

void GlUiRenderer::Draw(const UiLayer& layer, glm::ivec2 output, GlTextureCache& textures,
                        const std::function<GLuint(int)>& targetTexture, uint64_t frame) {
    if (layer.canvasSize.x <= 0.0f || layer.canvasSize.y <= 0.0f) return;
    if (frame != evictedFrame_) {
        atlas_.Evict(frame, kKeepUnusedFrames);
        evictedFrame_ = frame;
    }
    const glm::vec2 scale = glm::vec2(output) / layer.canvasSize;
    glViewport(origin_.x, origin_.y, output.x, output.y);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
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
    Flush();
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
    if (q.renderTarget > 0) {
        source.texture = targetTexture ? targetTexture(q.renderTarget) : 0;
        flipV = true;                 // GL targets store the bottom row first
        if (!source.texture) return;  // missing target: draw nothing, not a white box
    } else if (q.image || !q.textureName.empty()) {
        std::shared_ptr<const Image> named;
        const Image* image = q.image.get();
        if (!image) {
            named = TextureLibrary::Get(q.textureName);
            image = named.get();
        }
        if (!image || image->Empty()) return;
        // A picture repeated across the quad needs a texture of its own to wrap around.
        const auto region = InUnitSquare(q.uvRect) ? atlas_.Picture(*image, frame) : std::nullopt;
        if (region) {
            source = {atlas_.Texture(region->page), region->page};
            place = {float(region->x), float(region->y), float(region->width),
                     float(region->height)};
        } else {
            source.texture = textures.Get(*image, frame);
            if (!source.texture) return;
            place = {0.0f, 0.0f, 1.0f, 1.0f};
        }
        const glm::vec2 size = region ? glm::vec2(place.z, place.w)
                                      : glm::vec2(float(image->Width()), float(image->Height()));
        lod = QuadLod(size * glm::vec2(q.uvRect.z, q.uvRect.w),
                      glm::vec2(q.rect.width * scale.x, q.rect.height * scale.y));
    }

    const glm::vec2 pivot(q.rect.x + q.rect.width * q.pivot.x,
                          q.rect.y + q.rect.height * q.pivot.y);
    const glm::vec2 centre(q.rect.x + q.rect.width * 0.5f, q.rect.y + q.rect.height * 0.5f);
    const float a = q.rotation * 3.14159265f / 180.0f;
    const float c = std::cos(a), s = std::sin(a);
    const glm::vec2 half(q.rect.width * 0.5f * scale.x, q.rect.height * 0.5f * scale.y);
    const float radius =
        std::min(q.cornerRadius * std::min(scale.x, scale.y), std::min(half.x, half.y));
    const glm::vec2 corners[4] = {{q.rect.x, q.rect.y},
                                  {q.rect.x + q.rect.width, q.rect.y},
                                  {q.rect.x + q.rect.width, q.rect.y + q.rect.height},
                                  {q.rect.x, q.rect.y + q.rect.height}};
    const glm::vec2 uvs[4] = {{q.uvRect.x, q.uvRect.y},
                              {q.uvRect.x + q.uvRect.z, q.uvRect.y},
                              {q.uvRect.x + q.uvRect.z, q.uvRect.y + q.uvRect.w},
                              {q.uvRect.x, q.uvRect.y + q.uvRect.w}};
    Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        // Rotate in canvas space (y down, so positive angles turn clockwise on screen).
        const glm::vec2 d = corners[i] - pivot;
        const glm::vec2 p = pivot + glm::vec2(d.x * c - d.y * s, d.x * s + d.y * c);
        const glm::vec2 local = (corners[i] - centre) * scale;
        const float tv = flipV ? 1.0f - uvs[i].y : uvs[i].y;
        // Plain colour: texel (0, 0), the white block's corner, on whichever page it joins.
        const glm::vec2 uv = source.texture
                                 ? glm::vec2(place.x + uvs[i].x * place.z, place.y + tv * place.w)
                                 : glm::vec2(0.0f);
        v[i] = {p.x * scale.x, p.y * scale.y, uv.x,    uv.y,   q.color.r, q.color.g, q.color.b,
                q.color.a,     local.x,       local.y, half.x, half.y,    radius,    lod};
    }
    Queue(source, ClipFor(q.clip, q.clipRect, scale, output));
    vertices_.insert(vertices_.end(), {v[0], v[1], v[2], v[0], v[2], v[3]});
}

glm::vec2 GlUiRenderer::MeasureText(const std::string& font, int pixelSize,
                                    const std::string& text) {
    GlFontAtlas* atlas = Font(font, pixelSize);
    if (!atlas) return {0.0f, 0.0f};
    int width = 0, best = 0, lines = 1;
    uint32_t prev = 0;
    for (uint32_t cp : DecodeUtf8(text)) {
        if (cp == '\n') {
            best = std::max(best, width);
            width = 0;
            ++lines;
            prev = 0;
            continue;
        }
        if (prev) width += atlas->Kerning(prev, cp);
        width += atlas->GetGlyph(cp).advance;
        prev = cp;
    }
    return {static_cast<float>(std::max(best, width)),
            static_cast<float>(lines * atlas->LineHeight())};
}

void GlUiRenderer::DrawText(const UiText& t, glm::vec2 scale, glm::ivec2 output) {
    if (t.text.empty() || t.color.a <= 0.0f) return;
    const int pixelSize = static_cast<int>(std::lround(t.fontSize * scale.y));
    GlFontAtlas* atlas = Font(t.font, pixelSize);
    if (!atlas) return;
    const std::vector<uint32_t> text = DecodeUtf8(t.text);
    const float boxX = t.box.x * scale.x, boxY = t.box.y * scale.y;
    const float boxW = t.box.width * scale.x, boxH = t.box.height * scale.y;

    auto advanceOf = [&](uint32_t prev, uint32_t cp) {
        return (prev ? atlas->Kerning(prev, cp) : 0) + atlas->GetGlyph(cp).advance;
    };
    // Break into lines: hard breaks first, then greedy word wrap inside the box width.
    struct Line {
        size_t begin, end;
        int width;
    };
    std::vector<Line> lines;
    size_t lineStart = 0;
    int lineWidth = 0;
    size_t lastSpace = SIZE_MAX;
    int widthAtSpace = 0;
    uint32_t prev = 0;
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == '\n') {
            lines.push_back({lineStart, i, lineWidth});
            lineStart = i + 1;
            lineWidth = 0;
            lastSpace = SIZE_MAX;
            prev = 0;
            continue;
        }
        const uint32_t cp = text[i];
        const int adv = advanceOf(prev, cp);
        if (cp == ' ') {
            lastSpace = i;
            widthAtSpace = lineWidth;
        }
        if (t.wrap && boxW > 0.0f && lineWidth + adv > boxW && cp != ' ' && lastSpace != SIZE_MAX &&
            lastSpace >= lineStart) {
            lines.push_back({lineStart, lastSpace, widthAtSpace});
            lineStart = lastSpace + 1;
            // Re-measure the carried-over part of the word.
            lineWidth = 0;
            prev = 0;
            for (size_t k = lineStart; k < i; ++k) {
                lineWidth += advanceOf(prev, text[k]);
                prev = text[k];
            }
            lastSpace = SIZE_MAX;
        }
        lineWidth += advanceOf(prev, cp);
        prev = cp;
    }

    const float lineStep = std::round(atlas->LineHeight() * t.lineSpacing);
    const float total = lineStep * static_cast<float>(lines.size() - 1) + atlas->LineHeight();
    float y = boxY;
    if (t.valign == TextVAlign::Middle) y = boxY + (boxH - total) * 0.5f;
    if (t.valign == TextVAlign::Bottom) y = boxY + boxH - total;
    y = std::round(y);
    const Clip clip = ClipFor(t.clip, t.clipRect, scale, output);
    for (const Line& line : lines) {
        float x = boxX;
        if (t.align == TextAlign::Center) x = boxX + (boxW - line.width) * 0.5f;
        if (t.align == TextAlign::Right) x = boxX + boxW - line.width;
        int pen = static_cast<int>(std::lround(x));
        uint32_t p = 0;
        for (size_t i = line.begin; i < line.end; ++i) {
            const uint32_t cp = text[i];
            if (p) pen += atlas->Kerning(p, cp);
            const GlFontAtlas::Glyph& g = atlas->GetGlyph(cp);
            if (g.inAtlas) {
                const float x0 = static_cast<float>(pen), y0 = y;
                const float x1 = x0 + g.width, y1 = y0 + g.height;
                const float u0 = float(g.x), v0 = float(g.y);
                const float u1 = u0 + g.width, v1 = v0 + g.height;
                const glm::vec4 c = t.color;
                // Glyphs of one text may lie on two pages (the first filled up).
                Queue({atlas_.Texture(g.page), g.page}, clip);
                const Vertex a{x0, y0, u0, v0, c.r, c.g, c.b, c.a, 0, 0, 0, 0, 0, 0};
                const Vertex b{x1, y0, u1, v0, c.r, c.g, c.b, c.a, 0, 0, 0, 0, 0, 0};
                const Vertex d{x1, y1, u1, v1, c.r, c.g, c.b, c.a, 0, 0, 0, 0, 0, 0};
                const Vertex e{x0, y1, u0, v1, c.r, c.g, c.b, c.a, 0, 0, 0, 0, 0, 0};
                vertices_.insert(vertices_.end(), {a, b, d, a, d, e});
            }
            pen += g.advance;
            p = cp;
        }
        y += lineStep;
    }
}

}  // namespace engine
