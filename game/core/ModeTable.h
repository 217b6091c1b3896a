#pragma once
#include <string>
#include <vector>

namespace game {

// One mode of the mode menu flow: the exact `modeName` text, the scene that plays it, how many
// levels it has (0: endless), the prefix of its two progress keys, and what a win pays.
struct ModeInfo {
    const char* modeName;
    const char* scene;
    int levelCount;
    const char* prefix;          // "" for the endless runner
    bool paysCoins;              // 100 x (level + 1) coins per completed level
    bool advancesLevelOnWin;     // the puzzle modes move on to the next level themselves
    bool usesDrivingSchoolList;  // the 10-level list; the others share the 20-level one
    const char* completedEvent;  // analytics prefix sent with the 1-based level on a win
};

class ModeTable {
public:
    static const std::vector<ModeInfo>& All();
    // The row of a `modeName`, or nullptr for a text outside the table.
    static const ModeInfo* Find(const std::string& modeName);
    // The scene a mode loads; anything outside the table plays in the driving scene.
    static std::string SceneFor(const std::string& modeName);
    // "" when the mode keeps no progress.
    static std::string PrefixFor(const std::string& modeName);
};

// Scene names of the mode menu flow, exact and case-sensitive.
namespace scenes {
inline constexpr const char* kMenu = "Menu";
inline constexpr const char* kDriving = "Driving School+Pakring";
inline constexpr const char* kDrawline = "Drawline Parking";
inline constexpr const char* kEscape = "Escape Parking";
inline constexpr const char* kZigzag = "Zigzag Parking";
}  // namespace scenes

}  // namespace game
