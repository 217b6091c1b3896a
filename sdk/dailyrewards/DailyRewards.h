#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class Text;
class Button;
}  // namespace engine::ui

namespace sdk {

// The daily-rewards package: a panel of daily prizes (the first child of its object) with one
// claim per calendar day. Claiming sends "Reward Claimed  " followed by the prize index and
// hands the prize to the payout the game sets (its coin balance).
class DailyRewards : public engine::Behaviour {
public:
    std::vector<int> prizes{50, 100, 150, 200, 250, 300, 500};
    // One marker per prize, shown once that prize has been claimed in the current round.
    std::vector<engine::Ref<engine::GameObject>> claimedMarks;
    // One highlight per prize, shown on the prize that can be claimed next.
    std::vector<engine::Ref<engine::GameObject>> todayMarks;
    engine::Ref<engine::ui::Button> claimButton;
    engine::Ref<engine::ui::Text> statusText;
    // Once today's prize is taken the claim button's text (its first one) reads spentCaption
    // and its picture turns spentColor, so it no longer looks like something to press; the
    // caption and colour it was designed with come back when the next prize is ready.
    std::string spentCaption = "CLAIMED";
    engine::Color spentColor{0.42f, 0.46f, 0.52f, 1.0f};
    // Set by the game when the player arrives at a menu; opens the panel when a prize waits.
    bool showReward = false;
    bool openWhenReady = true;
    // Day number to use instead of the clock (tests); -1 uses the local calendar day.
    int dayOverride = -1;

    void Open();
    void Close();
    // Claims today's prize: the event, the payout, the next day's prize.
    void Claim();
    // Where a claimed prize goes (the game's coin balance); called with the amount.
    static void SetPayout(std::function<void(int)> pay) { Payout() = std::move(pay); }
    bool CanClaim() const;
    int nextPrize() const;
    int today() const;

    void Start() override;
    void Update() override;

    static constexpr const char* kNextKey = "DailyRewardsNext";
    static constexpr const char* kLastDayKey = "DailyRewardsLastDay";
    // The day the panel last opened by itself: once a day is enough for a player who closed it.
    static constexpr const char* kShownDayKey = "DailyRewardsShownDay";
    static constexpr const char* kClaimEvent = "Reward Claimed  ";

private:
    static std::function<void(int)>& Payout() {
        static std::function<void(int)> pay;
        return pay;
    }
    void Refresh();
    engine::GameObject* panel() const;
    // The claim button's own caption and colour, kept from the first look at each.
    std::string readyCaption_;
    engine::Color readyColor_;
    bool readyCaptionKept_ = false, readyColorKept_ = false;
};

}  // namespace sdk
