/*
 * Checks which button an arrow key selects, starting from a given one, on a single page of ten
 * buttons. The page is built once and shared by every row of the table; each row sets the
 * selection, sends one key through the input layer and reads the selection back. Since the
 * selection is set afresh, no row depends on where the one before it ended.
 */
#include <map>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "tests/ui/UiTestScene.h"

using namespace engine::ui;

// A menu page: a 2-column x 3-row grid of modes above a row of four smaller buttons, the
// second of them locked. Centres (canvas = screen pixels):
//   G00 (800,780)  G01 (1120,780)
//   G10 (800,640)  G11 (1120,640)
//   G20 (800,500)  G21 (1120,500)
//   R0 (700,360)  R1 (880,360, locked)  R2 (1060,360)  R3 (1240,360)
TEST_F(UiTest, ArrowsLandOnTheNearestNeighbourThatWay) {
    auto* canvas = MakeCanvas();
    std::map<std::string, engine::GameObject*> w;
    // MakeRect wants a bottom-left corner, so half the size is taken off the centre: G00 at
    // (800,780), sized 280x100, gets its corner at (660,730).
    auto add = [&](const std::string& name, glm::vec2 centre, glm::vec2 size) {
        w[name] = MakeRect(name, canvas, centre - 0.5f * size, size);
        w[name]->AddComponent<Button>();
    };
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 2; ++col)
            add("G" + std::to_string(row) + std::to_string(col),
                {800.0f + 320.0f * col, 780.0f - 140.0f * row}, {280.0f, 100.0f});
    for (int i = 0; i < 4; ++i)
        add("R" + std::to_string(i), {700.0f + 180.0f * i, 360.0f}, {160.0f, 80.0f});
    // Stays locked for the whole table, so no row may expect R1.
    w["R1"]->GetComponent<Button>()->interactable = false;
    auto* es = EventSystem::current();
    Frames(1);

    struct Case {
        const char* from;
        const char* key;
        const char* expect;
        const char* unlisted;  // set to navigation None for this case only
        const char* what;
    };
    // Expectations follow from the centres. Down from G21 (x 1120), R2 is 60 units off to the side
    // and R3 is 120, so R2 wins. Right from G01 (x 1120), R3 at x 1240 is the only button further
    // right, although it lies 420 units lower.
    const Case cases[] = {
        {"G00", "down", "G10", nullptr, "next row, not the aligned one two rows down"},
        {"G10", "down", "G20", nullptr, "next row again"},
        {"G01", "down", "G11", nullptr, "right column goes down its own column"},
        {"G11", "up", "G01", nullptr, "up in the right column"},
        {"G00", "right", "G01", nullptr, "across the row, not diagonally down"},
        {"G11", "left", "G10", nullptr, "back across the row"},
        {"G20", "down", "R0", nullptr, "the locked button below is passed over for its neighbour"},
        {"G21", "down", "R2", nullptr, "the row button most nearly below"},
        {"R0", "right", "R2", nullptr,
         "past the locked button along the row, not up into the grid"},
        {"R2", "left", "R0", nullptr, "past the locked button back along the row"},
        {"R0", "up", "G20", nullptr, "up from the row into the grid's bottom row"},
        {"R3", "up", "G21", nullptr, "up to the nearest grid button, not the one further on"},
        {"G01", "down", "G21", "G11", "a button left out of navigation is stepped over"},
        {"R0", "right", "R3", "R2", "both a locked and an unlisted button are stepped over"},
        {"G01", "right", "R3", nullptr, "nothing in the cone: the nearest that lies ahead at all"},
        {"G00", "up", "G00", nullptr, "the top edge stops: no wrap-around"},
        {"R3", "down", "R3", nullptr, "the bottom edge stops: no wrap-around"},
        {"R0", "left", "R0", nullptr, "the left edge stops: no wrap-around"},
        {"R3", "right", "R3", nullptr, "the right edge stops: no wrap-around"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " " + c.key + ": " + c.what);
        if (c.unlisted) w[c.unlisted]->GetComponent<Button>()->navigation = Navigation::None;
        es->SetSelectedGameObject(w[c.from]);
        Key(c.key);
        // Stops the test here on a null selection, because the next line reads its name.
        ASSERT_NE(es->currentSelectedGameObject(), nullptr);
        EXPECT_EQ(es->currentSelectedGameObject()->name, c.expect);
        // The widgets are shared, so the button has to rejoin navigation before the next row runs.
        if (c.unlisted) w[c.unlisted]->GetComponent<Button>()->navigation = Navigation::Automatic;
    }
}
