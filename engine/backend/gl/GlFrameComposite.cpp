#include "engine/backend/gl/GlFrameComposite.h"

#include <algorithm>
#include <cmath>
#include <glm/vec2.hpp>
#include <string>

namespace engine {

namespace {
// Rectangles in frame pixels; the frame's size turns them into clip space.
constexpr const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 aPixel;
uniform vec2 uSize;
void main() { gl_Position = vec4(aPixel / uSize * 2.0 - 1.0, 0.0, 1.0); }
)";
// The UI picture is premultiplied by its coverage (see BeginUi): "over" is one multiply-add.
// The scene is sampled where a scaling blit of it would sample, pixel centre for centre. One
// program per kind of tile, so no pixel runs what its tile does not need.
constexpr const char* kFragment = R"(
uniform sampler2D uScene;
uniform sampler2D uUi;
uniform vec4 uFrame;  // x, y, w, h in window pixels
out vec4 fragColor;
void main() {
    vec2 local = gl_FragCoord.xy - uFrame.xy;
#if SCENE
    vec3 scene = texture(uScene, local / uFrame.zw).rgb;
#endif
#if UI
    vec4 ui = texelFetch(uUi, ivec2(local), 0);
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
void PushRects(std::vector<float>& out, const std::vector<glm::ivec4>& rects) {
    for (const glm::ivec4& r : rects) {
        const float x0 = float(r.x), y0 = float(r.y), x1 = float(r.x + r.z), y1 = float(r.y + r.w);
        out.insert(out.end(), {x0, y0, x1, y0, x1, y1, x0, y0, x1, y1, x0, y1});
    }
}

GLuint PixelArray(GLuint* vbo) {
    GLuint vao = 0;
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, vbo);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, *vbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glBindVertexArray(0);
    return vao;
}
}  // namespace

GlFrameComposite::~GlFrameComposite() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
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

std::array<std::vector<glm::ivec4>, 3> GlFrameComposite::Tiles(const std::vector<uint8_t>& alpha,
                                                               glm::ivec2 size) {
    std::array<std::vector<glm::ivec4>, 3> out;
    for (int ty = 0; ty < size.y; ty += kTile) {
        const int h = std::min(kTile, size.y - ty);
        int runStart = 0;
        Tile runKind = Tile::Scene;
        for (int tx = 0; tx < size.x; tx += kTile) {
            const int w = std::min(kTile, size.x - tx);
            uint8_t lo = 255, hi = 0;
            for (int y = ty; y < ty + h; ++y)
                for (int x = tx; x < tx + w; ++x) {
                    const uint8_t a = alpha[static_cast<size_t>(y) * size.x + x];
                    lo = std::min(lo, a), hi = std::max(hi, a);
                }
            const Tile kind = hi == 0 ? Tile::Scene : lo == 255 ? Tile::Ui : Tile::Both;
            if (tx > 0 && kind != runKind) {
                out[static_cast<int>(runKind)].push_back({runStart, ty, tx - runStart, h});
                runStart = tx;
            }
            runKind = kind;
        }
        out[static_cast<int>(runKind)].push_back({runStart, ty, size.x - runStart, h});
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

void GlFrameComposite::KeepUi(uint64_t key) {
    // Read once per UI change: a menu at rest keeps the same UI for many frames.
    std::vector<uint8_t> rgba(static_cast<size_t>(size_.x) * size_.y * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, ui_.ResolvedFramebuffer());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size_.x, size_.y, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    std::vector<uint8_t> alpha(rgba.size() / 4);
    for (size_t i = 0; i < alpha.size(); ++i) alpha[i] = rgba[i * 4 + 3];
    rects_ = Tiles(alpha, size_);

    std::vector<float> vertices;
    for (int k = 0; k < 3; ++k) {
        firstVertex_[k] = static_cast<GLint>(vertices.size() / 2);
        PushRects(vertices, rects_[k]);
        vertexCount_[k] = static_cast<GLint>(vertices.size() / 2) - firstVertex_[k];
    }
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)),
                 vertices.data(), GL_STATIC_DRAW);
    key_ = key;
    ready_ = true;
}

bool GlFrameComposite::Draw(GLuint scene, glm::ivec4 frame) {
    if (!ready_ || !Build() || glm::ivec2(frame.z, frame.w) != size_) return false;
    glViewport(frame.x, frame.y, frame.z, frame.w);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, ui_.ColorTexture());
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, scene);
    glBindVertexArray(vao_);
    for (int k = 0; k < 3; ++k) {
        if (vertexCount_[k] == 0) continue;
        shaders_[k].Use();
        shaders_[k].Set("uSize", glm::vec2(size_));
        shaders_[k].Set("uFrame", glm::vec4(frame));
        glDrawArrays(GL_TRIANGLES, firstVertex_[k], vertexCount_[k]);
    }
    glBindVertexArray(0);
    return true;
}

}  // namespace engine
