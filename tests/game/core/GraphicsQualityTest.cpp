/*
 * Checks how a quality level turns into shadow settings and how the first level is picked, saved
 * and kept. QualitySettings holds the values in force, while PlayerPrefs holds the saved choice.
 * SettleAndApply links the two: it picks a level if none was settled, then applies the saved one.
 */
#include <gtest/gtest.h>

#include "engine/graphics/QualitySettings.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/core/GraphicsQuality.h"
#include "tests/support/EngineTest.h"

using engine::PlayerPrefs;
using engine::QualitySettings;
using engine::ShadowQuality;

class GraphicsQualityTest : public EngineTest {
protected:
    // These settings are static and outlive the test, so they are put back for whichever test runs
    // next.
    ~GraphicsQualityTest() override {
        QualitySettings::SetSoftwareRasteriser(false);
        QualitySettings::Reset();
    }
};

TEST_F(GraphicsQualityTest, EachLevelPicksItsShadows) {
    struct Case {
        const char* level;
        ShadowQuality shadows;
        // A negative distance means it is not checked, as with shadows off.
        float distance;
    } cases[] = {{"low", ShadowQuality::Off, -1.0f},
                 {"medium", ShadowQuality::Hard, 10.0f},
                 {"high", ShadowQuality::Soft, 15.0f},
                 {"", ShadowQuality::Soft, 15.0f},         // an unexpected text is the last branch
                 {"Medium", ShadowQuality::Soft, 15.0f}};  // texts match exactly
    for (const Case& c : cases) {
        // Without this, values left by the row before could pass for this row's.
        QualitySettings::Reset();
        QualitySettings::ApplyLevel(c.level);
        EXPECT_EQ(QualitySettings::shadows(), c.shadows) << c.level;
        if (c.distance > 0.0f) {
            EXPECT_EQ(QualitySettings::shadowDistance(), c.distance) << c.level;
        }
    }
}

TEST_F(GraphicsQualityTest, TheMachinesLevelIsChosenOnceAndThePlayersChoiceStays) {
    QualitySettings::SetSoftwareRasteriser(true);
    game::GraphicsQuality::SettleAndApply();
    EXPECT_EQ(PlayerPrefs::GetString("Quality"), "medium");
    EXPECT_EQ(PlayerPrefs::GetInt("GraphicsSettled"), 1);
    EXPECT_EQ(QualitySettings::shadows(), ShadowQuality::Hard);

    game::GraphicsQuality::Set("low");
    QualitySettings::Reset();  // a new start of the game
    // The rasteriser flag is still set, so choosing again would give "medium" here.
    game::GraphicsQuality::SettleAndApply();
    EXPECT_EQ(PlayerPrefs::GetString("Quality"), "low") << "settled once, never again";
    EXPECT_EQ(QualitySettings::shadows(), ShadowQuality::Off);

    game::GraphicsQuality::Set("ultra");
    EXPECT_EQ(PlayerPrefs::GetString("Quality"), "high");

    // This also removes GraphicsSettled, so the machine's level is chosen afresh.
    PlayerPrefs::DeleteAll();
    QualitySettings::SetSoftwareRasteriser(false);
    game::GraphicsQuality::SettleAndApply();
    EXPECT_EQ(PlayerPrefs::GetString("Quality"), "high") << "a GPU starts on high";
}
