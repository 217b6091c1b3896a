#include <gtest/gtest.h>

#include "sdk/ads/AdNetwork.h"
#include "sdk/ads/InterstitialAd.h"
#include "sdk/ads/RewardedAd.h"
#include "tests/backend/BackendFixture.h"

namespace {

constexpr int kW = 320, kH = 180;

class HouseAdRestTest : public OffscreenTest<kW, kH> {
protected:
    // Draws the frame as the window does: only when the picture would differ from the last.
    bool Redrawn() {
        view_->PrepareScreen();
        return view_->view().RenderIfChanged({kW, kH}, 0.0);
    }
    int RedrawsOver(int frames) {
        int n = 0;
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            n += Redrawn() ? 1 : 0;
        }
        return n;
    }
};

// An ad left open once it can be closed must draw the same picture every frame, or a paused
// level behind it keeps the window redrawing (and a core busy) for as long as nobody closes it.
TEST_F(HouseAdRestTest, AnAdThatCanBeClosedDrawsTheSamePictureUntilTouched) {
    struct Row {
        const char* kind;
        bool rewarded;
        double playSeconds;  // until the close control shows
    };
    for (const Row& row : {Row{"interstitial", false, 3.0}, Row{"interstitial, 1 s", false, 1.0},
                           Row{"rewarded", true, 5.0}}) {
        SCOPED_TRACE(row.kind);
        sdk::AdNetwork::Config c;
        c.mode = sdk::AdNetwork::Mode::House;
        c.interstitialCloseSeconds = row.playSeconds;
        c.rewardedSeconds = row.playSeconds;
        sdk::AdNetwork::Use(c);
        auto rewarded = sdk::RewardedAd::Create("unit");
        auto interstitial = sdk::InterstitialAd::Create("unit");
        if (row.rewarded)
            rewarded->LoadAd({});
        else
            interstitial->LoadAd({});
        Seconds(0.6);
        if (row.rewarded)
            rewarded->Show();
        else
            interstitial->Show();
        Frames(1);
        ASSERT_TRUE(sdk::AdNetwork::fullScreenOpen());
        Redrawn();
        EXPECT_GE(RedrawsOver(30), 25) << "while it plays, its car drives across the card";
        // A little past the close control's moment: the car finishes its swing to the middle.
        Seconds(row.playSeconds + 1.2);
        Redrawn();
        EXPECT_EQ(RedrawsOver(120), 0) << "nothing on screen changes while the ad waits";
        EXPECT_TRUE(sdk::AdNetwork::fullScreenOpen());
        engine::Input::InjectKey("escape", true);
        Frames(1);
        engine::Input::InjectKey("escape", false);
        Frames(2);
        EXPECT_FALSE(sdk::AdNetwork::fullScreenOpen());
        EXPECT_TRUE(Redrawn()) << "closing it shows at once";
    }
}

}  // namespace
