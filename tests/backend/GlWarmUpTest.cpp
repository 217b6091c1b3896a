#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <memory>

#include "engine/backend/gl/GlRenderer.h"
#include "engine/backend/gl/GlWarmUp.h"
#include "engine/render/Material.h"
#include "engine/render/MeshLibrary.h"
#include "tests/backend/OffscreenGlSuite.h"

namespace engine {
namespace {

constexpr int kWidth = 640, kHeight = 360;

class GlWarmUpTest : public OffscreenGlSuite<GlWarmUpTest> {
protected:
    static void SetUpTestSuite() { StartGl(kWidth, kHeight); }
};

DrawItem Item(const std::string& mesh, const glm::mat4& model, const std::string& texture,
              bool unlit = false) {
    auto m = std::make_shared<Material>("test", glm::vec4(0.8f, 0.7f, 0.6f, 1.0f));
    m->textureName = texture;
    m->unlit = unlit;
    DrawItem item;
    item.mesh = MeshLibrary::Get(mesh).get();
    item.model = model;
    item.material = m;
    return item;
}

// A level's kind of picture: textured ground, a lit box casting a shadow, an unlit marker, a
// path line, fog, drawn at a reduced scale.
RenderList Level() {
    RenderList list;
    RenderCamera c;
    c.position = {0.0f, 5.0f, -10.0f};
    c.view = glm::lookAt(c.position, glm::vec3(0.0f), glm::vec3(0, 1, 0));
    c.projection = glm::perspective(glm::radians(55.0f), float(kWidth) / kHeight, 0.3f, 200.0f);
    list.cameras.push_back(c);
    list.environment.fog = true;
    list.sceneScale = 0.75f;
    list.items.push_back(
        Item("plane", glm::scale(glm::mat4(1.0f), glm::vec3(20.0f, 1.0f, 20.0f)), "grass"));
    list.items.push_back(Item("box", glm::translate(glm::mat4(1.0f), {0.0f, 0.5f, 0.0f}), ""));
    list.items.push_back(
        Item("box", glm::translate(glm::mat4(1.0f), {2.0f, 0.5f, 1.0f}), "", true));
    LineStrip path;
    path.points = {{-3.0f, 0.05f, -2.0f}, {3.0f, 0.05f, 2.0f}};
    list.lines.push_back(path);
    return list;
}

// One step after each frame that shows no 3D, none after a frame that does, all of them in
// the end, and again from the start when the quality changes what the 3D would need.
TEST_F(GlWarmUpTest, StepsOnlyBehindFramesWithout3DAndAgainWhenTheQualityChanges) {
    GlRenderer fresh;
    ASSERT_TRUE(fresh.Init());
    GlWarmUp warm;
    const RenderList level = Level();
    RenderList covered = Covered(level);
    const glm::ivec2 size(kWidth, kHeight);

    fresh.Render(covered, size);
    EXPECT_TRUE(warm.AfterFrame(fresh, covered, size)) << "a loading screen takes a step";
    EXPECT_EQ(fresh.Stats().glErrors, 0);
    fresh.Render(level, size);
    EXPECT_FALSE(warm.AfterFrame(fresh, level, size)) << "a frame with 3D takes none";
    int steps = 1;
    for (int i = 0; i < 100 && !warm.done(); ++i) {
        fresh.Render(covered, size);
        ASSERT_TRUE(warm.AfterFrame(fresh, covered, size));
        EXPECT_EQ(fresh.Stats().glErrors, 0) << "step " << steps;
        ++steps;
    }
    EXPECT_EQ(steps, GlWarmUp::StepCount(covered));
    fresh.Render(covered, size);
    EXPECT_FALSE(warm.AfterFrame(fresh, covered, size)) << "nothing is left to warm";

    const struct {
        const char* what;
        void (*change)(RenderList&);
    } changes[] = {
        {"shadows go hard", [](RenderList& l) { l.shadows.quality = ShadowQuality::Hard; }},
        {"the shadow map grows",
         [](RenderList& l) { l.shadows.resolution = ShadowResolution::High; }},
        {"the scene scale changes", [](RenderList& l) { l.sceneScale = 1.0f; }},
        {"the next scene has no fog", [](RenderList& l) { l.environment.fog = false; }},
    };
    auto finish = [&] {
        for (int i = 0; i < 100 && !warm.done(); ++i) {
            fresh.Render(covered, size);
            warm.AfterFrame(fresh, covered, size);
        }
        fresh.Render(covered, size);  // a frame without 3D, with nothing left to warm
    };
    for (const auto& c : changes) {
        finish();
        ASSERT_TRUE(warm.done()) << c.what;
        c.change(covered);
        fresh.Render(covered, size);
        EXPECT_TRUE(warm.AfterFrame(fresh, covered, size)) << c.what;
        EXPECT_FALSE(warm.done()) << c.what;
    }
    finish();
    const glm::ivec2 narrower(kWidth / 2, kHeight);
    fresh.Render(covered, narrower);
    EXPECT_TRUE(warm.AfterFrame(fresh, covered, narrower)) << "a resized window";
    EXPECT_EQ(fresh.Stats().glErrors, 0);
}

// Only the looks in use are warmed: the plain one a scene of plain boxes needs, with the
// quality's shadows and no other's; another quality's when it is chosen; and a level's own
// looks when its loading screen brings them, so that its first frame builds nothing.
TEST_F(GlWarmUpTest, WarmsOnlyTheLooksInUseAndTheNewOnesWhenAsked) {
    GlRenderer fresh;
    ASSERT_TRUE(fresh.Init());
    GlWarmUp warm;
    const glm::ivec2 size(kWidth, kHeight);
    RenderList boxes = Level();
    boxes.items = {Item("box", glm::mat4(1.0f), ""),
                   Item("box", glm::translate(glm::mat4(1.0f), {2.0f, 0.5f, 0.0f}), "")};
    boxes.shadows.quality = ShadowQuality::Hard;
    RenderList shadowless = boxes;
    shadowless.shadows.quality = ShadowQuality::Off;
    RenderList level = Level();
    level.shadows.quality = ShadowQuality::Off;
    const struct {
        const char* what;
        const RenderList* list;
        int looks;  // programs of looks built once it is warmed
    } phases[] = {
        {"plain boxes, hard shadows", &boxes, 1},
        {"the same with shadows off", &shadowless, 2},
        {"a level's textured and unlit looks", &level, 4},
        {"back to plain boxes without shadows", &shadowless, 4},
    };
    for (const auto& p : phases) {
        SCOPED_TRACE(p.what);
        const RenderList covered = Covered(*p.list);
        for (int i = 0; i < 100; ++i) {
            fresh.Render(covered, size);
            if (!warm.AfterFrame(fresh, covered, size)) break;
        }
        EXPECT_TRUE(warm.done());
        EXPECT_EQ(fresh.meshLooksBuilt(), p.looks);
        fresh.Render(*p.list, size);
        EXPECT_EQ(fresh.Stats().glErrors, 0);
        EXPECT_EQ(fresh.meshLooksBuilt(), p.looks) << "the scene needed a look the warm-up missed";
    }
}

// What the warm-up drew leaves no trace in the level's picture, and the level's first frame
// has no program left to build.
TEST_F(GlWarmUpTest, TheFirstFrameOfALevelAfterItBuildsNothingAndLooksTheSame) {
    GlRenderer fresh;
    ASSERT_TRUE(fresh.Init());
    GlWarmUp warm;
    const RenderList level = Level();
    const RenderList covered = Covered(level);
    const glm::ivec2 size(kWidth, kHeight);
    for (int i = 0; i < 100 && !warm.done(); ++i) {
        fresh.Render(covered, size);
        warm.AfterFrame(fresh, covered, size);
    }
    ASSERT_TRUE(warm.done());
    const int looks = fresh.meshLooksBuilt();
    EXPECT_GT(looks, 0);
    fresh.Render(level, size);
    EXPECT_EQ(fresh.Stats().glErrors, 0);
    EXPECT_EQ(fresh.meshLooksBuilt(), looks) << "the level needed a look the warm-up missed";

    const Image warmed = fresh.ReadPixels();
    const Image plain = RenderFrame(level);
    ASSERT_EQ(warmed.Width(), plain.Width());
    ASSERT_EQ(warmed.Height(), plain.Height());
    int differing = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) differing += warmed.GetPixel(x, y) != plain.GetPixel(x, y);
    EXPECT_EQ(differing, 0);
}

}  // namespace
}  // namespace engine
