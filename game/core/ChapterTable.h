#pragma once
#include <vector>

namespace game {

// One chapter of the chapter menu flow: its panel, its two keys and the scene at its build
// index. Levels are 1 to 10 in every chapter; the level key holds the chosen one.
struct ChapterInfo {
    const char* statusFlag;  // the `LevelSelectionNew` flag naming the chapter being played
    int modeNum;             // `chapter_selection.modeNum`
    const char* panelName;
    const char* levelKey;
    const char* completedKey;
    int buildIndex;
};

class ChapterTable {
public:
    static constexpr int kLevelsPerChapter = 10;
    static const std::vector<ChapterInfo>& All();
    // By `modeNum` 1 to 5; nullptr outside.
    static const ChapterInfo* ByModeNum(int modeNum);
};

}  // namespace game
