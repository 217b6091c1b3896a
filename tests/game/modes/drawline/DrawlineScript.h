#pragma once
#include <string>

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
