/*
 * Checks which widget or collider receives a press, and when a press and its release make a click
 * or a drag. The tests place rectangles at known pixels, run a frame, inject pointer input and
 * then read click counts or what a UiProbe recorded. Input is followed by a frame before the next
 * step, so that down, move and up are seen one at a time. Tests with a collider behind the canvas
 * add a raycaster to the shared PointerRouter and must take it off again.
 */
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "tests/ui/UiTestScene.h"

using engine::ui::Button;

TEST_F(UiTest, ClickOnlyWhenDownAndUpLandOnTheSameButton) {
    auto* canvas = MakeCanvas();
    auto* a = MakeRect("A", canvas, {100, 100}, {200, 100});
    auto* b = MakeRect("B", canvas, {100, 400}, {200, 100});
    auto* ba = a->AddComponent<Button>();
    auto* bb = b->AddComponent<Button>();
    // As large as the button and its child, so the tap below also shows that a label does not keep
    // its button from being clicked.
    auto* label = MakeRect("Label", a, {0, 0}, {200, 100}, false);
    label->AddComponent<engine::ui::Text>()->text = "Go";
    Frames(1);

    Tap({150, 150});
    EXPECT_EQ(ba->clickCount(), 1);

    // Pressed on A, which spans y 100 to 200, and released on B, which spans y 400 to 500.
    engine::Input::InjectPointerDown(0, {150, 150});
    Frames(1);
    engine::Input::InjectPointerMove(0, {150, 450});
    Frames(1);
    engine::Input::InjectPointerUp(0);
    Frames(1);
    EXPECT_EQ(ba->clickCount(), 1) << "released away from the pressed button";
    EXPECT_EQ(bb->clickCount(), 0) << "released on a button it was not pressed on";

    Tap({150, 450});
    EXPECT_EQ(bb->clickCount(), 1);
    EXPECT_EQ(ba->clickCount(), 1);

    // A slip of a few pixels, too small to be a drag, onto the button beside it.
    auto* c = MakeRect("C", canvas, {300, 100}, {200, 100});
    auto* bc = c->AddComponent<Button>();
    Frames(1);
    // A ends at x = 300, where C begins, so 297 is on A and 303 on C. The 6 pixels are no drag, so
    // it is the change of button alone that must prevent the click.
    engine::Input::InjectPointerDown(0, {297, 150});
    Frames(1);
    engine::Input::InjectPointerMove(0, {303, 150});
    Frames(1);
    engine::Input::InjectPointerUp(0);
    Frames(1);
    EXPECT_EQ(ba->clickCount(), 1) << "released on the neighbour of the pressed button";
    EXPECT_EQ(bc->clickCount(), 0) << "released on a button it was not pressed on";
}

TEST_F(UiTest, UnresponsiveButtonSwallowsThePressAndDoesNothing) {
    auto* canvas = MakeCanvas();
    auto* go = MakeRect("Buy", canvas, {100, 100}, {200, 100});
    auto* button = go->AddComponent<Button>();
    auto* ground = Make("Ground");
    auto* behind = ground->AddComponent<UiProbe>();
    GroundRaycaster colliders(ground);
    // The router is handed the address of a local object, so it must be removed before the test
    // returns. The checks in between are EXPECTs, which carry on after a failure and still reach
    // the removal.
    engine::PointerRouter::Get()->AddRaycaster(&colliders);
    Frames(1);

    // One lock at a time: the first pass turns off the button and leaves the group open, the
    // second does the reverse.
    for (bool locked : {false, true}) {
        SCOPED_TRACE(locked ? "locked by a canvas group" : "interactable = false");
        button->interactable = locked;
        go->AddComponent<engine::ui::CanvasGroup>()->interactable = !locked;
        Tap({150, 150});
        EXPECT_EQ(button->clickCount(), 0);
        EXPECT_EQ(behind->downs, 0) << "the press must not fall through to what is behind";
        // Removed, with a frame to take effect, so the next pass and the final tap do not meet an
        // old group.
        engine::Destroy(go->GetComponent<engine::ui::CanvasGroup>());
        Frames(1);
    }
    button->interactable = true;
    Tap({150, 150});
    EXPECT_EQ(button->clickCount(), 1);
    engine::PointerRouter::Get()->RemoveRaycaster(&colliders);
}

