#include "engine/backend/gl/GlFrameComposite.h"

#include <algorithm>
#include <cmath>
#include <glm/vec2.hpp>
#include <string>

namespace engine {

namespace {
// Rectangles in frame pixels; the frame's size turns them into clip space. Each carries how
// far its tiles were moved to be packed in the kept UI picture, passed on as the packed texel
// itself, interpolated: on llvmpipe a flat offset added per pixel cost the composite pass a
// twentieth more.
constexpr const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 aPixel;
layout(location = 1) in vec2 aUiOffset;
uniform vec2 uSize;
noperspective out vec2 vUi;
void main() {
    vUi = aPixel + aUiOffset;
    gl_Position = vec4(aPixel / uSize * 2.0 - 1.0, 0.0, 1.0);
}
)";
// The UI picture is premultiplied by its coverage (see BeginUi): "over" is one multiply-add.
// The scene is sampled where a scaling blit of it would sample, pixel centre for centre. One
// program per kind of tile, so no pixel runs what its tile does not need.
constexpr const char* kFragment = R"(
uniform sampler2D uScene;
uniform sampler2D uUi;
uniform vec4 uFrame;  // x, y, w, h in window pixels
noperspective in vec2 vUi;
out vec4 fragColor;
void main() {
    vec2 local = gl_FragCoord.xy - uFrame.xy;
#if SCENE
    vec3 scene = texture(uScene, local / uFrame.zw).rgb;
#endif
#if UI
    vec4 ui = texelFetch(uUi, ivec2(vUi), 0);
#endif
#if SCENE && UI
    fragColor = vec4(ui.rgb + scene * (1.0 - ui.a), 1.0);
#elif SCENE
    fragColor = vec4(scene, 1.0);
#else
    fragColor = vec4(ui.rgb, 1.0);
#endif
}
)";
constexpr int kFloatsPerVertex = 4;  // pixel x, y; offset into the packed UI x, y

void PushRect(std::vector<float>& out, glm::ivec4 r, glm::ivec2 offset) {
    const float x0 = float(r.x), y0 = float(r.y), x1 = float(r.x + r.z), y1 = float(r.y + r.w);
    const float u = float(offset.x), v = float(offset.y);
    out.insert(out.end(), {x0, y0, u, v, x1, y0, u, v, x1, y1, u, v,
                           x0, y0, u, v, x1, y1, u, v, x0, y1, u, v});
}

GLuint PixelArray(GLuint* vbo) {
    GLuint vao = 0;
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, vbo);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, *vbo);
    const GLsizei stride = kFloatsPerVertex * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(2 * sizeof(float)));
    glBindVertexArray(0);
    return vao;
}
}  // namespace

GlFrameComposite::~GlFrameComposite() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (packed_) glDeleteTextures(1, &packed_);
}

void GlFrameComposite::Drop() {
    ready_ = false;
    // A UI that changes every frame is drawn over the scene directly: nothing of it is kept.
    ui_.Release();
    if (packed_) glDeleteTextures(1, &packed_);
    packed_ = 0;
    packing_ = {};
}

int64_t GlFrameComposite::Texels() const {
    const glm::ivec2 whole = ui_.Size();
    return int64_t(whole.x) * whole.y + int64_t(packing_.size.x) * packing_.size.y;
}

bool GlFrameComposite::Build() {
    if (built_) return !buildFailed_;
    built_ = true;
    const char* defines[] = {"#define SCENE 1\n#define UI 0\n", "#define SCENE 0\n#define UI 1\n",
                             "#define SCENE 1\n#define UI 1\n"};
    for (int k = 0; k < 3; ++k) {
        const std::string fragment = std::string("#version 330 core\n") + defines[k] + kFragment;
        if (!shaders_[k].Build("frame composite", kVertex, fragment.c_str())) {
            buildFailed_ = true;
            return false;
        }
        shaders_[k].Use();
        shaders_[k].Set("uScene", 0);
        shaders_[k].Set("uUi", 1);
    }
    vao_ = PixelArray(&vbo_);
    return true;
}

bool GlFrameComposite::BeginUi(glm::ivec2 size) {
    ready_ = false;
    if (!Build() || !ui_.Ensure(size, 1, false)) return false;
    size_ = size;
    ui_.BindForDrawing();
    glViewport(0, 0, size.x, size.y);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    return true;
}

std::vector<GlFrameComposite::Tile> GlFrameComposite::Kinds(const std::vector<uint8_t>& alpha,
                                                            glm::ivec2 size) {
    const glm::ivec2 tiles = TileCount(size);
    std::vector<Tile> kinds(static_cast<size_t>(tiles.x) * tiles.y, Tile::Scene);
    for (int ty = 0; ty < tiles.y; ++ty)
        for (int tx = 0; tx < tiles.x; ++tx) {
            uint8_t lo = 255, hi = 0;
            for (int y = ty * kTile; y < std::min(size.y, (ty + 1) * kTile); ++y)
                for (int x = tx * kTile; x < std::min(size.x, (tx + 1) * kTile); ++x) {
                    const uint8_t a = alpha[static_cast<size_t>(y) * size.x + x];
                    lo = std::min(lo, a), hi = std::max(hi, a);
                }
            kinds[static_cast<size_t>(ty) * tiles.x + tx] = hi == 0     ? Tile::Scene
                                                            : lo == 255 ? Tile::Ui
                                                                        : Tile::Both;
        }
    return kinds;
}

