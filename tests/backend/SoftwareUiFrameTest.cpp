/*
 * Checks that repainting only the changed parts of a UI picture gives exactly the pixels of a full
 * repaint. One frame object stays alive through a sequence of frames, so each result builds on the
 * picture left by the one before, while a second picture is painted from black with the same
 * painter and compared pixel by pixel. The first test feeds it hand-made pairs and triples of
 * layers, and the second feeds it the layers of a running scene at two screen sizes. Both also
 * count the partial repaints, since a frame that repainted everything each time would match as
 * well.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/backend/scene/SceneView.h"
#include "engine/backend/soft/SoftwareUiFrame.h"
#include "engine/backend/soft/SoftwareUiPainter.h"
#include "engine/render/FrameFingerprint.h"
#include "engine/scene/Assets.h"
#include "engine/scene/SceneManager.h"
#include "tests/support/EngineTest.h"

namespace engine {
namespace {

// The same layers painted whole, as a first frame is: the picture every repaint must equal.
Image PaintedWhole(SoftwareUiPainter& painter, const std::vector<PaintedLayer>& layers,
                   glm::ivec2 size) {
    // Opaque black is the ground under the layers. The comparison includes alpha, so this start
    // value matters wherever see-through elements let it show.
    Image out(size.x, size.y, glm::u8vec4(0, 0, 0, 255));
    for (const PaintedLayer& l : layers) {
        UiLayer shown = *l.layer;
        // Elements before `first` are left out, so a layer with first = 2 loses elements 0 and 1.
        // The erase works on a copy because the caller's layer is painted again later.
        shown.elements.erase(shown.elements.begin(),
                             shown.elements.begin() + static_cast<long>(l.first));
        painter.Paint(shown, out);
    }
    return out;
}

// How many pixels differ, and where the first one is.
std::string Differences(const Image& a, const Image& b) {
    // Sizes are compared first because the loop below reads both images with the coordinates of
    // `a`.
    if (a.Width() != b.Width() || a.Height() != b.Height()) return "sizes differ";
    int count = 0, fx = -1, fy = -1;
    // The count rises only for differing pixels, as && stops before it on equal ones. The position
    // is therefore stored once, for the first difference in row order.
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if (a.GetPixel(x, y) != b.GetPixel(x, y) && count++ == 0) fx = x, fy = y;
    // Equal pictures give an empty string, so a test can expect "" and a failure prints the count
    // and place.
    if (!count) return "";
    return std::to_string(count) + " pixels, the first at (" + std::to_string(fx) + ", " +
           std::to_string(fy) + ")";
}

// Paints `frames` one after another through one SoftwareUiFrame and checks each picture against
// a whole paint; returns how many of them were repainted only in part.
int PaintInTurn(const std::vector<std::vector<UiLayer>>& frames, glm::ivec2 size,
                const std::string& what) {
    SoftwareUiPainter painter;
    EXPECT_TRUE(painter.Init(Assets::Root() + "/fonts"));
    // Made once outside the loop: a partial repaint needs the picture of the frame before.
    SoftwareUiFrame frame(painter);
    int inPart = 0;
    for (size_t i = 0; i < frames.size(); ++i) {
        std::vector<PaintedLayer> layers;
        // Only pointers to the layers are stored, so `frames` has to outlive the painting.
        for (const UiLayer& l : frames[i]) layers.push_back({&l, 0});
        const std::vector<UiPixelRect>& changed = frame.Paint(layers, size, false);
        if (!frame.repaintedWhole()) ++inPart;
        // Every pair is checked once. The strict comparisons let rectangles share an edge: one
        // ending at x1 = 10 and one starting at x0 = 10 do not overlap.
        for (size_t a = 0; a < changed.size(); ++a)
            for (size_t b = a + 1; b < changed.size(); ++b)
                EXPECT_FALSE(changed[a].x0 < changed[b].x1 && changed[b].x0 < changed[a].x1 &&
                             changed[a].y0 < changed[b].y1 && changed[b].y0 < changed[a].y1)
                    << what << ", frame " << i << ": two repainted rectangles overlap";
        // No tolerance is given here, so even one rounding step in one channel fails.
        EXPECT_EQ(Differences(frame.picture(), PaintedWhole(painter, layers, size)), "")
            << what << ", frame " << i;
    }
    return inPart;
}

UiQuad Quad(UiRect rect, glm::vec4 color, float radius = 0.0f) {
    UiQuad q;
    q.rect = rect;
    q.color = color;
    q.cornerRadius = radius;
    return q;
}

UiText Text(const std::string& words, UiRect box) {
    UiText t;
    t.text = words;
    t.fontSize = 64.0f;
    // The alpha of 0.8 makes text that is blended twice come out different from text blended once.
    t.color = {1.0f, 0.9f, 0.3f, 0.8f};
    t.box = box;
    return t;
}

UiLayer LayerOf(std::vector<UiElement> elements) {
    UiLayer l;
    l.elements = std::move(elements);
    return l;
}

// Changes a frame can make, each painted after a frame it follows; every element is over a
// see-through backdrop, so anything blended twice or left out shows.
TEST(SoftwareUiFrame, RepaintingOnlyWhatChangedGivesTheWholePaintsPicture) {
    const UiQuad back = Quad({0, 0, 1920, 1080}, {0.1f, 0.2f, 0.3f, 0.85f});
    const UiQuad veil = Quad({200, 150, 900, 600}, {0.9f, 0.4f, 0.2f, 0.5f}, 24.0f);
    const UiQuad spot = Quad({500, 300, 300, 200}, {0.2f, 0.8f, 0.4f, 0.6f});
    UiQuad turned = Quad({1300, 500, 240, 240}, {1.0f, 1.0f, 1.0f, 0.7f}, 40.0f);
    // Differs from `turned` in its rotation alone, so the rect and colour give no hint of the
    // change.
    UiQuad turnedOn = turned;
    turnedOn.rotation = 37.0f;
    UiQuad clipped = Quad({1200, 100, 500, 300}, {0.3f, 0.3f, 0.9f, 0.75f});
    clipped.clip = true;
    clipped.clipRect = {1300, 150, 200, 100};
    UiQuad clipMoved = clipped;
    // The quad keeps its rect and only the clip moves. The old clip covers y 150 to 250 and the
    // new one 250 to 370, so the old area must be cleared and a separate one filled.
    clipMoved.clipRect = {1250, 250, 300, 120};
    auto picture = std::make_shared<Image>(32, 32, glm::u8vec4(200, 60, 60, 160));
    UiQuad pictured = Quad({100, 700, 400, 300}, glm::vec4(1.0f));
    pictured.image = picture;
    UiLayer small = LayerOf({back, veil});
    small.canvasSize = {1280, 720};

    const struct {
        const char* what;
        std::vector<std::vector<UiElement>> frames;
    } rows[] = {
        {"an element removed", {{back, veil, spot}, {back, veil}}},
        {"an element added on top", {{back, veil}, {back, veil, spot}}},
        {"an element added under another", {{back, veil}, {back, spot, veil}}},
        {"moved off its old place",
         {{back, veil, spot}, {back, veil, Quad({1400, 800, 300, 200}, spot.color)}}},
        {"translucent quads overlapping, the lower recoloured",
         {{back, veil, spot}, {back, Quad(veil.rect, {0.2f, 0.4f, 0.9f, 0.4f}, 24.0f), spot}}},
        {"translucent quads overlapping, both moving",
         {{back, veil, spot},
          {back, Quad({230, 170, 900, 600}, veil.color, 24.0f),
           Quad({560, 330, 300, 200}, spot.color)},
          {back, Quad({260, 190, 900, 600}, veil.color, 24.0f),
           Quad({620, 360, 300, 200}, spot.color)}}},
        {"text changed to shorter text",
         {{back, veil, Text("Loading the garage", {300, 400, 1400, 120})},
          {back, veil, Text("Ready", {300, 400, 1400, 120})}}},
        {"a quad moved under part of a still text",
         {{back, spot, Text("Loading the garage", {300, 400, 1400, 120})},
          {back, Quad({520, 330, 300, 200}, spot.color),
           Text("Loading the garage", {300, 400, 1400, 120})}}},
        {"a quad turned", {{back, turned, veil}, {back, turnedOn, veil}}},
        {"a clip rect moved", {{back, clipped, spot}, {back, clipMoved, spot}}},
        {"two far apart changes", {{back, veil, turned, spot}, {back, spot, turnedOn, veil}}},
        {"nothing changed", {{back, veil, spot}, {back, veil, spot}}},
    };
    for (const auto& row : rows) {
        std::vector<std::vector<UiLayer>> frames;
        for (const auto& elements : row.frames) frames.push_back({LayerOf(elements)});
        // The first frame has no earlier picture and is expected whole, so three frames must give
        // 2. The row where nothing changes must give 1: its second frame counts as partial too.
        EXPECT_EQ(PaintInTurn(frames, {640, 360}, row.what), static_cast<int>(frames.size()) - 1)
            << row.what << ": every frame after the first should be repainted only in part";
    }
    {
        // The same image whose pixels change in place: the quad is repainted all the same.
        SoftwareUiPainter painter;
        ASSERT_TRUE(painter.Init(Assets::Root() + "/fonts"));
        SoftwareUiFrame frame(painter);
        const UiLayer layer = LayerOf({back, pictured, veil});
        const std::vector<PaintedLayer> layers{{&layer, 0}};
        frame.Paint(layers, {640, 360}, false);
        // Only the upper 16 of the 32 rows change, and they go from see-through to opaque.
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 32; ++x) picture->SetPixel(x, y, {20, 220, 90, 255});
        // The quad still holds the same image pointer, so comparing the elements alone would show
        // no change.
        picture->MarkChanged();
        frame.Paint(layers, {640, 360}, false);
        EXPECT_FALSE(frame.repaintedWhole());
        EXPECT_EQ(Differences(frame.picture(), PaintedWhole(painter, layers, {640, 360})), "")
            << "a picture's pixels changed in place";
    }
    // A layer laid out on another canvas: every element lands elsewhere, so all of it again.
    EXPECT_EQ(PaintInTurn({{LayerOf({back, veil})}, {small}}, {640, 360}, "canvas changed"), 0);
}

class LaunchingScreenFrames : public EngineTest,
                              public ::testing::WithParamInterface<glm::ivec2> {};

// The game's real launching screen, frame after frame from the "Menu" scene's start as the plain
// window paints them, at the sizes where a whole repaint costs most.
TEST_P(LaunchingScreenFrames, RepaintedInPartMatchWholePaints) {
    const glm::ivec2 size = GetParam();
    {
        Device::SetHeadlessScreen(false);
        SceneView::SetScreen(size);
        SceneManager::SetFlow("mode");
        SceneManager::Get()->LoadNow("Menu");
        SceneView view;
        SoftwareUiPainter painter;
        ASSERT_TRUE(painter.Init(Assets::Root() + "/fonts"));
        SoftwareUiFrame frame(painter);
        int inPart = 0, covered = 0;
        for (int i = 0; i < 40; ++i) {
            Frames(1);
            // The layers gathered below point into this list, so they are used up before the next
            // one is built. The time advances by a sixtieth each round, giving 0.5 at i = 30.
            const RenderList& list = view.BuildList(size, i / 60.0);
            const UiDrawOrder ui = OrderUi(list);
            if (!ui.covered) continue;  // the menu itself shows 3D: GL's to draw
            ++covered;
            std::vector<PaintedLayer> layers;
            // Painting starts at the covering element and leaves out what lies beneath it. With
            // coverLayer 1, coverElement 2 and three layers, the entries are layer 1 from element
            // 2 and layer 2 from element 0.
            for (size_t li = ui.coverLayer; li < ui.layers.size(); ++li)
                layers.push_back({ui.layers[li], li == ui.coverLayer ? ui.coverElement : 0});
            frame.Paint(layers, size, false);
            if (!frame.repaintedWhole()) ++inPart;
            EXPECT_EQ(Differences(frame.picture(), PaintedWhole(painter, layers, size)), "")
                << "frame " << i << " at " << size.x << "x" << size.y;
        }
        // Guards against a run in which nearly every frame was skipped and the comparisons above
        // hardly ran.
        EXPECT_GT(covered, 3) << "the launching screen should show for several frames";
        EXPECT_GT(inPart, 0) << "its frames change little: some should be repainted in part";
    }
}
// Runs the test once per size, each with its own fixture and a fresh frame.
INSTANTIATE_TEST_SUITE_P(Sizes, LaunchingScreenFrames,
                         ::testing::Values(glm::ivec2(1920, 1080), glm::ivec2(1280, 720)));

}  // namespace
}  // namespace engine
