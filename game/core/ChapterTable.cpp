/*
 * Serves five fixed chapter rows from one table, built on first use and shared by callers, and
 * finds a row by its modeNum.
 */
#include "game/core/ChapterTable.h"

namespace game {

const std::vector<ChapterInfo>& ChapterTable::All() {
    static const std::vector<ChapterInfo> chapters{
        {"basicMode1Status", 1, "Basic Parking Chap 1", "BasicMode1Level",
         "BasicMode1CompletedLevel", 1},
        {"basicMode2Status", 2, "Basic Parking Chap 2", "BasicMode2Level",
         "BasicMode2CompletedLevel", 2},
        {"basicMode3Status", 3, "Basic Parking Chap 3", "BasicMode3Level",
         "BasicMode3CompletedLevel", 3},
        {"oneTouchModeStatus", 4, "One Touch", "OneTouchModeLevel", "OneTouchCompletedLevel", 4},
        {"drivingModeStatus", 5, "Driving School", "DrivingModeLevel", "DrivingCompletedLevel", 5},
    };
    return chapters;
}

const ChapterInfo* ChapterTable::ByModeNum(int modeNum) {
    // All returns a reference to a static table, so the returned pointer stays valid after the
    // call; copying the vector here would leave it dangling.
    for (const auto& c : All())
        if (c.modeNum == modeNum) return &c;
    return nullptr;
}

}  // namespace game