std::array<std::vector<glm::ivec4>, 3> GlFrameComposite::Rects(const std::vector<Tile>& kinds,
                                                               glm::ivec2 size,
                                                               const std::vector<uint8_t>* dirty) {
    const glm::ivec2 tiles = TileCount(size);
    std::array<std::vector<glm::ivec4>, 3> out;
    for (int ty = 0; ty < tiles.y; ++ty) {
        const int y = ty * kTile, h = std::min(kTile, size.y - y);
        int runStart = -1;  // first tile of the run being built
        Tile runKind = Tile::Scene;
        for (int tx = 0; tx <= tiles.x; ++tx) {
            const size_t i = static_cast<size_t>(ty) * tiles.x + tx;
            // Where the window keeps the last frame, only what changed is drawn; opaque UI
            // never changes under a kept UI.
            const bool drawn = tx < tiles.x && (!dirty || ((*dirty)[i] && kinds[i] != Tile::Ui));
            if (runStart >= 0 && (!drawn || kinds[i] != runKind)) {
                const int x0 = runStart * kTile, x1 = std::min(size.x, tx * kTile);
                out[static_cast<int>(runKind)].push_back({x0, y, x1 - x0, h});
                runStart = -1;
            }
            if (drawn && runStart < 0) runStart = tx, runKind = kinds[i];
        }
    }
    // A column of rows with the same span is one rectangle: fewer, bigger draws.
    for (auto& rects : out) {
        std::vector<glm::ivec4> merged;
        for (const glm::ivec4& r : rects) {
            auto above = std::find_if(merged.rbegin(), merged.rend(), [&](const glm::ivec4& m) {
                return m.x == r.x && m.z == r.z && m.y + m.w == r.y;
            });
            if (above != merged.rend())
                above->w += r.w;
            else
                merged.push_back(r);
        }
        rects = std::move(merged);
    }
    return out;
}

GlFrameComposite::Packing GlFrameComposite::Pack(const std::vector<Tile>& kinds, glm::ivec2 size) {
    const glm::ivec2 tiles = TileCount(size);
    Packing p;
    p.slots.assign(kinds.size(), glm::ivec2(-1));
    // The rectangles a whole frame draws its UI tiles in, each packed whole: the frame then
    // draws exactly as many as if the UI were kept at full size.
    const auto rects = Rects(kinds, size, nullptr);
    std::vector<glm::ivec4> pieces = rects[static_cast<int>(Tile::Ui)];
    const auto& both = rects[static_cast<int>(Tile::Both)];
    pieces.insert(pieces.end(), both.begin(), both.end());
    // Shelves as wide as the frame, tallest pieces first.
    std::stable_sort(pieces.begin(), pieces.end(),
                     [](const glm::ivec4& a, const glm::ivec4& b) { return a.w > b.w; });
    glm::ivec2 at{0};
    int shelf = 0;  // height of the shelf being filled
    for (const glm::ivec4& r : pieces) {
        if (at.x > 0 && at.x + r.z > size.x) at = {0, at.y + shelf}, shelf = 0;
        shelf = std::max(shelf, r.w);
        p.size = glm::max(p.size, at + glm::ivec2(r.z, r.w));
        for (int y = r.y; y < r.y + r.w; y += kTile)
            for (int x = r.x; x < r.x + r.z; x += kTile)
                p.slots[static_cast<size_t>(y / kTile) * tiles.x + x / kTile] =
                    at + glm::ivec2(x - r.x, y - r.y);
        p.runs.push_back({r, at});
        at.x += r.z;
    }
    return p;
}

std::vector<uint8_t> GlFrameComposite::DirtyTiles(const std::vector<uint32_t>& before,
                                                  const std::vector<uint32_t>& now,
                                                  glm::ivec2 sceneSize, glm::ivec2 frameSize) {
    const glm::ivec2 tiles = TileCount(frameSize);
    std::vector<uint8_t> dirty(static_cast<size_t>(tiles.x) * tiles.y, 0);
    // Frame pixel x samples the two scene pixels about (x + 0.5) * s - 0.5, s = scene / frame:
    // scene pixels t0..t1 reach frame pixels (t0 - 0.5) / s - 0.5 .. (t1 + 1.5) / s - 0.5;
    // one more pixel each side spares the rounding.
    const glm::dvec2 s = glm::dvec2(sceneSize) / glm::dvec2(frameSize);
    auto reach = [&](int t0, int t1, int axis, int limit) {
        const int lo = static_cast<int>(std::floor((t0 - 0.5) / s[axis] - 0.5)) - 1;
        const int hi = static_cast<int>(std::ceil((t1 + 1.5) / s[axis] - 0.5)) + 1;
        return glm::ivec2(std::max(0, lo) / kTile, std::min(limit - 1, hi) / kTile);
    };
    constexpr int kBlock = 8;  // scene pixels compared as one
    for (int by = 0; by < sceneSize.y; by += kBlock)
        for (int bx = 0; bx < sceneSize.x; bx += kBlock) {
            const int ex = std::min(sceneSize.x, bx + kBlock),
                      ey = std::min(sceneSize.y, by + kBlock);
            bool changed = false;
            for (int y = by; y < ey && !changed; ++y) {
                const size_t row = static_cast<size_t>(y) * sceneSize.x;
                changed = !std::equal(before.begin() + row + bx, before.begin() + row + ex,
                                      now.begin() + row + bx);
            }
            if (!changed) continue;
            const glm::ivec2 tx = reach(bx, ex - 1, 0, frameSize.x);
            const glm::ivec2 ty = reach(by, ey - 1, 1, frameSize.y);
            for (int y = ty.x; y <= ty.y; ++y)
                for (int x = tx.x; x <= tx.y; ++x) dirty[static_cast<size_t>(y) * tiles.x + x] = 1;
        }
    return dirty;
}

