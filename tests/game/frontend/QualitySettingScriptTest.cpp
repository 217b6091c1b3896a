#include <gtest/gtest.h>

#include <string>

#include "tests/game/frontend/MenuScriptSupport.h"

// The settings panel offers the graphics quality: a press saves the level in "Quality", the
// shadows follow at once, and the chosen button shows it.
TEST(QualitySettingScript, TheSettingsRowSavesAndAppliesTheLevel) {
    MenuRun r = RunMenuScript(std::string(kToMainMenu) + R"S(tap "Canvas/MenuPanel/SettingsBtn"
advance 1
tap "Canvas/SettingsPanel/Window/low"
frames 2
expect pref.text("Quality") == "low"
expect quality.shadows == "Off"
expect "Canvas/SettingsPanel/Window/low".Image.color.g > 0.6
expect "Canvas/SettingsPanel/Window/high".Image.color.g < 0.3
tap "Canvas/SettingsPanel/Window/medium"
frames 2
expect pref.text("Quality") == "medium"
expect quality.shadows == "Hard"
tap "Canvas/SettingsPanel/Window/high"
frames 2
expect pref.text("Quality") == "high"
expect quality.shadows == "Soft"
)S");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("8 passed, 0 failed"), std::string::npos) << r.out;
}
