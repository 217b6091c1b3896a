#pragma once
#include <epoxy/gl.h>

#include <array>
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "engine/backend/gl/GlRenderTarget.h"
#include "engine/backend/gl/GlShader.h"

namespace engine {

// The last pass of a frame drawn straight into the window: the screen cameras' picture
// stretched over the frame and the UI laid over it, in one pass. The UI is kept in a picture
// of its own and drawn again only when it changes: a menu at rest changes nothing of its UI
// while its backdrop turns. On a software rasteriser every pixel of a pass costs, however
// little it does, so the frame is cut into tiles by what the kept UI leaves of the scene:
// where there is no UI the scene is only stretched, where the UI is opaque it is only copied,
// and only its edges and see-through parts pay for both. Only the tiles showing UI are kept,
// packed side by side in a smaller picture: a HUD leaves most of the frame to the scene.
class GlFrameComposite {
public:
    // What the kept UI leaves of the scene in a tile.
    enum class Tile { Scene, Ui, Both };
    static constexpr int kTile = 16;  // pixels per side

    GlFrameComposite() = default;
    ~GlFrameComposite();
    GlFrameComposite(const GlFrameComposite&) = delete;
    GlFrameComposite& operator=(const GlFrameComposite&) = delete;

    // Whether the kept UI picture shows the UI digested as `key` at `size`.
    bool Holds(uint64_t key, glm::ivec2 size) const {
        return ready_ && key == key_ && size == size_;
    }
    // Binds the UI picture, cleared transparent, for the UI to be drawn into at `size`; false
    // when it cannot be made. The UI's blending then leaves each pixel's colour weighted by
    // its coverage and the coverage in alpha: what lies over the picture below, and how much.
    bool BeginUi(glm::ivec2 size);
    // The UI drawn since BeginUi is the one digested as `key`: its tiles are sorted out, those
    // showing UI packed into the kept picture and the whole-frame picture given back.
    void KeepUi(uint64_t key);
    // Texels of UI picture held (the packed tiles, and the whole frame while it is drawn).
    int64_t Texels() const;
    // Draws into the bound framebuffer's `frame` rectangle (x, y, w, h from the bottom left)
    // the picture of `scene` stretched over it, filtered, with the kept UI over it. With
    // `dirty` (from DirtyTiles) the framebuffer still holds the last such frame and only the
    // tiles marked are drawn again.
    // The pixels drawn, or -1 when it could not draw.
    int Draw(GLuint scene, glm::ivec4 frame, const std::vector<uint8_t>* dirty = nullptr);
    // Forgets the kept UI.
    void Drop();

    static glm::ivec2 TileCount(glm::ivec2 size) { return (size + kTile - 1) / kTile; }
    // Sorts a picture's tiles by its alpha (`alpha[y * size.x + x]`, bottom row first), row by
    // row from the bottom.
    static std::vector<Tile> Kinds(const std::vector<uint8_t>& alpha, glm::ivec2 size);
    // The tiles to draw (all, or those `dirty` marks that depend on the scene) as rectangles per
    // kind: neighbours of a kind along a row joined, then rows of the same span.
    static std::array<std::vector<glm::ivec4>, 3> Rects(const std::vector<Tile>& kinds,
                                                        glm::ivec2 size,
                                                        const std::vector<uint8_t>* dirty);
    // Which tiles of a frame of `frameSize` show a change between two scene pictures of
    // `sceneSize` (RGBA pixels, row by row) stretched over it: 1 for each tile to draw again.
    static std::vector<uint8_t> DirtyTiles(const std::vector<uint32_t>& before,
                                           const std::vector<uint32_t>& now, glm::ivec2 sceneSize,
                                           glm::ivec2 frameSize);

    // Where each tile showing UI (not Tile::Scene) sits in the packed picture, its bottom left
    // corner in pixels, and the packed picture's size: the rectangles Rects gives a whole
    // frame for such tiles go whole on shelves as wide as the frame, tallest first (a frame
    // then draws as many rectangles as at full size). Scene tiles get (-1, -1).
    struct Packing {
        struct Run {          // one of Rects' rectangles
            glm::ivec4 rect;  // frame pixels: x, y, w, h
            glm::ivec2 slot;  // where it sits packed
        };
        std::vector<glm::ivec2> slots;
        std::vector<Run> runs;
        glm::ivec2 size{0};
    };
    static Packing Pack(const std::vector<Tile>& kinds, glm::ivec2 size);

private:
    bool Build();

    std::array<GlShader, 3> shaders_;  // by Tile
    bool built_ = false, buildFailed_ = false;
    GLuint vao_ = 0, vbo_ = 0;
    GlRenderTarget ui_;  // the whole frame's UI, only while it is drawn
    GLuint packed_ = 0;  // the tiles of it that show UI
    Packing packing_;
    glm::ivec2 size_{0};
    uint64_t key_ = 0;
    bool ready_ = false;
    std::vector<Tile> kinds_;
};

}  // namespace engine
