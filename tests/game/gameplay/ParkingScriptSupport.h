/*
 * Builds the console-script text that the parking tests join into one script, and checks the
 * outcome of running it. A Mode supplies the names that differ between modes, and levels are
 * zero-based throughout.
 */
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "game/core/ModeTable.h"
#include "tests/support/ScriptRun.h"

// Scripts that start in the driving scene with a mode and level chosen, on a fresh save.
namespace parking_test {

struct Mode {
    const char* name;    // modeName
    const char* group;   // the level holders: Levels/<group>/LNN
    const char* prefix;  // progress keys
};
inline const Mode kBasic{"Basic Parking", "BP", "BP"};
inline const Mode kAdvanced{"Advanced Parking", "AP", "AP"};
inline const Mode kOneTouch{"One Touch Parking", "OT", "OT"};

inline std::string Holder(const Mode& m, int level) {
    char buf[64];
    // The quotes are part of the result: level 3 of kBasic gives "Levels/BP/L03".
    std::snprintf(buf, sizeof buf, "\"Levels/%s/L%02d\"", m.group, level);
    return buf;
}

inline std::string Start(const Mode& m, int level, const std::string& prefs = "") {
    // Mode and level are set before the scene line, so the scene loads with them already chosen.
    return prefs + "set MainMenuUpdated::modeName \"" + m.name +
           "\"\nset MainMenuUpdated::LevelNum " + std::to_string(level) +
           "\nscene \"Driving School+Pakring\"\n";
}

inline std::string CompletedEvent(const Mode& m, int level) {
    // Events count from one, so level 0 ends in 1.
    return std::string(game::ModeTable::Find(m.name)->completedEvent) + std::to_string(level + 1);
}

inline std::string Key(const Mode& m, const char* what) { return std::string(m.prefix) + what; }

inline void ExpectPasses(const ScriptRun& r) {
    EXPECT_EQ(r.status, 0) << r.out;
    // The leading space keeps "10 failed" from passing.
    EXPECT_NE(r.out.find(" 0 failed"), std::string::npos) << r.out;
}

}  // namespace parking_test