TEST_F(UiTest, TopmostOfTwoOverlappingWidgetsWins) {
    struct Case {
        const char* what;
        // secondOrder is used only when the two widgets have separate canvases.
        int firstOrder, secondOrder;
        bool sameCanvas;
        const char* winner;
    };
    const Case cases[] = {
        {"later sibling draws on top", 0, 0, true, "Second"},
        {"higher sorting order wins though listed first", 5, 0, false, "First"},
        {"higher sorting order wins when listed second", 0, 5, false, "Second"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto* c1 = MakeCanvas("C1", c.firstOrder);
        auto* c2 = c.sameCanvas ? c1 : MakeCanvas("C2", c.secondOrder);
        auto* first = MakeRect("First", c1, {100, 100}, {300, 300});
        auto* second = MakeRect("Second", c2, {200, 200}, {300, 300});
        auto* p1 = first->AddComponent<UiProbe>();
        auto* p2 = second->AddComponent<UiProbe>();
        Frames(1);
        Tap({250, 250});  // inside both
        UiProbe* win = std::string(c.winner) == "First" ? p1 : p2;
        UiProbe* lose = win == p1 ? p2 : p1;
        EXPECT_EQ(win->clicks, 1);
        EXPECT_EQ(lose->downs, 0);
        // A graphic that is not a raycast target lets the press through to the one below.
        win->GetComponent<engine::ui::Image>()->raycastTarget = false;
        Tap({250, 250});
        EXPECT_EQ(lose->clicks, 1);
        // The next case puts its widgets in the same place, so these must be gone first. When both
        // share a canvas, c2 is c1 and must not be destroyed twice.
        engine::Destroy(c1);
        if (c2 != c1) engine::Destroy(c2);
        Frames(1);
    }
}

TEST_F(UiTest, DragDeliversPointerDeltas) {
    auto* canvas = MakeCanvas();
    auto* wheel = MakeRect("Wheel", canvas, {100, 100}, {300, 300});
    auto* probe = wheel->AddComponent<UiProbe>();
    Frames(1);
    engine::Input::InjectPointerDown(0, {200, 200});
    Frames(1);
    // Each delta is measured from the previous point, not from the press: the last is (200 - 260,
    // 240 - 210) = (-60, 30). The path stays inside the widget, so only the dragging can rule out
    // a click.
    const glm::vec2 path[] = {{230, 200}, {260, 210}, {200, 240}};
    for (glm::vec2 p : path) {
        engine::Input::InjectPointerMove(0, p);
        Frames(1);
    }
    engine::Input::InjectPointerUp(0);
    Frames(1);
    ASSERT_EQ(probe->dragDeltas.size(), 3u);
    EXPECT_EQ(probe->dragDeltas[0], glm::vec2(30, 0));
    EXPECT_EQ(probe->dragDeltas[1], glm::vec2(30, 10));
    EXPECT_EQ(probe->dragDeltas[2], glm::vec2(-60, 30));
    EXPECT_EQ(probe->clicks, 0) << "a drag is not a click";
}

TEST_F(UiTest, PressFallsThroughToAColliderWhenNoWidgetIsHit) {
    auto* canvas = MakeCanvas();
    auto* panel = MakeRect("Panel", canvas, {0, 0}, {400, 400});
    auto* onPanel = panel->AddComponent<UiProbe>();
    // Covers x 1000 to 1400, so the tap at 1200 would land on it if it were active.
    MakeRect("Hidden", canvas, {1000, 0}, {400, 400})->SetActive(false);
    auto* ground = Make("Ground");
    auto* onGround = ground->AddComponent<UiProbe>();
    GroundRaycaster colliders(ground);
    engine::PointerRouter::Get()->AddRaycaster(&colliders);
    Frames(1);

    Tap({1200, 200});  // only an inactive widget there
    EXPECT_EQ(onGround->downs, 1);
    EXPECT_EQ(onGround->clicks, 1);
    Tap({200, 200});
    EXPECT_EQ(onPanel->downs, 1);
    EXPECT_EQ(onGround->downs, 1) << "the widget took the press";
    // Asks about widgets alone: the ground took a press at this point, yet the answer here is
    // null.
    EXPECT_EQ(engine::ui::EventSystem::current()->Raycast({1200, 200}), nullptr);
    engine::PointerRouter::Get()->RemoveRaycaster(&colliders);
}
