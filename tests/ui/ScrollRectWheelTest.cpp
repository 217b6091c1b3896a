#include <sstream>

#include "engine/console/Console.h"
#include "engine/console/ConsoleHost.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "tests/ui/UiTestScene.h"

using namespace engine::ui;

namespace {

// A 400x400 list at (100, 100) on a 1920x1080 canvas over content five times its length: one
// notch moves 10% of the content (200 units) out of the 1600 hidden, 0.125 of the way.
constexpr float kNotch = 0.125f;

class ScrollRectWheelTest : public UiTest {
protected:
    struct List {
        ScrollRect* view;
        Scrollbar* bar;
        RectTransform* handle;
    };

    // `vertical`: a column scrolled up and down, starting at its top; else a row starting at
    // its left end. Its bar runs along the scrolling axis.
    List MakeList(const std::string& name, engine::GameObject* parent, glm::vec2 at,
                  bool vertical) {
        auto* go = MakeRect(name, parent, at, {400, 400});
        glm::vec2 size = vertical ? glm::vec2(400, 2000) : glm::vec2(2000, 400);
        glm::vec2 offset = vertical ? glm::vec2(0, -1600) : glm::vec2(0, 0);
        auto* content = MakeRect(name + "Content", go, offset, size);
        auto* barGo = MakeRect(name + "Bar", parent, at + glm::vec2(0, -50), {400, 40});
        auto* area = MakeRect("Sliding Area", barGo, {0, 0}, {0, 0}, false);
        area->GetComponent<RectTransform>()->anchorMax = {1, 1};
        auto* handle = MakeRect("Handle", area, {0, 0}, {0, 0});
        auto* bar = barGo->AddComponent<Scrollbar>();
        bar->direction = vertical ? ScrollDirection::BottomToTop : ScrollDirection::LeftToRight;
        bar->handleRect = handle->GetComponent<RectTransform>();
        auto* view = go->AddComponent<ScrollRect>();
        view->content = content->GetComponent<RectTransform>();
        view->horizontal = !vertical;
        view->vertical = vertical;
        (vertical ? view->verticalScrollbar : view->horizontalScrollbar) = bar;
        return {view, bar, bar->handleRect.get()};
    }

