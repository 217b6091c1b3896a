#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <glm/gtc/matrix_transform.hpp>
#include <memory>
#include <string>

#include "engine/backend/gl/GlContext.h"
#include "engine/backend/gl/GlRenderer.h"
#include "engine/backend/gl/ViewFrustum.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/Png.h"
#include "tests/backend/OffscreenGlSuite.h"

namespace engine {
namespace {

constexpr int kWidth = 640, kHeight = 360;
constexpr float kFovY = 55.0f;

// Culling, caster selection and instanced batching, seen in the pixels they produce. The
// renderer runs with the software-GL settings (capped 16-bit map, 2x2 taps), where shadows are
// thinnest and so easiest to lose.
class GlCullingTest : public OffscreenGlSuite<GlCullingTest> {
protected:
    static void SetUpTestSuite() {
        GlRendererOptions options;
        options.maxShadowResolution = 2048;
        options.softShadowSide = 2;
        options.shadowDepthBits = 16;
        StartGl(kWidth, kHeight, options);
    }
};

std::shared_ptr<Material> Lit(const glm::vec4& color) {
    return std::make_shared<Material>("lit", color);
}

std::shared_ptr<Material> Unlit(const glm::vec4& color) {
    auto m = std::make_shared<Material>("unlit", color);
    m->unlit = true;
    return m;
}

RenderCamera Camera(const glm::vec3& eye, const glm::vec3& target, float aspect,
                    float fovY = kFovY) {
    RenderCamera c;
    c.position = eye;
    c.view = glm::lookAt(eye, target, glm::vec3(0, 1, 0));
    c.projection = glm::perspective(glm::radians(fovY), aspect, 0.3f, 500.0f);
    c.clear = CameraClear::SolidColor;
    c.clearColor = {0.0f, 0.0f, 0.0f, 1.0f};
    return c;
}

RenderCamera ScreenCamera(const glm::vec3& eye, const glm::vec3& target) {
    return Camera(eye, target, float(kWidth) / kHeight);
}

void Add(RenderList& list, const std::string& mesh, const glm::mat4& model,
         std::shared_ptr<const Material> material) {
    DrawItem item;
    item.mesh = MeshLibrary::Get(mesh).get();
    item.model = model;
    item.material = std::move(material);
    list.items.push_back(item);
}

// Where a world point lands in an image of `size` drawn by `camera` (top row first).
glm::ivec2 Pixel(const RenderCamera& camera, const glm::vec3& world,
                 glm::ivec2 size = {kWidth, kHeight}) {
    const glm::vec4 clip = camera.projection * camera.view * glm::vec4(world, 1.0f);
    return {static_cast<int>((clip.x / clip.w * 0.5f + 0.5f) * size.x),
            static_cast<int>((0.5f - clip.y / clip.w * 0.5f) * size.y)};
}

bool OnScreen(const RenderCamera& camera, const glm::vec3& world) {
    const glm::vec4 clip = camera.projection * camera.view * glm::vec4(world, 1.0f);
    return clip.w > 0.0f && std::abs(clip.x) < clip.w && std::abs(clip.y) < clip.w;
}

// Whether any part of a mesh moved by `model` may be seen by `camera`.
bool InView(const RenderCamera& camera, const std::string& mesh, const glm::mat4& model) {
    const Bounds b = MeshLibrary::Get(mesh)->bounds;
    glm::vec3 centre, half;
    ViewFrustum::WorldBox(b.min, b.max, model, &centre, &half);
    return ViewFrustum(camera.projection * camera.view).Intersects(centre, half);
}

glm::u8vec4 Expected(const glm::vec4& c) {
    return glm::u8vec4(glm::round(glm::clamp(c, 0.0f, 1.0f) * 255.0f));
}

bool Near(glm::u8vec4 a, glm::u8vec4 b, int tolerance) {
    for (int i = 0; i < 3; ++i)
        if (std::abs(int(a[i]) - int(b[i])) > tolerance) return false;
    return true;
}

int CountInColumn(const Image& img, int x, glm::u8vec4 color) {
    int n = 0;
    for (int y = 0; y < img.Height(); ++y) n += Near(img.GetPixel(x, y), color, 2) ? 1 : 0;
    return n;
}

int CountInImage(const Image& img, glm::u8vec4 color) {
    int n = 0;
    for (int x = 0; x < img.Width(); ++x) n += CountInColumn(img, x, color);
    return n;
}

TEST_F(GlCullingTest, ItemsOffTheViewAreSkippedAndOnesAcrossItsEdgeAreDrawn) {
    RenderList list;
    list.shadows.quality = ShadowQuality::Off;  // so every culled item is the camera's
    list.cameras.push_back(ScreenCamera({0.0f, 3.0f, -12.0f}, {0.0f, 1.0f, 0.0f}));
    const RenderCamera& cam = list.cameras[0];
    const glm::mat4 inv = glm::inverse(cam.view);
    const glm::vec3 eye(inv[3]), right(inv[0]), forward = -glm::vec3(inv[2]);
    const float tanX = std::tan(glm::radians(kFovY) * 0.5f) * kWidth / kHeight;

    const glm::vec4 green(0, 1, 0, 1), red(1, 0, 0, 1), blue(0, 0, 1, 1), magenta(1, 0, 1, 1),
        yellow(1, 1, 0, 1);
    Add(list, "box", At({0.0f, 1.0f, 0.0f}, 0.0f, glm::vec3(2.0f)), Unlit(green));
    Add(list, "box", At(eye - forward * 6.0f), Unlit(red));  // behind the camera
    Add(list, "box", At(eye + forward * 12.0f + right * (12.0f * tanX + 8.0f)), Unlit(blue));
    // Centre 0.4 m past the left edge, 1 m half size: a strip of it is on screen.
    const glm::vec3 edgeBox = eye + forward * 12.0f - right * (12.0f * tanX + 0.4f);
    Add(list, "box", At(edgeBox, 0.0f, glm::vec3(2.0f)), Unlit(magenta));
    // A 30 m pole laid across the view, centred 12 m past the right edge: only its laid-down
    // box reaches the picture, its upright one does not.
    const glm::vec3 barCentre = eye + forward * 20.0f + right * (20.0f * tanX + 12.0f);
    const glm::mat4 upright = At(barCentre, 0.0f, {0.6f, 30.0f, 0.6f});
    const glm::mat4 bar = glm::scale(glm::rotate(glm::translate(glm::mat4(1.0f), barCentre),
                                                 glm::radians(90.0f), glm::vec3(0, 0, 1)),
                                     {0.6f, 30.0f, 0.6f});
    Add(list, "box", bar, Unlit(yellow));
    ASSERT_FALSE(OnScreen(cam, edgeBox));
    ASSERT_FALSE(OnScreen(cam, barCentre));
    ASSERT_FALSE(InView(cam, "box", upright));

    const Image img = RenderFrame(list, "GlCullingTest_edges.png");
    const int boxTriangles = static_cast<int>(MeshLibrary::Get("box")->indices.size() / 3);
    EXPECT_EQ(renderer_->Stats().culled, 2);
    EXPECT_EQ(renderer_->Stats().triangles, 3 * boxTriangles);
    EXPECT_EQ(img.GetPixel(kWidth / 2, kHeight / 2), Expected(green));
    EXPECT_GT(CountInColumn(img, 0, Expected(magenta)), 20) << "box across the left edge";
    EXPECT_GT(CountInColumn(img, kWidth - 1, Expected(yellow)), 3) << "bar across the right edge";
    EXPECT_EQ(CountInImage(img, Expected(red)), 0);
    EXPECT_EQ(CountInImage(img, Expected(blue)), 0);
}

TEST_F(GlCullingTest, ACasterOffTheViewStillShadowsTheGroundInIt) {
    struct Case {
        const char* name;
        glm::vec3 caster;  // an 8 m pillar, 2 m square, standing here
        glm::vec3 sun;     // low, so the shadow runs far into the view
        glm::vec3 spot;    // ground the camera sees, inside the shadow
    };
    const Case cases[] = {
        {"behind the camera", {0.0f, 4.0f, -8.0f}, {0.0f, -1.0f, 2.0f}, {0.0f, 0.0f, 4.0f}},
        {"beside the view", {-22.0f, 4.0f, 6.0f}, {2.0f, -1.0f, 0.0f}, {-8.0f, 0.0f, 6.0f}},
    };
    for (const Case& c : cases)
        for (ShadowQuality quality : {ShadowQuality::Hard, ShadowQuality::Soft}) {
            SCOPED_TRACE(std::string(c.name) +
                         (quality == ShadowQuality::Hard ? " hard" : " soft"));
            RenderList list;
            list.cameras.push_back(ScreenCamera({0.0f, 12.0f, 0.0f}, {0.0f, 0.0f, 8.0f}));
            list.sun.direction = glm::normalize(c.sun);
            Add(list, "plane", At({0, 0, 0}, 0, glm::vec3(8, 1, 8)), Lit({0.6f, 0.6f, 0.6f, 1}));
            const glm::mat4 pillar = At(c.caster, 0.0f, {2.0f, 8.0f, 2.0f});
            Add(list, "box", pillar, Lit({0.6f, 0.6f, 0.6f, 1}));
            const RenderCamera& cam = list.cameras[0];
            ASSERT_FALSE(InView(cam, "box", pillar));
            ASSERT_TRUE(OnScreen(cam, c.spot));
            const glm::ivec2 px = Pixel(cam, c.spot);

            list.shadows.quality = ShadowQuality::Off;
            const glm::u8vec4 lit = RenderFrame(list).GetPixel(px.x, px.y);
            list.shadows.quality = quality;
            const glm::u8vec4 shaded =
                RenderFrame(list, "GlCullingTest_offview_caster.png").GetPixel(px.x, px.y);
            EXPECT_EQ(renderer_->Stats().culled, 1) << "the pillar, by the camera only";
            EXPECT_EQ(renderer_->Stats().shadowCasters, 2) << "ground and pillar";
            // The low sun lights the ground weakly, so its shadow takes off less than 40.
            EXPECT_LT(shaded.g + 25, lit.g);
        }
}

TEST_F(GlCullingTest, InstancesOfAMeshKeepTheirOwnColourAndGlow) {
    struct Look {
        const char* name;
        std::shared_ptr<Material> (*make)(const glm::vec4&);
    };
    const Look looks[] = {
        {"colour", [](const glm::vec4& c) { return Unlit(c); }},
        {"emission",
         [](const glm::vec4& c) {
             auto m = Lit({0.0f, 0.0f, 0.0f, 1.0f});
             m->emissionColor = c;
             m->EnableKeyword(Material::kEmissionKeyword);
             return m;
         }},
    };
    for (const Look& look : looks) {
        SCOPED_TRACE(look.name);
        RenderList list;
        list.cameras.push_back(ScreenCamera({0.0f, 0.0f, -14.0f}, {0.0f, 0.0f, 0.0f}));
        list.sun.intensity = 0.0f;  // only the instance's own colour or glow shows
        list.environment.ambientIntensity = 0.0f;
        std::vector<glm::vec4> colors;
        std::vector<glm::vec3> centres;
        // Twelve distinct colours on a 4 x 3 grid, boxes and spheres interleaved in the list so
        // the two meshes' batches both start part way into the instance data.
        for (int i = 0; i < 12; ++i) {
            const glm::vec4 c((i % 3) * 0.5f, (i / 3) % 2 ? 0.9f : 0.2f, (i / 6) ? 0.9f : 0.2f,
                              1.0f);
            const glm::vec3 p((i % 4) * 3.0f - 4.5f, (i / 4) * 3.0f - 3.0f, 0.0f);
            Add(list, i % 2 ? "sphere" : "box", At(p, 0.0f, glm::vec3(1.6f)), look.make(c));
            colors.push_back(c);
            centres.push_back(p);
        }
        const Image img = RenderFrame(list, "GlCullingTest_instances.png");
        EXPECT_EQ(renderer_->Stats().drawCalls, 2) << "one instanced draw per mesh";
        for (size_t i = 0; i < colors.size(); ++i) {
            const glm::ivec2 px = Pixel(list.cameras[0], centres[i]);
            const glm::u8vec4 got = img.GetPixel(px.x, px.y), want = Expected(colors[i]);
            EXPECT_TRUE(Near(got, want, 2))
                << "instance " << i << " got " << int(got.r) << "," << int(got.g) << ","
                << int(got.b) << " want " << int(want.r) << "," << int(want.g) << ","
                << int(want.b);
        }
    }
}

TEST_F(GlCullingTest, MirroredInstancesAreLitLikeTheirUnmirroredTwin) {
    RenderList list;
    // Orthographic, so every box in the row is seen from the same angle as its twin.
    list.cameras.push_back(ScreenCamera({4.5f, 4.0f, -9.0f}, {4.5f, 0.5f, 0.0f}));
    list.cameras[0].projection = glm::ortho(-8.0f, 8.0f, -4.5f, 4.5f, 0.3f, 100.0f);
    // From behind the camera, so an inside-out box would show its shadowed far walls.
    list.sun.direction = glm::normalize(glm::vec3(0.4f, -1.0f, 0.7f));
    list.shadows.quality = ShadowQuality::Soft;
    auto grey = Lit({0.8f, 0.8f, 0.8f, 1.0f});
    const glm::vec3 flips[] = {{1, 1, 1}, {-1, 1, 1}, {1, 1, -1}, {-1, -1, -1}};
    for (int i = 0; i < 4; ++i) Add(list, "box", At({i * 3.0f, 0.5f, 0.0f}, 30.0f, flips[i]), grey);
    // A single-sided tile and its mirror image: a wrong winding would cull the mirrored one.
    Add(list, "plane", At({1.5f, 0.0f, 4.0f}, 0.0f, {0.2f, 1.0f, 0.2f}), grey);
    Add(list, "plane", At({7.5f, 0.0f, 4.0f}, 0.0f, {-0.2f, 1.0f, 0.2f}), grey);
    const Image img = RenderFrame(list, "GlCullingTest_mirrored.png");
    const RenderCamera& cam = list.cameras[0];
    auto at = [&](const glm::vec3& p) {
        const glm::ivec2 px = Pixel(cam, p);
        return img.GetPixel(px.x, px.y);
    };

    // Face centres of the box's world shape, which mirroring a box leaves unchanged.
    const glm::mat4 turn = At(glm::vec3(0.0f), 30.0f);
    const glm::vec3 faces[] = {{0.0f, 0.5f, 0.0f},
                               glm::vec3(turn * glm::vec4(0.5f, 0.0f, 0.0f, 0.0f)),
                               glm::vec3(turn * glm::vec4(0.0f, 0.0f, -0.5f, 0.0f))};
    const glm::vec3 home(0.0f, 0.5f, 0.0f);
    // The three faces face the sun differently, so a wrong normal shows as a wrong shade.
    EXPECT_FALSE(Near(at(home + faces[0]), at(home + faces[1]), 8));
    EXPECT_FALSE(Near(at(home + faces[1]), at(home + faces[2]), 8));
    for (int i = 1; i < 4; ++i)
        for (int f = 0; f < 3; ++f) {
            const glm::vec3 offset(i * 3.0f, 0.0f, 0.0f);
            const glm::u8vec4 want = at(home + faces[f]), got = at(home + offset + faces[f]);
            EXPECT_TRUE(Near(got, want, 4))
                << "box " << i << " face " << f << " got " << int(got.r) << " want " << int(want.r);
        }
    const glm::u8vec4 tile = at({1.5f, 0.0f, 4.0f}), mirroredTile = at({7.5f, 0.0f, 4.0f});
    EXPECT_GT(tile.r, 100);
    EXPECT_TRUE(Near(mirroredTile, tile, 4)) << int(mirroredTile.r) << " vs " << int(tile.r);
}

// The ground with a 4 m box on it and a low sun throwing its shadow 4.8 m toward +z; the
// screen camera sees both, the map camera only a patch of the shadow.
RenderList SharedShadowScene() {
    RenderList list;
    list.sun.direction = glm::normalize(glm::vec3(0.0f, -1.0f, 1.2f));
    Add(list, "plane", At({0, 0, 0}, 0, glm::vec3(4, 1, 4)), Lit({0.6f, 0.6f, 0.6f, 1}));
    Add(list, "box", At({0, 2, -2}, 0, {2, 4, 2}), Lit({0.6f, 0.6f, 0.6f, 1}));
    RenderCamera map = Camera({0.0f, 8.0f, 6.0f}, {0.0f, 0.0f, 2.5f}, 2.0f, 20.0f);
    map.targetTexture = 3;
    map.targetSize = {320, 160};
    list.cameras = {map, ScreenCamera({0.0f, 12.0f, 14.0f}, {0.0f, 0.0f, 1.0f})};
    return list;
}

TEST_F(GlCullingTest, ScreenAndTargetCamerasShareOneShadowMap) {
    RenderList list = SharedShadowScene();
    const glm::vec3 spot(0.0f, 0.0f, 2.5f);  // the box blocks the sun 2.9..4 m above it
    const RenderCamera &map = list.cameras[0], &screen = list.cameras[1];
    ASSERT_FALSE(InView(map, "box", list.items[1].model));
    ASSERT_TRUE(InView(screen, "box", list.items[1].model));
    const glm::ivec2 onScreen = Pixel(screen, spot), onMap = Pixel(map, spot, map.targetSize);

    list.shadows.quality = ShadowQuality::Off;
    const glm::u8vec4 screenLit = RenderFrame(list).GetPixel(onScreen.x, onScreen.y);
    const glm::u8vec4 mapLit = renderer_->ReadTarget(3).GetPixel(onMap.x, onMap.y);
    for (ShadowQuality quality : {ShadowQuality::Hard, ShadowQuality::Soft}) {
        SCOPED_TRACE(quality == ShadowQuality::Hard ? "hard" : "soft");
        list.shadows.quality = quality;
        const Image img = RenderFrame(list, "GlCullingTest_shared_screen.png");
        const Image target = renderer_->ReadTarget(3);
        if (std::getenv("CURBSIDE_TEST_PNG")) WritePng("GlCullingTest_shared_map.png", target);
        EXPECT_EQ(renderer_->Stats().cameras, 2);
        EXPECT_EQ(renderer_->Stats().shadowCasters, 2) << "drawn once for both cameras";
        EXPECT_EQ(renderer_->Stats().culled, 1) << "the box, by the map camera";
        EXPECT_LT(img.GetPixel(onScreen.x, onScreen.y).g + 40, screenLit.g);
        EXPECT_LT(target.GetPixel(onMap.x, onMap.y).g + 40, mapLit.g);
    }
}

TEST_F(GlCullingTest, ShadowMapSizeFollowsTheSettingUpToTheCapAndTheScenesScale) {
    RenderList list = SharedShadowScene();
    // A 3D picture drawn at a share of the window's pixels gets that share of texels (in steps
    // of 16, never under 256), after the cap.
    const struct {
        ShadowResolution resolution;
        float sceneScale;
        int texels;
    } cases[] = {{ShadowResolution::Low, 1.0f, 1024},    {ShadowResolution::Medium, 1.0f, 2048},
                 {ShadowResolution::High, 1.0f, 2048},   {ShadowResolution::Low, 0.67f, 688},
                 {ShadowResolution::High, 0.5f, 1024},   {ShadowResolution::Low, 0.25f, 256},
                 {ShadowResolution::Low, 0.9995f, 1024}, {ShadowResolution::Low, 0.1f, 256}};
    for (const auto& c : cases) {
        list.shadows.resolution = c.resolution;
        list.sceneScale = c.sceneScale;
        RenderFrame(list);
        EXPECT_EQ(renderer_->Stats().shadowMapSize, c.texels)
            << int(c.resolution) << " at scale " << c.sceneScale;
    }
    list.sceneScale = 1.0f;
    list.shadows.quality = ShadowQuality::Off;
    RenderFrame(list);
    EXPECT_EQ(renderer_->Stats().shadowMapSize, 0);
    EXPECT_EQ(renderer_->Stats().shadowCasters, 0);
}

}  // namespace
}  // namespace engine
