#include "game/core/ModeTable.h"

namespace game {

const std::vector<ModeInfo>& ModeTable::All() {
    // The completed-event spellings are the ones the analytics dashboards already key on.
    static const std::vector<ModeInfo> modes{
        {"DS", scenes::kDriving, 10, "DS", true, false, true,
         "Driving School Mode Level Completed :  "},
        {"Basic Parking", scenes::kDriving, 20, "BP", true, false, false,
         "Basic Parking Mode Level Completed :  "},
        {"Advanced Parking", scenes::kDriving, 20, "AP", true, false, false,
         "Advabced Parking Mode Level Completed :  "},
        {"One Touch Parking", scenes::kDriving, 20, "OT", true, false, false,
         "One Touch Parking Mode Level Completed :  "},
        {"Drawline Parking", scenes::kDrawline, 20, "DP", false, true, false,
         "Drawline Parking Mode Level Completed :  "},
        {"Escape Parking", scenes::kEscape, 20, "EP", false, true, false,
         "Escape Parking Mode Level Completed :  "},
        {"Zigzag Parking", scenes::kZigzag, 0, "", false, false, false, ""},
    };
    return modes;
}

const ModeInfo* ModeTable::Find(const std::string& modeName) {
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
    return m ? m->prefix : "";
}

}  // namespace game