void GlFrameComposite::KeepUi(uint64_t key) {
    // Read once per UI change: a menu at rest keeps the same UI for many frames.
    std::vector<uint8_t> rgba(static_cast<size_t>(size_.x) * size_.y * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, ui_.ResolvedFramebuffer());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size_.x, size_.y, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    std::vector<uint8_t> alpha(rgba.size() / 4);
    for (size_t i = 0; i < alpha.size(); ++i) alpha[i] = rgba[i * 4 + 3];
    kinds_ = Kinds(alpha, size_);
    packing_ = Pack(kinds_, size_);
    if (packed_) glDeleteTextures(1, &packed_);
    packed_ = 0;
    if (!packing_.runs.empty()) {
        glGenTextures(1, &packed_);
        glBindTexture(GL_TEXTURE_2D, packed_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, packing_.size.x, packing_.size.y, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, nullptr);
        // Read with texelFetch only; a texture with mipmap filtering and no mipmaps reads black.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glPixelStorei(GL_UNPACK_ROW_LENGTH, size_.x);
        for (const Packing::Run& run : packing_.runs) {
            glPixelStorei(GL_UNPACK_SKIP_PIXELS, run.rect.x);
            glPixelStorei(GL_UNPACK_SKIP_ROWS, run.rect.y);
            glTexSubImage2D(GL_TEXTURE_2D, 0, run.slot.x, run.slot.y, run.rect.z, run.rect.w,
                            GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        }
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
        glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
        glBindTexture(GL_TEXTURE_2D, 0);
    }
    // The packed tiles are all a frame needs: the whole picture goes until the UI changes.
    ui_.Release();
    key_ = key;
    ready_ = true;
}

int GlFrameComposite::Draw(GLuint scene, glm::ivec4 frame, const std::vector<uint8_t>* dirty) {
    if (!ready_ || !Build() || glm::ivec2(frame.z, frame.w) != size_) return -1;
    const auto rects = Rects(kinds_, size_, dirty);
    std::vector<float> vertices;
    std::array<GLint, 3> first{}, count{};
    int pixels = 0;
    const glm::ivec2 tiles = TileCount(size_);
    for (int k = 0; k < 3; ++k) {
        first[k] = static_cast<GLint>(vertices.size() / kFloatsPerVertex);
        for (const glm::ivec4& r : rects[k]) {
            pixels += r.z * r.w;
            if (k == static_cast<int>(Tile::Scene)) {
                PushRect(vertices, r, glm::ivec2(0));
                continue;
            }
            // A whole frame's rectangles were packed whole; the changed tiles' rectangles may
            // span pieces packed apart, but each row of one lies in one piece, and rows moved
            // alike are drawn as one.
            auto offsetAt = [&](int y) {
                const size_t tile = static_cast<size_t>(y / kTile) * tiles.x + r.x / kTile;
                return packing_.slots[tile] - glm::ivec2(r.x, y);
            };
            for (int y = r.y; y < r.y + r.w;) {
                const glm::ivec2 offset = offsetAt(y);
                int end = std::min(r.y + r.w, y + kTile);
                while (end < r.y + r.w && offsetAt(end) == offset)
                    end = std::min(r.y + r.w, end + kTile);
                PushRect(vertices, {r.x, y, r.z, end - y}, offset);
                y = end;
            }
        }
        count[k] = static_cast<GLint>(vertices.size() / kFloatsPerVertex) - first[k];
    }
    if (vertices.empty()) return 0;  // nothing changed: the window shows it already
    glViewport(frame.x, frame.y, frame.z, frame.w);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, packed_);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, scene);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)),
                 vertices.data(), GL_STREAM_DRAW);
    for (int k = 0; k < 3; ++k) {
        if (count[k] == 0) continue;
        shaders_[k].Use();
        shaders_[k].Set("uSize", glm::vec2(size_));
        shaders_[k].Set("uFrame", glm::vec4(frame));
        glDrawArrays(GL_TRIANGLES, first[k], count[k]);
    }
    glBindVertexArray(0);
    return pixels;
}

}  // namespace engine
