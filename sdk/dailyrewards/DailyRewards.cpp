/*
 * Runs a panel of daily prizes whose progress lives in PlayerPrefs: the next prize's index, the
 * day of the last claim and the day the panel last opened by itself. CanClaim and nextPrize derive
 * the state from those keys on each call, and Refresh redraws marks, button and status from it.
 * Claim and Open end in Refresh, so code that changes the keys elsewhere must also cause a redraw.
 * Update handles the game's request to show the panel.
 */
#include "sdk/dailyrewards/DailyRewards.h"

#include <ctime>

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "sdk/analytics/AnalyticsSdk.h"

namespace sdk {

using engine::PlayerPrefs;

// Null when the object has no children; Open and Close then skip the panel.
engine::GameObject* DailyRewards::panel() const {
    auto* t = gameObject()->transform();
    return t->childCount() > 0 ? t->GetChild(0)->gameObject() : nullptr;
}

int DailyRewards::today() const {
    if (dayOverride >= 0) return dayOverride;
    std::time_t now = std::time(nullptr);
    std::tm local{};
    // Fills tm_gmtoff, the seconds east of UTC: with 3600, 23:00 UTC already counts as the next
    // day.
    localtime_r(&now, &local);
    // Days since the epoch by the local calendar, so the prize turns over at local midnight.
    return static_cast<int>((now + local.tm_gmtoff) / 86400);
}

int DailyRewards::nextPrize() const {
    int n = static_cast<int>(prizes.size());
    int next = PlayerPrefs::GetInt(kNextKey, 0);
    // Brings a stored index into range even if the list has shrunk or the value is negative: with
    // 7 prizes, 9 gives 2 and -1 gives 6.
    return n > 0 ? ((next % n) + n) % n : 0;
}

bool DailyRewards::CanClaim() const {
    return !prizes.empty() &&
           (!PlayerPrefs::HasKey(kLastDayKey) || PlayerPrefs::GetInt(kLastDayKey) != today());
}

// The panel is activated before Refresh because the button's caption can only be found while it is
// shown.
void DailyRewards::Open() {
    if (auto* p = panel()) p->SetActive(true);
    Refresh();
}

void DailyRewards::Close() {
    if (auto* p = panel()) p->SetActive(false);
}

void DailyRewards::Claim() {
    if (!CanClaim()) return;
    // Taken before the key moves on, so the event and the payout name the same prize; the first
    // one sends index 0.
    int index = nextPrize();
    AnalyticsSdk::NewDesignEvent(kClaimEvent + std::to_string(index));
    if (Payout() && index < static_cast<int>(prizes.size())) Payout()(prizes[index]);
    // Wraps to a new round: after index 6 of 7 comes 0. Both keys must be written before Refresh,
    // which reads them back.
    PlayerPrefs::SetInt(kNextKey, (index + 1) % static_cast<int>(prizes.size()));
    PlayerPrefs::SetInt(kLastDayKey, today());
    Refresh();
}

void DailyRewards::Start() { Refresh(); }

void DailyRewards::Update() {
    if (!showReward) return;
    // The request is used up even when the panel stays shut, so it does not linger and open the
    // panel later.
    showReward = false;
    if (!openWhenReady || !CanClaim()) return;
    // Limits only this automatic opening; a direct call to Open neither checks nor sets the day.
    if (PlayerPrefs::HasKey(kShownDayKey) && PlayerPrefs::GetInt(kShownDayKey) == today()) return;
    PlayerPrefs::SetInt(kShownDayKey, today());
    Open();
}

void DailyRewards::Refresh() {
    bool can = CanClaim();
    int next = nextPrize();
    // With next at 3, marks 0 to 2 are on. Empty references are skipped.
    for (size_t i = 0; i < claimedMarks.size(); ++i)
        if (auto* m = claimedMarks[i].get())
            m->SetActive(static_cast<int>(i) < next || (!can && static_cast<int>(i) == next - 1));
    for (size_t i = 0; i < todayMarks.size(); ++i)
        if (auto* m = todayMarks[i].get()) m->SetActive(can && static_cast<int>(i) == next);
    if (auto* b = claimButton.get()) {
        b->interactable = can;
        // Each is kept the first time it is seen: the caption is found only once the panel
        // is shown (a hidden label is not searched), the colour from the start.
        if (auto* img = b->GetComponent<engine::ui::Image>()) {
            // Kept before the next line overwrites it; otherwise a later Refresh would take
            // spentColor for the button's own colour.
            if (!readyColorKept_) readyColor_ = img->color, readyColorKept_ = true;
            img->color = can ? readyColor_ : spentColor;
        }
        if (auto* label = b->gameObject()->GetComponentInChildren<engine::ui::Text>()) {
            if (!readyCaptionKept_) readyCaption_ = label->text, readyCaptionKept_ = true;
            label->text = can ? readyCaption_ : spentCaption;
        }
    }
    // Shown counting from 1, so index 0 reads "Day 1".
    if (auto* t = statusText.get())
        t->text = can ? "Day " + std::to_string(next + 1) + " prize is ready"
                      : "Come back tomorrow for the next prize";
}

}  // namespace sdk

using sdk::DailyRewards;
ENGINE_REFLECT(DailyRewards, engine::Behaviour) {
    r.field("prizes", &DailyRewards::prizes)
        .field("claimedMarks", &DailyRewards::claimedMarks)
        .field("todayMarks", &DailyRewards::todayMarks)
        .field("claimButton", &DailyRewards::claimButton)
        .field("statusText", &DailyRewards::statusText)
        .field("spentCaption", &DailyRewards::spentCaption)
        .field("spentColor", &DailyRewards::spentColor)
        .field("showReward", &DailyRewards::showReward)
        .field("openWhenReady", &DailyRewards::openWhenReady)
        .field("dayOverride", &DailyRewards::dayOverride);
    r.op("Open", &DailyRewards::Open)
        .op("Close", &DailyRewards::Close)
        .op("Claim", &DailyRewards::Claim);
}
