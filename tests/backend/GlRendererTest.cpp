/*
 * Draws small scenes offscreen through the GL renderer and judges the result by pixels read back
 * and by the renderer's counters. Helper functions build a RenderList from materials, draw items,
 * cameras and UI layers; a test changes a few fields of that list, renders it, and reads colours
 * or Stats() of the frame just drawn. Most tests go through the fixture's renderer_ and
 * RenderFrame, while those that care about when programs get built, or about other options, set up
 * a second renderer and compare its picture with the fixture's. Counters describe the latest
 * frame, so they have to be read before the next render.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <glm/gtc/matrix_transform.hpp>
#include <memory>
#include <set>

#include "engine/backend/gl/GlContext.h"
#include "engine/backend/gl/GlErrors.h"
#include "engine/backend/gl/GlRenderer.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/Png.h"
#include "tests/backend/OffscreenGlSuite.h"

namespace engine {
namespace {

// The output size that camera aspect, pixel positions and sampling loops are worked out from.
// Where a UI canvas is given this same size, one canvas unit is one output pixel, which lets a
// test use the same numbers for rectangles and for GetPixel.
constexpr int kWidth = 1280, kHeight = 720;

class GlRendererTest : public OffscreenGlSuite<GlRendererTest> {
protected:
    // gtest finds this static function by its name and runs it once before the first test of the
    // suite, not before each test, so GL is started a single time.
    static void SetUpTestSuite() { StartGl(kWidth, kHeight); }
};

// Makes a new material on each call, so a test can change one without touching other items. Items
// given the same returned pointer do share it, as the road pieces do with `white`.
std::shared_ptr<Material> Mat(const glm::vec4& color, const std::string& texture = "",
                              glm::vec2 tiling = glm::vec2(1.0f)) {
    auto m = std::make_shared<Material>("test", color);
    m->textureName = texture;
    m->mainTextureScale = tiling;
    return m;
}

RenderCamera MainCamera(const glm::vec3& eye, const glm::vec3& target) {
    RenderCamera c;
    c.position = eye;
    // Up is fixed to +Y, so the eye must not be straight above or below the target: the view
    // direction would be parallel to up and the side axis would come out as zero.
    c.view = glm::lookAt(eye, target, glm::vec3(0, 1, 0));
    // The cast makes the aspect a float division, 1280 / 720 = 1.78; in integers it would be 1 and
    // the picture would be stretched.
    c.projection = glm::perspective(glm::radians(55.0f), float(kWidth) / kHeight, 0.3f, 500.0f);
    return c;
}

void Add(RenderList& list, const std::string& mesh, const glm::mat4& model,
         std::shared_ptr<const Material> material) {
    DrawItem item;
    // The item gets the bare pointer and does not own the mesh, so something else has to keep the
    // mesh alive until the list has been rendered.
    item.mesh = MeshLibrary::Get(mesh).get();
    item.model = model;
    item.material = std::move(material);
    list.items.push_back(item);
}

// A street corner: roads, grass, parking bays, crates, cones, signs, a little car, a path line.
RenderList SampleScene() {
    RenderList list;
    list.cameras.push_back(MainCamera({-8.0f, 6.5f, -24.0f}, {1.0f, 0.0f, 0.0f}));
    list.sun.direction = glm::normalize(glm::vec3(-0.55f, -1.0f, 0.35f));
    // Fog is on from the start, so tests that compare frames with and without it set this field
    // themselves.
    list.environment.fog = true;
    list.environment.fogStart = 70.0f;
    list.environment.fogEnd = 260.0f;

    auto white = Mat(glm::vec4(1.0f), "noise", glm::vec2(2.0f));
    // The ground lies 2 cm below the road pieces at y = 0; at the same height the two surfaces
    // would fight for depth and flicker in patches.
    Add(list, "plane", At({0, -0.02f, 0}, 0, glm::vec3(30, 1, 30)),
        Mat(glm::vec4(1.0f), "grass", glm::vec2(60.0f)));
    // Road pieces stand at z = -30 to 30 in steps of 10. The one at i = 1, z = 10, is left out
    // because the crossing goes there.
    for (int i = -3; i <= 3; ++i)
        if (i != 1) Add(list, "road_straight", At({0, 0, i * 10.0f}), white);
    Add(list, "road_cross", At({0, 0, 10.0f}), white);
    // The side arms of the crossing: the same straight piece turned by 90 degrees, at x = 10 to 40
    // and again at x = -10 to -40.
    for (int i = 1; i <= 4; ++i) {
        Add(list, "road_straight", At({i * 10.0f, 0, 10.0f}, 90.0f), white);
        Add(list, "road_straight", At({-i * 10.0f, 0, 10.0f}, 90.0f), white);
    }
    // Parking bays beside the road.
    auto bay = Mat(glm::vec4(1.0f), "parking_bay");
    // Four bays at x = 9, 11.6, 14.2 and 16.8, raised to y = 0.01 so they stay clear of the ground
    // plane below them.
    for (int i = 0; i < 4; ++i)
        Add(list, "plane", At({9.0f + i * 2.6f, 0.01f, -2.0f}, 0, glm::vec3(0.26f, 1, 0.5f)), bay);
    // Crates and a building-ish block.
    const glm::vec4 crate(0.95f, 0.72f, 0.38f, 1.0f);
    Add(list, "bevel_box", At({-8.0f, 0.5f, -3.0f}, 20.0f), Mat(crate));
    Add(list, "bevel_box", At({-8.6f, 1.5f, -3.2f}, 35.0f), Mat(crate));
    Add(list, "bevel_box", At({-7.0f, 0.5f, -4.4f}, 5.0f), Mat(crate));
    Add(list, "bevel_box", At({-14.0f, 3.0f, 22.0f}, 0.0f, {8, 6, 6}),
        Mat({0.96f, 0.93f, 0.86f, 1.0f}));
    // A roof slab resting on the block: the block is centred at 3 and 6 high, so it ends at 6.0,
    // and the slab, centred at 6.2 and 0.4 high, spans 6.0 to 6.4. Being 0.4 larger in x and z, it
    // overhangs by 0.2 on each side.
    Add(list, "box", At({-14.0f, 6.2f, 22.0f}, 0.0f, {8.4f, 0.4f, 6.4f}),
        Mat({0.85f, 0.35f, 0.30f, 1.0f}));
    Add(list, "bevel_box", At({14.0f, 2.0f, 24.0f}, 0.0f, {6, 4, 8}),
        Mat({0.55f, 0.75f, 0.95f, 1}));
    // Cones along the lane.
    for (int i = 0; i < 5; ++i)
        Add(list, "traffic_cone", At({1.6f, 0.0f, -6.0f + i * 2.0f}), Mat(glm::vec4(1.0f)));
    // Signs on the pavement, facing oncoming drivers.
    Add(list, "sign_octagon", At({-4.3f, 0.15f, 4.0f}), Mat(glm::vec4(1.0f)));
    Add(list, "sign_round", At({-4.3f, 0.15f, -8.0f}), Mat(glm::vec4(1.0f)));
    Add(list, "sign_triangle", At({-4.3f, 0.15f, -16.0f}), Mat(glm::vec4(1.0f)));
    Add(list, "sign_square", At({4.3f, 0.15f, -2.0f}), Mat(glm::vec4(1.0f)));
    Add(list, "arrow", At({-1.75f, 0.0f, -4.0f}, 0.0f, {1.8f, 1, 2.4f}), Mat(glm::vec4(1.0f)));
    // A small car: body, cabin, wheels.
    const glm::vec3 car(-1.75f, 0.0f, -12.0f);
    // The body spans y = 0.3 to 1.0 and the cabin below it in this list 0.95 to 1.55, so they
    // overlap by 0.05 and no gap shows between them.
    Add(list, "bevel_box", At(car + glm::vec3(0, 0.65f, 0), 0.0f, {1.8f, 0.7f, 4.0f}),
        Mat({0.93f, 0.22f, 0.24f, 1.0f}));
    Add(list, "bevel_box", At(car + glm::vec3(0, 1.25f, -0.3f), 0.0f, {1.6f, 0.6f, 2.0f}),
        Mat({0.85f, 0.92f, 0.98f, 1.0f}));
    for (float sx : {-0.85f, 0.85f})
        for (float sz : {-1.3f, 1.3f})
            Add(list, "wheel", At(car + glm::vec3(sx, 0.34f, sz)), Mat(glm::vec4(1.0f)));
    // Round trees.
    for (const glm::vec3 p : {glm::vec3(-9.0f, 0, 4.0f), glm::vec3(8.0f, 0, -10.0f),
                              glm::vec3(-10.0f, 0, -16.0f), glm::vec3(9.0f, 0, 18.0f)}) {
        Add(list, "cylinder", At(p + glm::vec3(0, 0.8f, 0), 0, {0.35f, 0.8f, 0.35f}),
            Mat({0.55f, 0.38f, 0.24f, 1.0f}));
        Add(list, "sphere", At(p + glm::vec3(0, 2.6f, 0), 0, glm::vec3(2.6f)),
            Mat({0.36f, 0.70f, 0.30f, 1.0f}));
    }
    // A drawn path and a few sparkles.
    LineStrip path;
    // The path has 21 points running from z = -2 to 14, swaying 0.8 to either side of x = 1.75. It
    // floats at y = 0.08 to stay above the road surface, and its alpha of 0.9 makes it slightly
    // see-through.
    path.width = 0.25f;
    path.color = {1.0f, 0.85f, 0.2f, 0.9f};
    for (int i = 0; i <= 20; ++i)
        path.points.push_back({1.75f + std::sin(i * 0.35f) * 0.8f, 0.08f, -2.0f + i * 0.8f});
    list.lines.push_back(path);
    // Twelve sparkles above the car, at heights 1.8 to 3.45. Their places come from sine and
    // cosine of the index and not from a random source, so two calls of this function give the
    // same scene; the tests comparing two renderers' pictures depend on that.
    for (int i = 0; i < 12; ++i)
        list.particles.push_back(
            {{-1.75f + std::sin(i * 1.7f) * 0.6f, 1.8f + 0.15f * i, -12.0f + std::cos(i * 2.1f)},
             0.35f,
             {1.0f, 0.95f, 0.6f, 0.8f}});

    UiLayer ui;
    // This canvas is 1.5 times the output in both directions, with the same 16:9 shape, so the
    // layer also exercises scaling of text and quads. The layers built inside the tests use the
    // output size instead.
    ui.canvasSize = {1920.0f, 1080.0f};
    UiText shadow;
    shadow.text = "Curbside";
    shadow.font = "DejaVuSans-Bold";
    shadow.fontSize = 96.0f;
    shadow.box = {64.0f, 44.0f, 900.0f, 140.0f};
    shadow.color = {0.0f, 0.0f, 0.0f, 0.25f};
    // Copied from the shadow, so text, font and size agree; the title then moves 4 units left and
    // up, which leaves the shadow peeping out at the lower right.
    UiText title = shadow;
    title.box.x -= 4.0f;
    title.box.y -= 4.0f;
    title.color = glm::vec4(1.0f);
    UiText subtitle;
    subtitle.text = "Driving school, parking and puzzles";
    subtitle.fontSize = 36.0f;
    subtitle.box = {64.0f, 170.0f, 900.0f, 60.0f};
    subtitle.color = {0.12f, 0.20f, 0.32f, 1.0f};
    UiQuad button;
    // Spans 1440 to 1840 across and 880 to 1000 down, leaving 80 units free to the right and
    // bottom edges of the canvas.
    button.rect = {1920.0f - 480.0f, 1080.0f - 200.0f, 400.0f, 120.0f};
    button.color = {0.20f, 0.72f, 0.36f, 1.0f};
    button.cornerRadius = 36.0f;
    UiQuad buttonShade = button;
    buttonShade.rect.y += 8.0f;
    buttonShade.color = {0.10f, 0.45f, 0.22f, 1.0f};
    UiText label;
    label.text = "Play";
    label.font = "DejaVuSans-Bold";
    label.fontSize = 56.0f;
    label.box = button.rect;
    label.align = TextAlign::Center;
    label.valign = TextVAlign::Middle;
    // Later elements are drawn over earlier ones, so the order matters: the shadow goes before the
    // title, the shade before the button, and the label last.
    ui.elements = {shadow, title, subtitle, buttonShade, button, label};
    list.ui.push_back(ui);
    return list;
}

// Distinct colours and luminance spread: a blank or flat frame has almost none of either.
struct FrameStats {
    // Counts red, green and blue combinations; alpha is left out, so pixels differing in alpha
    // alone count as one colour.
    size_t distinctColors = 0;
    double meanLuma = 0.0;
    double lumaStdDev = 0.0;
};

// Gathers the sum and the sum of squares in one pass and gets the spread as the mean of squares
// minus the square of the mean. Half black and half white gives a mean of 127.5 and a deviation of
// 127.5; a flat picture gives 0. The picture must have at least one pixel, since both sums are
// divided by the pixel count.
FrameStats Measure(const Image& img) {
    std::set<uint32_t> colors;
    double sum = 0.0, sumSq = 0.0;
    const size_t n = static_cast<size_t>(img.Width()) * img.Height();
    for (int y = 0; y < img.Height(); ++y)
        for (int x = 0; x < img.Width(); ++x) {
            const glm::u8vec4 p = img.GetPixel(x, y);
            // Packs the channels into one 24-bit key so the set can compare them as a number: pure
            // blue becomes 0xFF0000, pure red 0x0000FF.
            colors.insert(p.r | (p.g << 8) | (p.b << 16));
            // The Rec. 709 weights add up to 1, so luma stays on the 0 to 255 scale of the
            // channels.
            const double l = 0.2126 * p.r + 0.7152 * p.g + 0.0722 * p.b;
            sum += l;
            sumSq += l * l;
        }
    FrameStats s;
    s.distinctColors = colors.size();
    s.meanLuma = sum / n;
    // On a nearly flat picture rounding can push the difference slightly below zero, and the
    // square root of that would be NaN; the clamp turns it into 0.
    s.lumaStdDev = std::sqrt(std::max(0.0, sumSq / n - s.meanLuma * s.meanLuma));
    return s;
}

TEST_F(GlRendererTest, ContextIsCoreProfileAtLeast33) {
    EXPECT_FALSE(GlContext::RendererString().empty());
    // Zero to begin with, so a query that writes nothing makes the checks below fail instead of
    // comparing leftover memory.
    GLint major = 0, minor = 0, profile = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    glGetIntegerv(GL_MINOR_VERSION, &minor);
    glGetIntegerv(GL_CONTEXT_PROFILE_MASK, &profile);
    // Folds the version into one number, so 3.3 becomes 33 and 4.1 becomes 41, and a higher major
    // version passes whatever its minor one is.
    EXPECT_GE(major * 10 + minor, 33) << GlContext::VersionString();
    EXPECT_TRUE(profile & GL_CONTEXT_CORE_PROFILE_BIT);
}

TEST_F(GlRendererTest, SampleSceneWithShadowsIsNotBlank) {
    RenderList list = SampleScene();
    const Image img = RenderFrame(list);
    ASSERT_EQ(img.Width(), kWidth);
    ASSERT_EQ(img.Height(), kHeight);
    // Leaves the frame in the working directory, where a person can look at it when the thresholds
    // below fail.
    EXPECT_TRUE(WritePng("GlRendererTest_sample.png", img));
    const FrameStats s = Measure(img);
    EXPECT_GT(s.distinctColors, 2000u);
    EXPECT_GT(s.lumaStdDev, 20.0);
    // The scene never touches list.shadows, so this also relies on shadows being on by default.
    EXPECT_GT(renderer_->Stats().shadowCasters, 20);
    EXPECT_GT(renderer_->Stats().triangles, 1000);
}

TEST_F(GlRendererTest, ShadowsDarkenTheGroundBehindACaster) {
    // A tall box right beside a spot the camera sees, with the sun low behind it.
    RenderList list;
    // Seen from the shadow's side, so the box never hides the spot.
    list.cameras.push_back(MainCamera({0.0f, 12.0f, 12.0f}, {0.0f, 0.0f, 0.0f}));
    list.sun.direction = glm::normalize(glm::vec3(0.0f, -1.0f, 0.6f));
    Add(list, "plane", At({0, 0, 0}, 0, glm::vec3(3, 1, 3)), Mat({0.6f, 0.6f, 0.6f, 1.0f}));
    Add(list, "box", At({0, 2, -2}, 0, {2, 4, 2}), Mat({0.6f, 0.6f, 0.6f, 1.0f}));
    // The box (z -3..-1, 4 m tall) throws its shadow 2.4 m along +z: (0, 0, 0.5) is inside.
    const RenderCamera& cam = list.cameras[0];
    // Projects the shadowed ground point to a pixel by hand: dividing by w gives -1 to 1, which is
    // mapped to the output size. Image rows count from the top while clip y points up, hence the
    // minus for y. The point lands at about (640, 374), just below the centre.
    glm::vec4 clip = cam.projection * cam.view * glm::vec4(0.0f, 0.0f, 0.5f, 1.0f);
    const int px = static_cast<int>((clip.x / clip.w * 0.5f + 0.5f) * kWidth);
    const int py = static_cast<int>((0.5f - clip.y / clip.w * 0.5f) * kHeight);
    struct Case {
        ShadowQuality quality;
        bool darker;
    };
    for (const Case c : {Case{ShadowQuality::Off, false}, Case{ShadowQuality::Hard, true},
                         Case{ShadowQuality::Soft, true}}) {
        for (ShadowResolution r :
             {ShadowResolution::Low, ShadowResolution::Medium, ShadowResolution::High}) {
            // The unshadowed reference is drawn with the same list just before each case, so the
            // shadow settings are the sole difference between the two pixels.
            list.shadows.quality = ShadowQuality::Off;
            const glm::u8vec4 lit = RenderFrame(list).GetPixel(px, py);
            list.shadows.quality = c.quality;
            list.shadows.resolution = r;
            const glm::u8vec4 p = RenderFrame(list).GetPixel(px, py);
            // Both the plane and the box are counted as casters, and none are when shadows are
            // off. The counter belongs to the second render, the one with the case's quality.
            EXPECT_EQ(renderer_->Stats().shadowCasters, c.darker ? 2 : 0);
            if (c.darker) {
                // The addition is done in int, so a bright value such as 230 + 40 gives 270 and
                // does not wrap around at 256.
                EXPECT_LT(p.g + 40, lit.g) << "quality " << int(c.quality) << " res " << int(r);
            } else {
                EXPECT_EQ(p, lit);
            }
        }
    }
}

// A program made for one look must draw exactly what the one program for every look draws:
// textured or not, lit or unlit, with each shadow quality, with and without fog.
TEST_F(GlRendererTest, ProgramsMadeForOneLookDrawAsTheProgramForEveryLook) {
    GlRendererOptions options;
    // Turns off the programs made per look, so this renderer draws each mesh with the general one
    // and serves as the reference.
    options.meshLooks = false;
    GlRenderer anyLook;
    ASSERT_TRUE(anyLook.Init(options));
    RenderList list = SampleScene();
    // The UI would cover part of the meshes being compared, so it is taken off.
    list.ui.clear();
    // The sample scene has neither an unlit material nor an item that refuses shadows, so both are
    // added here to bring those looks into the comparison.
    auto unlit = Mat({0.2f, 0.9f, 0.4f, 1.0f});
    unlit->unlit = true;
    Add(list, "box", At({2.0f, 0.5f, -8.0f}), unlit);
    Add(list, "box", At({-3.0f, 0.5f, -9.0f}), Mat({0.9f, 0.9f, 0.9f, 1.0f}));
    // Applies to the box added on the line before; another Add in between would move the setting
    // to the wrong item.
    list.items.back().receiveShadows = false;
    for (ShadowQuality q : {ShadowQuality::Off, ShadowQuality::Hard, ShadowQuality::Soft})
        for (bool fog : {false, true}) {
            SCOPED_TRACE("shadows " + std::to_string(int(q)) + (fog ? " fog" : ""));
            list.shadows.quality = q;
            list.environment.fog = fog;
            const Image mine = RenderFrame(list);
            anyLook.Render(list, {kWidth, kHeight});
            const Image any = anyLook.ReadPixels();
            int worst = 0;
            for (int y = 0; y < kHeight; y += 2)
                for (int x = 0; x < kWidth; x += 2) {
                    // Widened to signed integers before subtracting: in 8 bits, 5 - 7 would wrap
                    // to 254 and look like a huge difference.
                    const glm::ivec4 d =
                        glm::abs(glm::ivec4(mine.GetPixel(x, y)) - glm::ivec4(any.GetPixel(x, y)));
                    worst = std::max({worst, d.r, d.g, d.b});
                }
            // Two steps out of 255 are allowed, as differently built shaders may round
            // differently. Alpha is not compared.
            EXPECT_LE(worst, 2);
        }
}

// Once the programs of a scene are built the driver may let its compiler go; a look first
// seen after that still gets a program of its own, and it draws what it would have drawn.
TEST_F(GlRendererTest, ALookFirstSeenAfterTheCompilerWentStillDrawsRight) {
    // A renderer of its own, because the fixture's may already have built programs for fog in
    // other tests.
    GlRenderer fresh;
    ASSERT_TRUE(fresh.Init());
    RenderList list = SampleScene();
    list.environment.fog = false;
    bool released = false;
    // Renders at most kQuietFrames + 2 frames and stops at the first that reports the release. The
    // list stays the same throughout, so no new look turns up to need the compiler.
    for (int f = 0; f <= GlCompilerRelease::kQuietFrames + 1 && !released; ++f) {
        fresh.Render(list, {kWidth, kHeight});
        released = fresh.Stats().compilerReleased;
    }
    ASSERT_TRUE(released) << "the compiler is kept after the scene's programs were built";
    // Taken before fog is switched on, so any growth afterwards comes from the fogged frame.
    const int looks = fresh.meshLooksBuilt();
    list.environment.fog = true;
    fresh.Render(list, {kWidth, kHeight});
    EXPECT_EQ(fresh.Stats().glErrors, 0);
    EXPECT_GT(fresh.meshLooksBuilt(), looks) << "fog is a look of its own";
    const Image late = fresh.ReadPixels();
    const Image usual = RenderFrame(list);
    int differing = 0;
    for (int y = 0; y < kHeight; y += 2)
        for (int x = 0; x < kWidth; x += 2)
            differing += late.GetPixel(x, y) != usual.GetPixel(x, y);
    // Exact equality, alpha included, at every second pixel in both directions.
    EXPECT_EQ(differing, 0);
}

TEST_F(GlRendererTest, CamerasDrawByDepthIntoTheirViewports) {
    RenderList list;
    // With no items in the list, each camera shows nothing but its clear colour, which makes the
    // viewport edges readable from single pixels.
    RenderCamera left = MainCamera({0, 2, -5}, {0, 0, 0});
    left.clear = CameraClear::SolidColor;
    left.clearColor = {1.0f, 0.0f, 0.0f, 1.0f};
    RenderCamera right = left;
    // The viewport is given in fractions of the output as x, y, width and height: this is the
    // right half, from pixel 640 on.
    right.viewport = {0.5f, 0.0f, 0.5f, 1.0f};
    right.clearColor = {0.0f, 0.0f, 1.0f, 1.0f};
    right.depth = 1.0f;
    // Listed first but deeper: it must still end up on top of the full-screen red one.
    list.cameras = {right, left};
    const Image img = RenderFrame(list);
    EXPECT_EQ(img.GetPixel(kWidth / 4, kHeight / 2), glm::u8vec4(255, 0, 0, 255));
    EXPECT_EQ(img.GetPixel(kWidth * 3 / 4, kHeight / 2), glm::u8vec4(0, 0, 255, 255));
}

TEST_F(GlRendererTest, RenderTargetCameraShowsInsideAUiQuad) {
    RenderList list;
    RenderCamera screen = MainCamera({0, 2, -5}, {0, 0, 0});
    screen.clear = CameraClear::SolidColor;
    screen.clearColor = {1.0f, 1.0f, 1.0f, 1.0f};
    RenderCamera minimap = screen;
    // The number 7 ties three things together: the camera writes to that target, the UI quad's
    // renderTarget shows it, and ReadTarget reads it back. They must stay equal.
    minimap.targetTexture = 7;
    minimap.targetSize = {128, 64};
    minimap.clearColor = {0.0f, 0.5f, 0.0f, 1.0f};
    minimap.depth = 5.0f;  // deeper than the screen camera, yet targets draw first
    list.cameras = {screen, minimap};
    UiLayer ui;
    ui.canvasSize = {kWidth, kHeight};
    UiQuad view;
    view.rect = {100.0f, 100.0f, 200.0f, 100.0f};
    view.renderTarget = 7;
    ui.elements.push_back(view);
    list.ui.push_back(ui);
    const Image img = RenderFrame(list);
    const glm::u8vec4 inside = img.GetPixel(200, 150);
    // Half intensity is 127.5 on the 0 to 255 scale, so it may be stored as 127 or 128; the
    // tolerance covers that.
    EXPECT_NEAR(inside.g, 128, 2);
    EXPECT_EQ(inside.r, 0);
    // Outside the quad the white of the screen camera remains, which shows that the deeper minimap
    // camera did not clear the screen.
    EXPECT_EQ(img.GetPixel(50, 50), glm::u8vec4(255, 255, 255, 255));
    const Image target = renderer_->ReadTarget(7);
    EXPECT_EQ(target.Width(), 128);
    EXPECT_EQ(target.Height(), 64);
    EXPECT_NEAR(target.GetPixel(10, 10).g, 128, 2);
}

TEST_F(GlRendererTest, AFullScreenOpaquePanelHidesTheSceneButNotTheUiOnTop) {
    RenderList list = SampleScene();
    UiLayer back, front;
    back.canvasSize = front.canvasSize = {kWidth, kHeight};
    UiQuad hidden;
    // Lies in the back layer beneath the panel, and the pixel checked at (10, 10) is inside both:
    // blue there proves that sortOrder decided which is on top.
    hidden.rect = {0.0f, 0.0f, 50.0f, 50.0f};
    hidden.color = {1.0f, 0.0f, 0.0f, 1.0f};
    back.elements.push_back(hidden);
    UiQuad panel;
    panel.rect = {0.0f, 0.0f, float(kWidth), float(kHeight)};
    panel.color = {0.0f, 0.0f, 1.0f, 1.0f};
    front.sortOrder = 1;
    front.elements.push_back(panel);
    UiQuad button = hidden;
    button.rect = {100.0f, 100.0f, 40.0f, 40.0f};
    button.color = {0.0f, 1.0f, 0.0f, 1.0f};
    front.elements.push_back(button);
    list.ui = {back, front};
    const Image covered = RenderFrame(list);
    EXPECT_EQ(renderer_->Stats().hiddenCameras, 1);
    EXPECT_EQ(renderer_->Stats().shadowMapSize, 0) << "no shadows for a scene nobody sees";
    EXPECT_EQ(covered.GetPixel(10, 10), glm::u8vec4(0, 0, 255, 255));
    EXPECT_EQ(covered.GetPixel(120, 120), glm::u8vec4(0, 255, 0, 255));
    // Exactly the panel's blue and the button's green: one scene pixel showing through, or one
    // blended edge, would add a third colour.
    EXPECT_EQ(Measure(covered).distinctColors, 2u);
    // A panel with a see-through edge hides nothing.
    std::get<UiQuad>(list.ui[1].elements[0]).cornerRadius = 20.0f;
    // Drawn for its counters alone. The rounded corners let the scene through, so the camera has
    // to be rendered again.
    RenderFrame(list);
    EXPECT_EQ(renderer_->Stats().hiddenCameras, 0);
}

// A launching screen covers the 3D, so its frames wait for none of the scene's programs; the
// first frame that shows a camera builds them and draws what a renderer built long before does.
TEST_F(GlRendererTest, TheScenesProgramsWaitForTheFirstFrameWithAVisibleCamera) {
    // Starts with nothing built, which the fixture's renderer cannot promise once another test has
    // drawn a scene.
    GlRenderer fresh;
    ASSERT_TRUE(fresh.Init());
    EXPECT_FALSE(fresh.sceneProgramsBuilt());
    fresh.Render(Covered(SampleScene()), {kWidth, kHeight});
    EXPECT_EQ(fresh.Stats().glErrors, 0);
    EXPECT_FALSE(fresh.sceneProgramsBuilt()) << "a covered scene needs only the UI's program";

    const RenderList scene = SampleScene();
    fresh.Render(scene, {kWidth, kHeight});
    EXPECT_EQ(fresh.Stats().glErrors, 0);
    EXPECT_TRUE(fresh.sceneProgramsBuilt());
    const Image late = fresh.ReadPixels();
    const Image early = RenderFrame(scene);
    // Checked before the loop, which reads both pictures at the same coordinates.
    ASSERT_EQ(late.Width(), early.Width());
    int differing = 0;
    for (int y = 0; y < kHeight; y += 2)
        for (int x = 0; x < kWidth; x += 2)
            differing += late.GetPixel(x, y) != early.GetPixel(x, y);
    EXPECT_EQ(differing, 0);
}

TEST_F(GlRendererTest, AScaledSceneFillsTheOutputAndTheUiStaysFullSize) {
    RenderList list = SampleScene();
    // The reference has to be taken before sceneScale changes, since both frames come from the
    // same list.
    const Image full = RenderFrame(list);
    EXPECT_EQ(renderer_->Stats().sceneSize, glm::ivec2(kWidth, kHeight));
    list.sceneScale = 0.5f;
    UiLayer ui;
    ui.canvasSize = {kWidth, kHeight};
    UiQuad dot;
    dot.rect = {11.0f, 11.0f, 1.0f, 1.0f};  // one output pixel: gone if the UI were scaled too
    dot.color = {1.0f, 0.0f, 1.0f, 1.0f};
    ui.elements.push_back(dot);
    list.ui.push_back(ui);
    const Image half = RenderFrame(list);
    EXPECT_EQ(renderer_->Stats().sceneSize, glm::ivec2(kWidth / 2, kHeight / 2));
    ASSERT_EQ(half.Width(), kWidth);
    EXPECT_EQ(half.GetPixel(11, 11), glm::u8vec4(255, 0, 255, 255));
    // The same picture, only softer: on average close to the full-size one everywhere.
    double diff = 0.0;
    for (int y = 0; y < kHeight; y += 4)
        for (int x = 0; x < kWidth; x += 4) {
            // The step of 4 never lands on the magenta dot at (11, 11), so the dot does not add to
            // the average.
            const glm::ivec4 a(full.GetPixel(x, y)), b(half.GetPixel(x, y));
            diff += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
        }
    // The sum is divided by 320 x 180 samples times 3 channels, giving the mean difference per
    // channel in steps of 255.
    EXPECT_LT(diff / ((kWidth / 4) * (kHeight / 4) * 3.0), 12.0);
}

// Black text in `box` over a white screen, the way ink is easiest to count.
RenderList BlackTextOnWhite(const std::string& words, float size, const UiRect& box) {
    RenderList list;
    RenderCamera cam = MainCamera({0, 2, -5}, {0, 0, 0});
    cam.clear = CameraClear::SolidColor;
    cam.clearColor = {1.0f, 1.0f, 1.0f, 1.0f};
    list.cameras.push_back(cam);
    UiLayer ui;
    // The canvas matches the output, so `box` is in output pixels and the callers can compare ink
    // positions with it directly. The text is element 0 of layer 0, where callers reach in to
    // change or replace it.
    ui.canvasSize = {kWidth, kHeight};
    UiText text;
    text.text = words;
    text.fontSize = size;
    text.color = {0.0f, 0.0f, 0.0f, 1.0f};
    text.box = box;
    ui.elements.push_back(text);
    list.ui.push_back(ui);
    return list;
}

// UI elements in a row share one draw until the texture they sample or their clip changes:
// sprites, glyphs of every font and plain colour all come from one atlas page, so only a clip
// or a picture with a texture of its own (one repeated across its quad) ends a batch. What
// each draws is still its own: a plain quad batched with text or pictures stays a flat colour,
// and a clipped one stays inside its clip.
TEST_F(GlRendererTest, UiElementsShareADrawUntilTheTextureOrTheClipChanges) {
    // Quads, texts and pictures sit in rows of their own at y = 100, 300 and 500, so the centre of
    // a plain quad is never covered by a text or picture.
    auto quad = [](float x, glm::vec4 color) {
        UiQuad q;
        q.rect = {x, 100.0f, 80.0f, 80.0f};
        q.color = color;
        return q;
    };
    auto text = [](float x, const std::string& font) {
        UiText t;
        t.text = "Go";
        t.font = font;
        t.fontSize = 40.0f;
        t.color = {0.0f, 0.0f, 0.0f, 1.0f};
        t.box = {x, 300.0f, 120.0f, 60.0f};
        return t;
    };
    // One repeat maps the texture once across the quad; with 3, the coordinates run to 3 and the
    // picture must wrap, which is the case that needs a texture of its own.
    auto picture = [](float x, const char* texture, float repeats = 1.0f) {
        UiQuad q;
        q.rect = {x, 500.0f, 80.0f, 80.0f};
        q.textureName = texture;
        q.uvRect = {0.0f, 0.0f, repeats, repeats};
        return q;
    };
    UiQuad clipped = quad(600.0f, {0.0f, 0.0f, 1.0f, 1.0f});
    clipped.clip = true;
    clipped.clipRect = {600.0f, 100.0f, 40.0f, 80.0f};  // its left half only
    const glm::vec4 red{1.0f, 0.0f, 0.0f, 1.0f}, green{0.0f, 1.0f, 0.0f, 1.0f};
    struct Case {
        const char* name;
        std::vector<UiElement> elements;
        int draws;
        bool clipped = false;  // the clipped quad is among them
    };
    // The expected count is the number of unbroken runs. A repeated picture between two plain
    // quads gives 3: the quad before, the picture, the quad after. When the picture comes first,
    // the text and quad after it share a draw, giving 2.
    const Case cases[] = {
        {"plain quads", {quad(0, red), quad(100, green), quad(200, red)}, 1},
        {"quads between text of one font",
         {text(0, "DejaVuSans"), quad(100, red), text(200, "DejaVuSans"), quad(300, green)},
         1},
        {"two fonts", {text(0, "DejaVuSans"), text(200, "DejaVuSans-Bold")}, 1},
        {"pictures around text",
         {picture(0, "noise"), text(0, "DejaVuSans"), picture(100, "noise")},
         1},
        {"one picture twice", {picture(0, "noise"), quad(100, red), picture(200, "noise")}, 1},
        {"a repeated picture between plain quads",
         {quad(0, red), picture(100, "noise", 3.0f), quad(200, green)},
         3},
        {"text after a repeated picture",
         {picture(100, "noise", 3.0f), text(200, "DejaVuSans"), quad(300, red)},
         2},
        {"a clip begins and ends", {quad(500, red), clipped, quad(700, green)}, 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Supplies just the white background and the canvas; its empty text is replaced by the
        // case's elements on the next line.
        RenderList list = BlackTextOnWhite("", 10.0f, {0, 0, 1, 1});
        list.ui[0].elements = c.elements;
        const Image img = RenderFrame(list);
        EXPECT_EQ(renderer_->Stats().uiDrawCalls, c.draws);
        for (const UiElement& e : c.elements) {
            const auto* q = std::get_if<UiQuad>(&e);
            // Texts, clipped quads and textured quads are skipped, as their centre need not be the
            // plain colour; the clipped one is checked separately below.
            if (!q || q->clip || !q->textureName.empty()) continue;
            const glm::u8vec4 p = img.GetPixel(int(q->rect.x + 40), int(q->rect.y + 40));
            EXPECT_EQ(glm::ivec3(p), glm::ivec3(glm::vec3(q->color) * 255.0f)) << q->rect.x;
        }
        if (c.clipped) {
            // The clip keeps x = 600 to 640 of a quad reaching to 680, so 620 is painted while
            // 660, still within the quad, shows the background.
            EXPECT_EQ(img.GetPixel(620, 140), glm::u8vec4(0, 0, 255, 255)) << "inside the clip";
            EXPECT_EQ(img.GetPixel(660, 140), glm::u8vec4(255)) << "outside the clip";
        }
    }
}

TEST_F(GlRendererTest, TextInksOnlyInsideItsBox) {
    RenderList list = BlackTextOnWhite("Curbside", 40.0f, {200.0f, 200.0f, 400.0f, 60.0f});
    const Image img = RenderFrame(list);
    int inkInside = 0, inkOutside = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            if (img.GetPixel(x, y).r > 128) continue;
            // Right and bottom edges are exclusive: a 400 x 60 box at (200, 200) covers columns
            // 200 to 599 and rows 200 to 259.
            const bool inside = x >= 200 && x < 600 && y >= 200 && y < 260;
            (inside ? inkInside : inkOutside)++;
        }
    EXPECT_GT(inkInside, 300);
    EXPECT_EQ(inkOutside, 0);
}

TEST_F(GlRendererTest, WrappedTextBreaksIntoLinesWithinTheBoxWidth) {
    RenderList list = BlackTextOnWhite("Park between the lines and stop before the cones", 30.0f,
                                       {100.0f, 100.0f, 260.0f, 400.0f});
    // Returns the distance between the first and last inked rows and hands back the rightmost
    // inked column through maxX. A frame without ink gives a negative height and -1, so missing
    // text cannot pass as a tall block.
    auto inkRows = [&](const Image& img, int* maxX) {
        int top = kHeight, bottom = -1;
        *maxX = -1;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                if (img.GetPixel(x, y).r < 128) {
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                    *maxX = std::max(*maxX, x);
                }
        return bottom - top;
    };
    int wrappedMaxX = 0, singleMaxX = 0;
    // Relies on wrapping being the default for UiText, since the list does not set it; the second
    // render switches it off on the same element.
    const int wrappedHeight = inkRows(RenderFrame(list), &wrappedMaxX);
    std::get<UiText>(list.ui[0].elements[0]).wrap = false;
    const int singleHeight = inkRows(RenderFrame(list), &singleMaxX);
    EXPECT_GT(wrappedHeight, singleHeight * 3) << "at least four lines";
    // The box starts at 100 and is 260 wide, so its right edge is at 360.
    EXPECT_LT(wrappedMaxX, 360);
    EXPECT_GT(singleMaxX, 360) << "unwrapped, the sentence runs past the box";
}

TEST_F(GlRendererTest, EmissionKeywordLightsAnUnlitScene) {
    RenderList list;
    list.cameras.push_back(MainCamera({0, 0, -3}, {0, 0, 0}));
    list.cameras[0].clear = CameraClear::SolidColor;
    list.cameras[0].clearColor = {0, 0, 0, 1};
    // With sun and ambient both at zero and a black background, any colour at the centre pixel can
    // come from emission alone.
    list.sun.intensity = 0.0f;
    list.environment.ambientIntensity = 0.0f;
    auto glow = Mat({0.2f, 0.2f, 0.2f, 1.0f});
    glow->emissionColor = {1.0f, 0.5f, 0.0f, 1.0f};
    Add(list, "box", At({0, 0, 0}), glow);
    const glm::u8vec4 off = RenderFrame(list).GetPixel(kWidth / 2, kHeight / 2);
    // The draw item shares this material, so enabling the keyword reaches the list without adding
    // the box again. The emission colour was already set for the first frame, which must still be
    // black.
    glow->EnableKeyword(Material::kEmissionKeyword);
    const glm::u8vec4 on = RenderFrame(list).GetPixel(kWidth / 2, kHeight / 2);
    EXPECT_EQ(off, glm::u8vec4(0, 0, 0, 255));
    EXPECT_EQ(on.r, 255);
    EXPECT_NEAR(on.g, 128, 2);
}

}  // namespace
}  // namespace engine
