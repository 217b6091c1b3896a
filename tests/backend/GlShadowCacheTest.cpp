#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "engine/backend/gl/GlRenderer.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshLibrary.h"
#include "tests/backend/OffscreenGlSuite.h"

namespace engine {
namespace {

constexpr int kWidth = 640, kHeight = 360;
// More frames than any caster needs to count as standing still.
constexpr int kSettle = 12;

// The shadow map keeps what stands still from frame to frame: every change that moves a
// shadow must show on the very frame it happens, and a still scene must not be drawn again.
// Software-GL settings: a capped 16-bit map, 2x2 taps and a fit that moves in steps.
class GlShadowCacheTest : public OffscreenGlSuite<GlShadowCacheTest> {
protected:
    static void SetUpTestSuite() {
        GlRendererOptions options;
        options.maxShadowResolution = 1024;
        options.softShadowSide = 2;
        options.shadowFitSteps = 4;
        options.shadowDepthBits = 16;
        StartGl(kWidth, kHeight, options);
    }
};

std::shared_ptr<Material> Grey() {
    return std::make_shared<Material>("grey", glm::vec4(0.6f, 0.6f, 0.6f, 1.0f));
}

// Ground seen from above and in front; pillars 4 m tall throw their shadows toward +z.
struct Scene {
    RenderList list;
    std::unique_ptr<Mesh> own;  // the first pillar's mesh, when a case edits it
    Scene() {
        RenderCamera c;
        c.position = {0.0f, 14.0f, 10.0f};
        c.view = glm::lookAt(c.position, glm::vec3(0.0f, 0.0f, -2.0f), glm::vec3(0, 1, 0));
        c.projection = glm::perspective(glm::radians(55.0f), float(kWidth) / kHeight, 0.3f, 200.0f);
        c.clear = CameraClear::SolidColor;
        list.cameras.push_back(c);
        list.sun.direction = glm::normalize(glm::vec3(0.0f, -1.0f, 0.6f));
        list.shadows.quality = ShadowQuality::Hard;
        list.shadows.resolution = ShadowResolution::Low;
        list.shadows.distance = 40.0f;
        Add("plane", At({0, 0, 0}, 0, glm::vec3(4, 1, 4)));
    }
    size_t Add(const std::string& mesh, const glm::mat4& model) {
        DrawItem item;
        item.mesh = MeshLibrary::Get(mesh).get();
        item.model = model;
        item.material = Grey();
        list.items.push_back(item);
        return list.items.size() - 1;
    }
    size_t Pillar(float x, float z) { return Add("box", At({x, 2.0f, z}, 0, {1.5f, 4.0f, 1.5f})); }
    // The first pillar draws a box of its own, which a case may edit.
    void OwnPillarMesh() {
        own = std::make_unique<Mesh>(*MeshLibrary::Get("box"));
        list.items[1].mesh = own.get();
    }
    // Where a ground point shows in the frame.
    glm::ivec2 Pixel(glm::vec2 ground) const {
        const RenderCamera& cam = list.cameras[0];
        const glm::vec4 clip =
            cam.projection * cam.view * glm::vec4(ground.x, 0.0f, ground.y, 1.0f);
        return {static_cast<int>((clip.x / clip.w * 0.5f + 0.5f) * kWidth),
                static_cast<int>((0.5f - clip.y / clip.w * 0.5f) * kHeight)};
    }
};

// The ground just behind a pillar at (x, z) as the sun stands at first: inside its shadow.
glm::vec2 Behind(float x, float z) { return {x, z + 1.6f}; }
constexpr glm::vec2 kOpenGround{0.0f, 3.0f};  // no pillar's shadow ever reaches it

// Green of the ground at `spot` against the open ground: a shadow takes off more than 40.
bool Shadowed(const Scene& s, const Image& img, glm::vec2 spot) {
    const glm::ivec2 p = s.Pixel(spot), o = s.Pixel(kOpenGround);
    return img.GetPixel(p.x, p.y).g + 40 < img.GetPixel(o.x, o.y).g;
}

TEST_F(GlShadowCacheTest, AStillSceneIsDrawnIntoTheMapOnceAndStaysShadowed) {
    Scene s;
    s.Pillar(-3.0f, -3.0f);
    for (int i = 0; i < kSettle; ++i) RenderFrame(s.list);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE("settled frame " + std::to_string(i));
        const Image img = RenderFrame(s.list, "GlShadowCacheTest_still.png");
        EXPECT_EQ(renderer_->Stats().shadowCastersDrawn, 0);
        EXPECT_FALSE(renderer_->Stats().shadowStillDrawn);
        EXPECT_EQ(renderer_->Stats().shadowCasters, 2) << "ground and pillar";
        EXPECT_TRUE(Shadowed(s, img, Behind(-3.0f, -3.0f)));
        EXPECT_FALSE(Shadowed(s, img, Behind(3.0f, -3.0f)));
    }
}

// The box mesh moved 4 units along x: scaled as the pillar is, it stands 6 m further on.
Mesh Shifted(const Mesh& box) {
    Mesh m = box;
    for (glm::vec3& p : m.positions) p.x += 4.0f;
    m.RecalculateBounds();
    return m;
}

// Each change is made to a settled scene with one pillar at (-3, -3); the frame right after
// must show every shadow the changed scene throws, and none it no longer throws.
TEST_F(GlShadowCacheTest, EveryChangeShowsOnTheFrameItHappens) {
    struct Case {
        const char* name;
        void (*change)(Scene&);
        std::vector<glm::vec2> shadowed, clear;
    };
    const Case cases[] = {
        {"a pillar moves",
         [](Scene& s) {
             s.list.items[1].model = At({3.0f, 2.0f, -3.0f}, 0, {1.5f, 4.0f, 1.5f});
         },
         {Behind(3.0f, -3.0f)},
         {Behind(-3.0f, -3.0f)}},
        {"a pillar appears",
         [](Scene& s) { s.Pillar(3.0f, -3.0f); },
         {Behind(-3.0f, -3.0f), Behind(3.0f, -3.0f)},
         {}},
        {"the pillar goes", [](Scene& s) { s.list.items.pop_back(); }, {}, {Behind(-3.0f, -3.0f)}},
        {"the pillar stops casting",
         [](Scene& s) { s.list.items[1].castShadows = false; },
         {},
         {Behind(-3.0f, -3.0f)}},
        {"the sun turns",
         [](Scene& s) { s.list.sun.direction = glm::normalize(glm::vec3(0.6f, -1.0f, 0.0f)); },
         {{-1.4f, -3.0f}},
         {Behind(-3.0f, -3.0f)}},
        {"the pillar's mesh is edited in place",
         [](Scene& s) {
             *s.own = Shifted(*s.own);
             s.own->MarkChanged();
         },
         {Behind(3.0f, -3.0f)},
         {Behind(-3.0f, -3.0f)}},
        {"another mesh is made where the freed one lived",
         [](Scene& s) {
             const Mesh next = Shifted(*s.own);
             s.own->~Mesh();
             new (s.own.get()) Mesh(next);  // same address, a fresh revision count
         },
         {Behind(3.0f, -3.0f)},
         {Behind(-3.0f, -3.0f)}},
        {"the quality changes",
         [](Scene& s) { s.list.shadows.quality = ShadowQuality::Soft; },
         {Behind(-3.0f, -3.0f)},
         {Behind(3.0f, -3.0f)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene s;
        s.Pillar(-3.0f, -3.0f);
        s.OwnPillarMesh();
        for (int i = 0; i < kSettle; ++i) RenderFrame(s.list);
        c.change(s);
        const Image img = RenderFrame(s.list);
        for (glm::vec2 p : c.shadowed) EXPECT_TRUE(Shadowed(s, img, p)) << p.x << ", " << p.y;
        for (glm::vec2 p : c.clear) EXPECT_FALSE(Shadowed(s, img, p)) << p.x << ", " << p.y;
    }
}

// A car driving past parked ones: the moving caster is drawn every frame over the kept still
// ones, and both shadows show on every frame.
TEST_F(GlShadowCacheTest, AMovingCasterShadowsBesideTheStillOnes) {
    Scene s;
    s.Pillar(-3.0f, -3.0f);
    const size_t car = s.Pillar(1.0f, -3.0f);
    for (int i = 0; i < kSettle; ++i) RenderFrame(s.list);
    for (int i = 1; i <= 6; ++i) {
        SCOPED_TRACE("frame " + std::to_string(i));
        const float x = 1.0f + 0.5f * static_cast<float>(i);  // sideways, never hiding a spot
        s.list.items[car].model = At({x, 2.0f, -3.0f}, 0, {1.5f, 4.0f, 1.5f});
        const Image img = RenderFrame(s.list, "GlShadowCacheTest_moving.png");
        // Once it has left the still set (redrawn without it), only the moving one is drawn.
        EXPECT_EQ(renderer_->Stats().shadowStillDrawn, i == 1);
        EXPECT_EQ(renderer_->Stats().shadowCastersDrawn, i == 1 ? 3 : 1);
        EXPECT_TRUE(Shadowed(s, img, Behind(-3.0f, -3.0f))) << "the kept still shadow";
        EXPECT_TRUE(Shadowed(s, img, Behind(x, -3.0f))) << "the moving shadow";
        EXPECT_FALSE(Shadowed(s, img, Behind(x - 2.0f, -3.0f))) << "where it was";
    }
}

// The moving layer exists while something moves: a scene standing still for a few seconds gives
// its memory back, and the next move makes it again, with every shadow right throughout.
TEST_F(GlShadowCacheTest, TheMovingLayerGoesWhileNothingMovesAndComesBackWithAMove) {
    Scene s;
    s.Pillar(-3.0f, -3.0f);
    const size_t car = s.Pillar(1.0f, -3.0f);
    auto moveTo = [&](float x) {
        s.list.items[car].model = At({x, 2.0f, -3.0f}, 0, {1.5f, 4.0f, 1.5f});
    };
    auto shadowsAt = [&](float x, const char* when) {
        const Image img = RenderFrame(s.list);
        EXPECT_TRUE(Shadowed(s, img, Behind(-3.0f, -3.0f))) << when;
        EXPECT_TRUE(Shadowed(s, img, Behind(x, -3.0f))) << when;
        EXPECT_FALSE(Shadowed(s, img, Behind(x - 2.0f, -3.0f))) << when;
        return renderer_->Stats().shadowLayers;
    };
    for (int i = 0; i < kSettle; ++i) RenderFrame(s.list);
    moveTo(1.5f);
    EXPECT_EQ(shadowsAt(1.5f, "moving"), 2);
    int frames = 0;
    while (renderer_->Stats().shadowLayers == 2 && frames < 1000) {
        RenderFrame(s.list);
        ++frames;
    }
    EXPECT_GT(frames, 60) << "a short stop keeps the layer";
    EXPECT_LT(frames, 400) << "a few seconds of standing still give it back";
    EXPECT_EQ(shadowsAt(1.5f, "standing still, one layer"), 1);
    moveTo(2.5f);
    EXPECT_EQ(shadowsAt(2.5f, "moving again"), 2);
}

// The map's box moves in steps: a camera drifting a little keeps the still layer, one that
// travels far gets it drawn again, and the shadows are right either way.
TEST_F(GlShadowCacheTest, ACameraDriftingALittleKeepsTheStillLayer) {
    Scene s;
    s.Pillar(-3.0f, -3.0f);
    for (int i = 0; i < kSettle; ++i) RenderFrame(s.list);
    RenderCamera& cam = s.list.cameras[0];
    int redrawn = 0;
    for (int i = 1; i <= 40; ++i) {
        // 5 cm a frame, 2 m in all: the box (40 m across, steps of 5 m) moves at most once.
        cam.position.x = 0.05f * static_cast<float>(i);
        cam.view = glm::lookAt(cam.position, cam.position + glm::vec3(0.0f, -14.0f, -12.0f),
                               glm::vec3(0, 1, 0));
        const Image img = RenderFrame(s.list);
        redrawn += renderer_->Stats().shadowStillDrawn ? 1 : 0;
        if (i % 10 == 0) {
            SCOPED_TRACE("frame " + std::to_string(i));
            EXPECT_TRUE(Shadowed(s, img, Behind(-3.0f, -3.0f)));
            EXPECT_FALSE(Shadowed(s, img, Behind(3.0f, -3.0f)));
        }
    }
    EXPECT_LE(redrawn, 1);
    cam.position.x = 30.0f;
    cam.view = glm::lookAt(cam.position, cam.position + glm::vec3(0.0f, -14.0f, -12.0f),
                           glm::vec3(0, 1, 0));
    RenderFrame(s.list);
    EXPECT_TRUE(renderer_->Stats().shadowStillDrawn) << "30 m away: a new box";
}

}  // namespace
}  // namespace engine
