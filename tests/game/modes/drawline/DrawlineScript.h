#pragma once
#include <cstdio>
#include <initializer_list>
#include <string>
#include <utility>

#include "tests/support/ScriptRun.h"

// A script that starts in the Drawline scene on level `level` (0-based) from a fresh save, the
// way the menu hands it over.
inline std::string DrawlineStart(int level) {
    return "set MainMenuUpdated::modeName \"Drawline Parking\"\nset MainMenuUpdated::LevelNum " +
           std::to_string(level) + "\nscene \"Drawline Parking\"\nframes 2\n";
}

inline ScriptRun RunDrawline(const std::string& script, const std::string& args = "") {
    return RunConsoleScript(script, args, true);
}

#define EXPECT_DRAWLINE_PASSES(run)                                       \
    do {                                                                  \
        const ScriptRun& r_ = (run);                                      \
        EXPECT_EQ(r_.status, 0) << r_.out;                                \
        EXPECT_NE(r_.out.find(" 0 failed"), std::string::npos) << r_.out; \
    } while (0)

// The canvas point (portrait, origin top left) over a ground point of the Drawline lot: the
// top-down camera shows 32 m over the 1920 canvas units, centred on the origin.
inline std::string At(float x, float z) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.1f %.1f", 540.0f + 60.0f * x, 960.0f - 60.0f * z);
    return buf;
}

// A pointer gesture, one change per frame as a hand makes it: press at the first point, move
// through the rest, release unless `hold`.
inline std::string Stroke(std::initializer_list<std::pair<float, float>> pts, bool hold = false) {
    std::string s;
    bool first = true;
    for (auto [x, z] : pts) {
        s += (first ? "press " : "move ") + At(x, z) + "\nframes 1\n";
        first = false;
    }
    if (!hold) s += "release\nframes 1\n";
    return s;
}
