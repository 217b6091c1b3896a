/*
 * Prepares the driving scene in two passes. Awake claims the shared instance and picks the
 * player's car; Start then uses that car, choosing the mode's lists and handing them to Apply,
 * which switches on the layout, places the car and reports the launch. The later entry points
 * serve buttons and rewards: leaving for another scene after a short delay, asking for a rewarded
 * video and paying the doubled coins. MenuSession carries the mode, level and vehicle in from the
 * menu.
 */
#include "game/gameplay/LevelManagerUpdated.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"
#include "game/core/LevelProgress.h"
#include "game/core/MenuSession.h"
#include "game/core/PrefKeys.h"
#include "game/gameplay/ParkingModes.h"
#include "game/gameplay/UiManager.h"
#include "game/services/AdmobAdsManager.h"
#include "game/services/AnalyticsEvents.h"
#include "game/services/AnalyticsHandler.h"
#include "vehicle/CarController.h"
#include "vehicle/ChaseCamera.h"

namespace game {

using engine::GameObject;

void LevelManagerUpdated::Awake() {
    if (!instance)
        instance = this;
    else if (instance.get() != this)
        engine::Destroy(gameObject());

    // These three modes take no car from Cars, so playerCar is left untouched and the chase camera
    // gets no target here.
    const std::string& mode = MenuSession::modeName;
    if (mode == modes::kEscape || mode == modes::kDrawline || mode == modes::kZigzag) return;
    int v = MenuSession::currentVehicle;
    if (v < 0 || v >= static_cast<int>(Cars.size()) || !Cars[v]) {
        // A damaged or hand-edited save must not take the scene down.
        engine::Log::Warn("LEVEL", "vehicle " + std::to_string(v) + " is not in this scene's " +
                                       std::to_string(Cars.size()) + " cars; driving vehicle 0");
        v = 0;
    }
    // Vehicle 0 can be absent as well, when the list is empty or its first entry unset; then no
    // car is chosen and Apply skips the placing.
    if (v >= static_cast<int>(Cars.size()) || !Cars[v]) return;
    Cars[v]->gameObject()->SetActive(true);
    playerCar = Cars[v];
    if (auto* chase = GameObject::FindObjectOfType<vehicle::ChaseCamera>(true))
        chase->SetTarget(playerCar->gameObject());
}

// Shared by the modes: positions and halves may be null and env may be empty for a mode that has
// none. Missing entries are skipped one by one, so an incomplete scene still gets whatever it does
// have.
void LevelManagerUpdated::Apply(const engine::Ref<GameObject>& env,
                                std::vector<engine::Ref<GameObject>>& levels,
                                std::vector<engine::Ref<engine::Transform>>* positions,
                                std::vector<engine::Ref<GameObject>>* halves, bool hideArrow,
                                const char* launched, const char* levelLaunched) {
    int n = MenuSession::LevelNum;
    if (n < 0 || n >= static_cast<int>(levels.size())) {
        engine::Log::Warn("LEVEL", "level " + std::to_string(n) + " is not among the mode's " +
                                       std::to_string(levels.size()) + " levels; playing level 0");
        n = 0;
        MenuSession::LevelNum = 0;  // so the win is booked on the level that was played
    }
    // Stored after the range check, so level() reports the level that is really played.
    level_ = n;
    if (auto* e = env.get()) e->SetActive(true);
    // Tested again because an empty list fails even for the fallback level 0.
    if (n < static_cast<int>(levels.size()))
        if (auto* l = levels[n].get()) l->SetActive(true);
    // Level 9 still turns on the first half, level 10 the second.
    if (halves && halves->size() >= 2)
        if (auto* h = (*halves)[n <= 9 ? 0 : 1].get()) h->SetActive(true);
    // The position list is checked separately, as it may be shorter than the level list; a level
    // without a start pose leaves the car where the scene put it.
    if (positions && n < static_cast<int>(positions->size()))
        if (auto* start = (*positions)[n].get())
            if (auto* car = playerCar.get()) {
                // A car with a controller is placed through its Reset, so the controller takes
                // part in the jump; a bare transform is simply moved.
                if (auto* cc = car->gameObject()->GetComponent<vehicle::CarController>())
                    cc->Reset(start->position(), start->rotation());
                else
                    car->SetPositionAndRotation(start->position(), start->rotation());
            }
    // The arrow is remembered even when it is hidden, so dirArrow can be used to bring it back.
    if (GameObject* arrow = GameObject::FindWithTag("dirArrow")) {
        dirArrow = arrow;
        if (hideArrow) arrow->SetActive(false);
    }
    AnalyticsHandler::Send(launched);
    AnalyticsHandler::SendLevel(levelLaunched, n);
}

// Must run after Awake, since Apply places the car chosen there. A mode name that matches none of
// the tests plays from the BP lists.
void LevelManagerUpdated::Start() {
    const std::string& mode = MenuSession::modeName;
    if (mode == modes::kDrivingSchool)
        Apply(DsEnvironment, levelsDS, &positionsDS, nullptr, false, events::DSLaunched,
              events::DSLevelLaunched);
    else if (mode == modes::kOneTouch) {
        Apply(OTEnvironment, levelsOT, &positionsOT, &OTAreas, true, events::OTLaunched,
              events::OTLevelLaunched);
        // Reads level_, not LevelNum, and so has to follow Apply, which sets it. The index counts
        // from zero: this is the second level.
        if (level_ == 1)
            if (auto* ui = UiManager::instance.get()) ui->PlayGearPointer();
    } else if (mode == modes::kEscape)
        Apply({}, levelsEP, nullptr, nullptr, false, events::EPLaunched, events::EPLevelLaunched);
    else if (mode == modes::kAdvanced)
        Apply(ApEnvironment, levelsAP, &positionsAP, &Areas, true, events::APLaunched,
              events::APLevelLaunched);
    else
        Apply(BpEnvironment, levelsBP, &positionsBP, nullptr, true, events::BPLaunched,
              events::BPLevelLaunched);
    if (auto* ads = AdmobAdsManager::Instance.get()) ads->HideRect();
}

void LevelManagerUpdated::LoadLevel(const std::string& levelName) {
    // The escape-only extras (replay event, interstitial every other reload) belong to that
    // mode's own scene; here the button just leaves.
    if (MenuSession::modeName == modes::kEscape) {
        // Static, so the count outlives the scene that is about to be left.
        ++counter;
        if (auto* ads = AdmobAdsManager::Instance.get()) ads->HideRect();
    }
    StartRoutine(LoadSceneRoutine(levelName));
}

// Takes the name by value: the routine sleeps for 1.5 seconds, and a reference to the caller's
// string could be dangling by then.
engine::Routine LevelManagerUpdated::LoadSceneRoutine(std::string sceneName) {
    co_await engine::WaitForSeconds{1.5};
    engine::SceneManager::LoadSceneAsync(sceneName);
}

void LevelManagerUpdated::loadScene(const std::string& sceneName) {
    StartRoutine(LoadSceneRoutine(sceneName));
}

void LevelManagerUpdated::ShowRewardedVideo() {
    auto* ads = AdmobAdsManager::Instance.get();
    // The request comes first because the test below asks whether it put a video on screen.
    if (ads) ads->showRewardedAd();
    // Without a video to show (offline, none loaded, ads off) the service only asks for one;
    // say so, or the button looks dead.
    if (!ads || !ads->rewardedOnScreen())
        if (auto* ui = UiManager::instance.get()) ui->AdNotAvail();
}

void LevelManagerUpdated::DoubleTheCoins() {
    if (coinsDoubled) return;
    // Raised before paying, so a reward that is reported twice adds coins once.
    coinsDoubled = true;
    // Levels count from zero and pay more as they rise: LevelNum 4 gives 5 times kCoinsPerLevel.
    // Just this second share is added here, while the label shows both, 10 times.
    int pay = LevelProgress::kCoinsPerLevel * (MenuSession::LevelNum + 1);
    engine::PlayerPrefs::AddInt(PrefKeys::Coins, pay);
    if (auto* ui = UiManager::instance.get()) {
        if (auto* btn = ui->doubleCoinsBtn.get()) btn->SetActive(false);
        // The panel still said what the win alone paid: show the doubled total, so the player
        // sees the ad was worth it.
        if (auto* t = ui->rewardText.get())
            t->text = "+" + std::to_string(2 * pay) + " coins (doubled)";
    }
}

ENGINE_REFLECT(LevelManagerUpdated, engine::Behaviour) {
    using L = LevelManagerUpdated;
    r.field("DsEnvironment", &L::DsEnvironment)
        .field("ApEnvironment", &L::ApEnvironment)
        .field("BpEnvironment", &L::BpEnvironment)
        .field("OTEnvironment", &L::OTEnvironment)
        .field("levelsDS", &L::levelsDS)
        .field("levelsAP", &L::levelsAP)
        .field("levelsBP", &L::levelsBP)
        .field("levelsOT", &L::levelsOT)
        .field("levelsEP", &L::levelsEP)
        .field("positionsDS", &L::positionsDS)
        .field("positionsAP", &L::positionsAP)
        .field("positionsBP", &L::positionsBP)
        .field("positionsOT", &L::positionsOT)
        .field("Areas", &L::Areas)
        .field("OTAreas", &L::OTAreas)
        .field("carEscapeAdManager", &L::carEscapeAdManager)
        .field("Cars", &L::Cars)
        .field("playerCar", &L::playerCar)
        .field("dirArrow", &L::dirArrow)
        .field("coinsDoubled", &L::coinsDoubled);
    r.staticField("instance", &L::instance).staticField("counter", &L::counter);
    r.op("LoadLevel", &L::LoadLevel)
        .op("loadScene", &L::loadScene)
        .op("ShowRewardedVideo", &L::ShowRewardedVideo)
        .op("DoubleTheCoins", &L::DoubleTheCoins);
}

}  // namespace game
