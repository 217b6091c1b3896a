/*
 * Describes the seven modes in one static table and looks them up by exact name. LevelProgress
 * takes its rules from these rows, so a mode's keys, payout and advance are changed here.
 */
#include "game/core/ModeTable.h"

#include "game/services/AnalyticsEvents.h"

namespace game {

// The three flags in a row are paysCoins, advancesLevelOnWin and usesDrivingSchoolList; swapping
// two still compiles. A level count of 0 goes with an empty prefix.
const std::vector<ModeInfo>& ModeTable::All() {
    // The completed events come from the one event table, spellings and all.
    static const std::vector<ModeInfo> modes{
        {"DS", scenes::kDriving, 10, "DS", true, false, true, events::DSLevelCompleted},
        {"Basic Parking", scenes::kDriving, 20, "BP", true, false, false, events::BPLevelCompleted},
        {"Advanced Parking", scenes::kDriving, 20, "AP", true, false, false,
         events::APLevelCompleted},
        {"One Touch Parking", scenes::kDriving, 20, "OT", true, false, false,
         events::OTLevelCompleted},
        {"Drawline Parking", scenes::kDrawline, 20, "DP", false, true, false,
         events::DPLevelCompleted},
        {"Escape Parking", scenes::kEscape, 20, "EP", false, true, false, events::EPLevelCompleted},
        {"Zigzag Parking", scenes::kZigzag, 0, "", false, false, false, ""},
    };
    return modes;
}

const ModeInfo* ModeTable::Find(const std::string& modeName) {
    // Compares the text, case included, and points into the static table, so the result outlives
    // the call.
    for (const auto& m : All())
        if (modeName == m.modeName) return &m;
    return nullptr;
}

std::string ModeTable::SceneFor(const std::string& modeName) {
    const ModeInfo* m = Find(modeName);
    return m ? m->scene : scenes::kDriving;
}

std::string ModeTable::PrefixFor(const std::string& modeName) {
    const ModeInfo* m = Find(modeName);
    // An unknown mode and the endless one both give an empty prefix, so callers can't tell them
    // apart here.
    return m ? m->prefix : "";
}

}  // namespace game
