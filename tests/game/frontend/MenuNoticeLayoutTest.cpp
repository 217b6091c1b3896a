// The "Not enough coins" and "Locked" notices in the real menu, on the window shapes a desktop
// player picks: each shows on screen and hides no part of the button that was just pressed.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/game/frontend/MenuScriptSupport.h"

namespace {

struct Box {
    float x = 0, y = 0, w = 0, h = 0;
};

// The value of `get ui.rect("PATH")` in a run's output.
Box RectOf(const std::string& out, const std::string& path) {
    const std::string key = "ui.rect(\"" + path + "\") = (";
    const size_t at = out.find(key);
    Box b;
    if (at == std::string::npos ||
        std::sscanf(out.c_str() + at + key.size(), "%f, %f, %f, %f", &b.x, &b.y, &b.w, &b.h) != 4)
        ADD_FAILURE() << "no rectangle of " << path << " in:\n" << out;
    return b;
}

// The value of `get EXPR` for an int read-out.
int IntOf(const std::string& out, const std::string& expr) {
    const std::string key = expr + " = ";
    const size_t at = out.find(key);
    int v = 0;
    if (at == std::string::npos || std::sscanf(out.c_str() + at + key.size(), "%d", &v) != 1)
        ADD_FAILURE() << "no " << expr << " in:\n" << out;
    return v;
}

bool Overlap(const Box& a, const Box& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

const char* kBox = "Canvas/Notice/Box";
const char* kList = "Canvas/LevelSelectionGeneric/Scroll/Viewport/Content/";

}  // namespace

TEST(MenuNoticeLayout, TheNoticeLeavesThePressedButtonInSightOnEveryWindowShape) {
    struct Row {
        const char* size;
        const char* what;
        std::string pressed;                  // the control the player presses
        std::string steps;                    // from the main menu to just before the press
        float after = 0.4f;                   // seconds from the press to the look
        std::vector<std::string> clear = {};  // other buttons the notice must leave in sight
    };
    const std::string garage =
        "pref set \"Coins\" 0\ntap \"Canvas/MenuPanel/GarageBtn\"\n"
        "advance 2\ntap \"Canvas/GaragePanel/RightBtn\"\nadvance 1\n";
    const std::string list =
        "call MainMenuUpdated.Play\nadvance 1\ncall MainMenuUpdated.SelectMode \"Basic Parking\"\n"
        "advance 1\n";
    const std::string buy = "Canvas/GaragePanel/BuyBtn";
    const std::string top = std::string(kList) + "Level3/Lock";      // first row
    const std::string bottom = std::string(kList) + "Level14/Lock";  // second row
    const Row rows[] = {
        {"1280x720",
         "buying without coins",
         buy,
         garage,
         0.4f,
         {"Canvas/GaragePanel/LeftBtn", "Canvas/GaragePanel/RightBtn",
          "Canvas/GaragePanel/FreeCashBtn"}},
        {"640x480", "buying without coins", buy, garage},
        {"1920x1080", "buying without coins", buy, garage},
        {"1280x720", "a locked level in the first row", top, list},
        {"1280x720", "a locked level in the second row", bottom, list},
        {"640x480", "a locked level in the first row", top, list},
        {"640x480", "a locked level in the second row", bottom, list},
        // Said after the button's 2 s "Ad loading" overlay, still beside the button.
        {"1280x720",
         "free cash without a video",
         "Canvas/MenuPanel/FreeCashBtn",
         "",
         2.4f,
         {"Canvas/MenuPanel/DailyRewardsBtn", "Canvas/MenuPanel/MoreGamesBtn"}},
        {"640x480",
         "the garage's free cash without a video",
         "Canvas/GaragePanel/FreeCashBtn",
         "tap \"Canvas/MenuPanel/GarageBtn\"\nadvance 2\n",
         2.4f,
         {"Canvas/GaragePanel/SelectBtn", "Canvas/GaragePanel/RightBtn"}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.size) + ", " + r.what);
        // Looked at once the punch that brings the notice in is over, while it still shows.
        std::string script = std::string(kToMainMenu) + r.steps + "tap \"" + r.pressed +
                             "\"\nadvance " + std::to_string(r.after) + "\nexpect \"" + kBox +
                             "\".activeInHierarchy == true\nget ui.rect(\"" + kBox +
                             "\")\nget ui.rect(\"" + r.pressed +
                             "\")\nget screen.width\nget screen.height\n";
        for (const std::string& other : r.clear) script += "get ui.rect(\"" + other + "\")\n";
        MenuRun run = RunMenuScript(script, std::string("--size ") + r.size);
        ASSERT_EQ(run.status, 0) << run.out;
        const Box box = RectOf(run.out, kBox), pressed = RectOf(run.out, r.pressed);
        EXPECT_FALSE(Overlap(box, pressed)) << run.out;
        const int w = IntOf(run.out, "screen.width"), h = IntOf(run.out, "screen.height");
        EXPECT_GE(box.y, 0.0f) << run.out;
        EXPECT_LE(box.y + box.h, static_cast<float>(h)) << run.out;
        EXPECT_GE(box.x, 0.0f) << run.out;
        EXPECT_LE(box.x + box.w, static_cast<float>(w)) << run.out;
        // Beside it, not merely somewhere else: the gap between them is a sliver of the screen.
        const float gap = std::max(box.y - (pressed.y + pressed.h), pressed.y - (box.y + box.h));
        EXPECT_LE(gap, 0.05f * static_cast<float>(h)) << "the notice is far from the button\n"
                                                      << run.out;
        for (const std::string& other : r.clear)
            EXPECT_FALSE(Overlap(box, RectOf(run.out, other))) << "the notice covers " << other;
    }
}