    void Wheel(glm::vec2 at, glm::vec2 notches) {
        engine::Input::InjectPointerMove(0, at);
        engine::Input::InjectScroll(notches);
        Frames(1);
    }
};

TEST_F(ScrollRectWheelTest, AColumnScrollsOnlyWhenTheWheelIsOverItsViewport) {
    struct Case {
        const char* where;
        glm::vec2 at;
        float expected;  // vertical position after one notch toward the player
    };
    auto* canvas = MakeCanvas();
    List list = MakeList("List", canvas, {100, 100}, true);
    MakeRect("Popup", canvas, {200, 200}, {100, 100});  // drawn after the list: on top
    for (const Case& c :
         {Case{"over the list", {400, 400}, 1.0f - kNotch},
          Case{"just inside its corner", {110, 490}, 1.0f - kNotch},
          Case{"beside it", {700, 300}, 1.0f}, Case{"just above it", {300, 510}, 1.0f},
          Case{"over its scrollbar", {300, 70}, 1.0f},
          Case{"over a panel drawn on top of it", {250, 250}, 1.0f}}) {
        list.view->SetVerticalNormalizedPosition(1.0f);
        Frames(1);
        ASSERT_FLOAT_EQ(list.view->verticalNormalizedPosition(), 1.0f) << c.where;

        Wheel(c.at, {0.0f, -1.0f});
        EXPECT_NEAR(list.view->verticalNormalizedPosition(), c.expected, 1e-4f) << c.where;
        EXPECT_NEAR(list.bar->value, c.expected, 1e-4f) << c.where;
    }
}

TEST_F(ScrollRectWheelTest, EachNotchCountsOnceAndTheViewStopsAtItsEnds) {
    auto* canvas = MakeCanvas();
    List list = MakeList("List", canvas, {100, 100}, true);
    Frames(1);
    Wheel({300, 300}, {0.0f, -2.0f});
    Frames(3);  // the wheel's movement belongs to the frame it came in
    EXPECT_NEAR(list.view->verticalNormalizedPosition(), 1.0f - 2.0f * kNotch, 1e-4f);
    EXPECT_EQ(engine::Input::mouseScrollDelta(), glm::vec2(0.0f));

    // A touchpad's fraction of a notch moves a fraction of a step.
    Wheel({300, 300}, {0.0f, 0.5f});
    EXPECT_NEAR(list.view->verticalNormalizedPosition(), 1.0f - 1.5f * kNotch, 1e-4f);

    Wheel({300, 300}, {0.0f, 30.0f});
    EXPECT_FLOAT_EQ(list.view->verticalNormalizedPosition(), 1.0f);
    Rect content = list.view->content->GetWorldRect();
    EXPECT_NEAR(content.y + content.height, 500.0f, 1e-3f) << "the content's top meets the view's";
    Wheel({300, 300}, {0.0f, -30.0f});
    EXPECT_FLOAT_EQ(list.view->verticalNormalizedPosition(), 0.0f);
    EXPECT_NEAR(list.view->content->GetWorldRect().y, 100.0f, 1e-3f);
    // A sideways wheel does nothing to a column.
    Wheel({300, 300}, {3.0f, 0.0f});
    EXPECT_FLOAT_EQ(list.view->verticalNormalizedPosition(), 0.0f);
    EXPECT_FLOAT_EQ(list.view->horizontalNormalizedPosition(), 0.0f);
}

TEST_F(ScrollRectWheelTest, ARowFollowsThePlainWheelAndTheSidewaysOneAndItsBarKeepsUp) {
    auto* canvas = MakeCanvas();
    List row = MakeList("Row", canvas, {100, 500}, false);
    Frames(1);
    EXPECT_NEAR(row.bar->size, 0.2f, 1e-4f);

    // Wheel toward the player reads as "further down the list": the row moves to its end.
    Wheel({300, 700}, {0.0f, -2.0f});
    EXPECT_NEAR(row.view->horizontalNormalizedPosition(), 2.0f * kNotch, 1e-4f);
    EXPECT_NEAR(row.view->content->GetWorldRect().x, 100.0f - 2.0f * 200.0f, 1e-3f);
    EXPECT_NEAR(row.bar->value, 2.0f * kNotch, 1e-4f);
    // The handle slides over the 320 px its 80 px leave of the 400 px track.
    EXPECT_NEAR(row.handle->GetWorldRect().x, 100.0f + 2.0f * kNotch * 320.0f, 1e-2f);

    Wheel({300, 700}, {1.0f, 0.0f});
    EXPECT_NEAR(row.view->horizontalNormalizedPosition(), 3.0f * kNotch, 1e-4f);
    Wheel({300, 700}, {0.0f, 1.0f});
    EXPECT_NEAR(row.view->horizontalNormalizedPosition(), 2.0f * kNotch, 1e-4f);
    EXPECT_NEAR(row.bar->value, 2.0f * kNotch, 1e-4f);
    EXPECT_NEAR(row.handle->GetWorldRect().x, 100.0f + 2.0f * kNotch * 320.0f, 1e-2f);
    EXPECT_FLOAT_EQ(row.view->verticalNormalizedPosition(), 0.0f);

    // After the wheel the bar still drives the view.
    row.bar->value = 1.0f;
    Frames(1);
    EXPECT_NEAR(row.view->horizontalNormalizedPosition(), 1.0f, 1e-4f);
}

TEST_F(ScrollRectWheelTest, OnlyTheListUnderThePointerScrollsAndAnInnerListTakesItsOwnWheel) {
    auto* canvas = MakeCanvas();
    List row = MakeList("Row", canvas, {100, 500}, false);
    List other = MakeList("Other", canvas, {1000, 500}, false);
    // A column inside the row's content, at the row's left end.
    List inner = MakeList("Inner", row.view->content->gameObject(), {0, 0}, true);
    Frames(1);

    Wheel({1200, 700}, {0.0f, -1.0f});
    EXPECT_NEAR(other.view->horizontalNormalizedPosition(), kNotch, 1e-4f);
    EXPECT_FLOAT_EQ(row.view->horizontalNormalizedPosition(), 0.0f);

    Wheel({300, 700}, {0.0f, -1.0f});
    EXPECT_NEAR(inner.view->verticalNormalizedPosition(), 1.0f - kNotch, 1e-4f);
    EXPECT_FLOAT_EQ(row.view->horizontalNormalizedPosition(), 0.0f);
    EXPECT_NEAR(other.view->horizontalNormalizedPosition(), kNotch, 1e-4f);

    // A disabled inner list passes the wheel on to the row around it.
    inner.view->SetEnabled(false);
    Wheel({300, 700}, {0.0f, -1.0f});
    EXPECT_NEAR(row.view->horizontalNormalizedPosition(), kNotch, 1e-4f);
    EXPECT_NEAR(inner.view->verticalNormalizedPosition(), 1.0f - kNotch, 1e-4f);
}

// The console drives the runtime frame by frame, as the game's headless run does.
class StepHost : public engine::ConsoleHost {
public:
    explicit StepHost(engine::Runtime& r) : rt(r) {}
    void StepFrame() override { rt.Step(engine::Runtime::kHeadlessFrame); }
    void LoadScene(const std::string&) override {}
    void Restart() override {}
    bool Screenshot(const std::string&) override { return false; }
    engine::Runtime& rt;
};

TEST_F(ScrollRectWheelTest, TheConsoleScrollsWhereThePointerLastWent) {
    auto* canvas = MakeCanvas();
    List list = MakeList("List", canvas, {100, 100}, true);
    StepHost host(*rt);
    std::ostringstream out;
    engine::Console console(host, out);
    // Console points are canvas units from the top-left: (300, 780) is (300, 300) on screen.
    console.RunLine("move 300 780");
    console.RunLine("scroll 0 -2");
    console.RunLine("frames 1");
    EXPECT_NEAR(list.view->verticalNormalizedPosition(), 1.0f - 2.0f * kNotch, 1e-4f);
    console.RunLine("press 900 780");
    console.RunLine("frames 1");
    console.RunLine("release");
    console.RunLine("scroll 0 -1");
    console.RunLine("frames 1");
    EXPECT_NEAR(list.view->verticalNormalizedPosition(), 1.0f - 2.0f * kNotch, 1e-4f)
        << "the pointer was last pressed beside the list";
    EXPECT_THROW(console.RunLine("scroll 1"), engine::ScriptError);
    EXPECT_THROW(console.RunLine("scroll up 1"), engine::ScriptError);
}

}  // namespace
