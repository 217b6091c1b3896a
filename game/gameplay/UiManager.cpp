/*
 * Runs the driving scene's HUD: Start picks the pedal and steering layout from the saved settings
 * and the current mode, and button handlers then pause, shift gear, switch sound, count damage and
 * change scenes. Anything that has to wait runs as a coroutine started by a handler, so the
 * handler returns before the scene load or advert happens. Mode and level come from MenuSession,
 * sound and control choices from PlayerPrefs, and the car from LevelManagerUpdated. The damage
 * count and the instance are static, so they are not tied to one HUD object.
 */
#include "game/gameplay/UiManager.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "game/core/LevelProgress.h"
#include "game/core/MenuSession.h"
#include "game/core/PrefKeys.h"
#include "game/frontend/UIAnimator.h"
#include "game/gameplay/LevelManagerUpdated.h"
#include "game/gameplay/ParkingModes.h"
#include "game/services/AdmobAdsManager.h"
#include "game/services/AnalyticsEvents.h"
#include "game/services/AnalyticsHandler.h"
#include "game/world/DestinationTrigger.h"
#include "vehicle/CarController.h"
#include "vehicle/CarSettings.h"
#include "vehicle/ChaseCamera.h"
#include "vehicle/ControlSettings.h"
#include "vehicle/KeyMap.h"
#include "vehicle/PedalButton.h"

namespace game {

using engine::GameObject;
using engine::PlayerPrefs;

namespace {
// A null reference is skipped, so callers can pass panels that a scene leaves unassigned.
void Show(const engine::Ref<GameObject>& go, bool on) {
    if (auto* g = go.get()) g->SetActive(on);
}
AdmobAdsManager* Ads() { return AdmobAdsManager::Instance.get(); }
// The lever is a scrollbar somewhere under the gear control; the result is null when the control
// is unset or holds none, and callers test for that.
engine::ui::Scrollbar* GearBar(const engine::Ref<GameObject>& g) {
    return g ? g->GetComponentInChildren<engine::ui::Scrollbar>(true) : nullptr;
}
}  // namespace

void UiManager::PlaySfx(engine::AudioSource* source, const std::string& clip) {
    // The stored value is inverted: 0, which is also the default, means sound on. It is read at
    // each call, so a switch made in Music counts from the next sound.
    if (source && PlayerPrefs::GetInt(PrefKeys::Sound, 0) == 0) source->PlayOneShot(clip);
}

// The first manager to wake keeps the static slot; a later one destroys its whole game object, not
// just this component.
void UiManager::Awake() {
    if (!instance)
        instance = this;
    else if (instance.get() != this)
        engine::Destroy(gameObject());
}

// Looked up afresh through the level manager on each call, so a replaced car is picked up. The
// result is null while the manager or its car is absent.
vehicle::CarController* UiManager::car() const {
    auto* lm = LevelManagerUpdated::instance.get();
    auto* t = lm ? lm->playerCar.get() : nullptr;
    return t ? t->gameObject()->GetComponent<vehicle::CarController>() : nullptr;
}

// Filled by Start, so it is null before that and in a scene with no chase camera.
vehicle::ChaseCamera* UiManager::chase() const { return chase_.get(); }

void UiManager::Start() {
    // The count is static and survives a scene reload. A failed run leaves it at 0, and without
    // this refill the first hit of the next run would fail the level at once.
    damage = 5;
    chase_ = GameObject::FindObjectOfType<vehicle::ChaseCamera>();
    // Counterpart of the StartSpinner call in LoadAfter, which runs as the next scene is
    // requested.
    engine::Device::StopSpinner();
    // Hiding the parent takes the tagged sign and its siblings away together; a sign without a
    // parent is left as it is.
    if (MenuSession::modeName == modes::kDrivingSchool)
        if (GameObject* sign = GameObject::FindWithTag("parkingsign"))
            if (engine::Transform* parent = sign->transform()->parent())
                parent->gameObject()->SetActive(false);
    ApplySteeringScheme();
    // PauseGame and the one-touch brake both act through this body, and no other method here looks
    // it up, so the level manager should have its car by now.
    if (auto* lm = LevelManagerUpdated::instance.get())
        if (auto* t = lm->playerCar.get())
            carRigidbody = t->gameObject()->GetComponent<engine::Rigidbody>();
    if (GameObject* cut = GameObject::FindWithTag("animCam")) {
        // The reference is stored before the object goes dark, because CutAway needs it to switch
        // the camera back on.
        animCam = cut;
        cut->SetActive(false);
    }
    if (auto* m = BgMusic.get()) m->mute = PlayerPrefs::GetInt(PrefKeys::Sound, 0) == 1;
    ShowMusicState();
    if (auto* t = levelText.get()) {
        const std::string& mode = MenuSession::modeName;
        // Levels count from 0 inside and from 1 on screen, so LevelNum 0 reads "Level 1". Each
        // mode that IsBasic accepts is shown under the one basic name.
        t->text = (modes::IsBasic(mode) ? std::string(modes::kBasic) : mode) + "   Level " +
                  std::to_string(MenuSession::LevelNum + 1);
    }
}

void UiManager::ResetCar() {
    if (auto* c = car()) c->ResetInPlace();
}

// The saved "Controls" choice counts only outside One Touch, which forces the steering wheel
// instead. Any stored value other than "Steering" or "Tilt" ends up as buttons.
void UiManager::ApplySteeringScheme() {
    const std::string& mode = MenuSession::modeName;
    bool oneTouch = mode == modes::kOneTouch;
    Show(oneTouchPedal, oneTouch);
    if (!oneTouch) {
        std::string c = PlayerPrefs::GetString(PrefKeys::Controls);
        if (c == "Steering")
            vehicle::ControlSettings::UseSteeringWheel();
        else if (c == "Tilt")
            vehicle::ControlSettings::UseTilt();
        else
            vehicle::ControlSettings::UseButtons();
        return;
    }
    // One touch: one pedal that drives while held and brakes hard when let go, the gear
    // beside it, and the wheel to steer.
    if (auto* g = gasBtn.get()) g->SetEnabled(false);
    // Only the picture is disabled here; the object and its other components stay active.
    if (auto* b = brakeBtn.get()) b->SetEnabled(false);
    // The other hand's pedal pair too, so the hand switch cannot bring pedals back.
    for (auto* p : GameObject::FindObjectsOfType<vehicle::PedalButton>(true))
        if (auto* img = p->GetComponent<engine::ui::Image>()) img->SetEnabled(false);
    if (auto* pos = oneTouchGearPos.get())
        if (auto* g = gear.get()) {
            auto* rt = g->GetComponent<engine::ui::RectTransform>();
            auto* to = pos->gameObject()->GetComponent<engine::ui::RectTransform>();
            if (rt && to) {
                // The anchors must be copied along with the offset, since anchoredPosition is
                // measured from them and the same offset under other anchors would land elsewhere.
                rt->anchorMin = to->anchorMin, rt->anchorMax = to->anchorMax;
                rt->anchoredPosition = to->anchoredPosition;
            }
        }
    vehicle::ControlSettings::UseSteeringWheel();
    // The flag is written before the tutorial starts, so it is not offered again even if the
    // player leaves halfway through it.
    if (PlayerPrefs::GetInt(PrefKeys::OTTut, 0) == 0) {
        PlayerPrefs::SetInt(PrefKeys::OTTut, 1);
        ShowOneTouchTut();
    }
}

void UiManager::Update() {
    // Esc (and the pad's Start, which the window maps to it) pauses and resumes.
    if (engine::Input::GetActionDown(vehicle::KeyMap::kPause)) {
        auto* p = pausePanel.get();
        if (p && p->activeSelf())
            ResumeGame();
        else
            PauseGame();
    }
    // The gear picture follows the control, however it was moved (button, key, pad).
    if (auto* bar = GearBar(gear)) {
        // Driving school has its own gear picture and the other modes share gearBtnBP. A value of
        // exactly 0.5 counts as reverse.
        auto* img = (MenuSession::modeName == modes::kDrivingSchool ? gearBtn : gearBtnBP).get();
        if (img) img->sprite = bar->value > 0.5f ? gearForwardSprite : gearReverseSprite;
    }
}

bool UiManager::ResultShown() const {
    for (const auto* panel : {&failedPanel, &clearedPanel, &greatJobPanel})
        if (GameObject* p = panel->get(); p && p->activeSelf()) return true;
    // From the bay's arrival to its panels the celebration runs with no panel up yet.
    for (auto* bay : GameObject::FindObjectsOfType<DestinationTrigger>())
        if (bay->completed) return true;
    return false;
}

void UiManager::LateUpdate() {
    // The one-touch brake: the pedal let go bleeds the car's speed every frame.
    if (!brakeNow) return;
    // The factor applies once per frame to all three axes: 10 becomes 6, then 3.6, then 2.16. A
    // kinematic body, as during a pause, is left alone.
    if (auto* rb = carRigidbody.get())
        if (!rb->isKinematic()) rb->SetVelocity(rb->velocity() * 0.6f);
}

void UiManager::ChangeGear(GameObject* control) {
    // With a null control the HUD's own gear object is used.
    auto* bar =
        control ? control->GetComponentInChildren<engine::ui::Scrollbar>(true) : GearBar(gear);
    if (!bar) return;
    // Flips to the far end: anything below 0.5 goes to 1 (forward), anything else to 0 (reverse).
    bar->SetValue(bar->value < 0.5f ? 1.0f : 0.0f);
    // Refreshes the gear picture within this call instead of a frame later.
    Update();
    if (auto* c = chase()) c->yawOffset = 0.0f;
    PlaySfx(onePlayShotter.get(), gearClip);
}

// brakeNow is the link to LateUpdate: a press ends the braking and a release begins it, even if
// the object passed in has no PedalButton. It starts out false, so the car is not braked before
// the first release.
void UiManager::OneTouchGasPressed(GameObject* pedal) {
    if (auto* p = pedal ? pedal->GetComponent<vehicle::PedalButton>() : nullptr) p->pressed = true;
    brakeNow = false;
}

void UiManager::OneTouchGasReleased(GameObject* pedal) {
    if (auto* p = pedal ? pedal->GetComponent<vehicle::PedalButton>() : nullptr) p->pressed = false;
    brakeNow = true;
}

void UiManager::Horn() {
    auto* src = onePlayShotter.get();
    // A press is ignored while the source is busy, so horns do not pile up. The gear and fail
    // sounds use the same source.
    if (src && !src->isPlaying()) PlaySfx(src, horn);
}

void UiManager::Music() {
    // Read before the key is overwritten, because the new key and the mute state both derive from
    // it. From a stored 0, wasOff is false, the key becomes 1 and the music is muted;
    // ShowMusicState then reads the new key, so it has to run last.
    bool wasOff = PlayerPrefs::GetInt(PrefKeys::Sound, 0) != 0;
    PlayerPrefs::SetInt(PrefKeys::Sound, wasOff ? 0 : 1);
    if (auto* m = BgMusic.get()) m->mute = !wasOff;
    ShowMusicState();
}

void UiManager::ShowMusicState() {
    if (auto* img = musicIcon.get())
        img->sprite = PlayerPrefs::GetInt(PrefKeys::Sound, 0) == 0 ? "SoundOn" : "SoundOff";
}

void UiManager::ChangeCam() {
    auto* c = chase();
    if (!c) return;
    // Heights are compared with a small tolerance because exact float equality is fragile. The
    // toggle runs between 2.0 and 2.5 in basic modes and 1.5 and 2.0 elsewhere; any height not
    // near the lower one goes to the lower one first, so 1.8 outside basic becomes 1.5 and then
    // 2.0.
    auto near = [](float a, float b) { return std::abs(a - b) < 1e-3f; };
    if (modes::IsBasic(MenuSession::modeName))
        c->tpsHeight = near(c->tpsHeight, 2.0f) ? 2.5f : 2.0f;
    else
        c->tpsHeight = near(c->tpsHeight, 1.5f) ? 2.0f : 1.5f;
}

// Starting from 5, five hits hide bars 5 to 1 and bring the count to 0. The sixth hides bar 0 and
// fails the level in the same call, and the count never drops below 0.
void UiManager::TakeDamage() {
    int d = damage;
    // The range check lets hits still count when fewer bars are assigned than the count expects.
    if (d >= 0 && d < static_cast<int>(damageBars.size())) Show(damageBars[d], false);
    if (d < 1)
        FailedFunc();
    else
        damage = d - 1;
}

void UiManager::FailedFunc() {
    PlaySfx(onePlayShotter.get(), faileSFX);
    Show(failedPanel, true);
    Show(bannerBG, false);
    const std::string& mode = MenuSession::modeName;
    // Modes other than these three leave the event null, and nothing is sent for them. The level
    // number goes out counted from 0.
    const char* ev = mode == modes::kAdvanced   ? events::APLevelFailed
                     : mode == modes::kOneTouch ? events::OTLevelFailed
                     : mode == modes::kBasic    ? events::BPLevelFailed
                                                : nullptr;
    if (ev) AnalyticsHandler::SendLevel(ev, MenuSession::LevelNum);
    if (auto* ads = Ads()) {
        // The banner comes down even when offline; only the larger advert depends on the network.
        ads->HideBanner();
        if (engine::Device::networkReachable()) ads->showRect();
    }
}

void UiManager::ShowBannerIfOnline() {
    if (auto* ads = Ads(); ads && engine::Device::networkReachable()) ads->showBanner();
}

void UiManager::PauseGame() {
    // Not over a result panel nor during the win celebration (when the pause button is still on
    // screen): that stacked the pause panel and an interstitial on the result, and resuming let
    // the car drive on under the panel.
    if (ResultShown()) return;
    Show(pausePanel, true);
    // The pause freezes the car's body and leaves the time scale alone, so the game-time wait in
    // ShowAdRoutine still runs out.
    if (auto* rb = carRigidbody.get()) rb->SetKinematic(true);
    Show(bannerBG, false);
    if (auto* ads = Ads()) {
        ads->HideBanner();
        if (engine::Device::networkReachable()) ads->showRect();
    }
    StartRoutine(ShowAdRoutine());
}

void UiManager::ResumeGame() {
    // Gives the body back to physics; until then the one-touch brake skips it as well.
    if (auto* rb = carRigidbody.get()) rb->SetKinematic(false);
    Show(pausePanel, false);
    Show(bannerBG, false);
    if (auto* ads = Ads()) ads->HideRect();
    ShowBannerIfOnline();
}

// Offline, this ends before the loading notice appears. Otherwise the notice shows for one second
// and is hidden again even when there is no ads manager.
engine::Routine UiManager::ShowAdRoutine() {
    if (!engine::Device::networkReachable()) co_return;
    Show(adLoading, true);
    co_await engine::WaitForSeconds{1.0};
    if (auto* ads = Ads()) ads->ShowInterstitial();
    Show(adLoading, false);
}

// A buildIndex of 0 or more wins over the name, so callers loading by name pass -1. The name is
// taken by value because the coroutine outlives the caller's temporary string, and a reference
// would dangle after the wait.
engine::Routine UiManager::LoadAfter(std::string scene, int buildIndex) {
    Show(loadingPanel, true);
    co_await engine::WaitForSeconds{2.0};
    if (buildIndex >= 0)
        engine::SceneManager::LoadSceneAsync(buildIndex);
    else
        engine::SceneManager::LoadSceneAsync(scene);
    engine::Device::StartSpinner();
}

void UiManager::RestartGame() {
    // HaltGame may have left time at 0, and LoadAfter waits in game time, so the scale is restored
    // before that routine starts.
    engine::Time::SetTimeScale(1.0f);
    StartRoutine(LoadAfter(engine::SceneManager::activeSceneName(), -1));
    const std::string& mode = MenuSession::modeName;
    const char* ev = mode == modes::kAdvanced        ? events::APLevelReplay
                     : mode == modes::kBasic         ? events::BPLevelReplay
                     : mode == modes::kOneTouch      ? events::OTLevelReplay
                     : mode == modes::kDrivingSchool ? events::DSLevelReplay
                                                     : nullptr;
    if (ev) AnalyticsHandler::SendLevel(ev, MenuSession::LevelNum);
    if (auto* ads = Ads()) ads->HideRect();
    ShowBannerIfOnline();
}

void UiManager::Next() {
    engine::Time::SetTimeScale(1.0f);
    const std::string& mode = MenuSession::modeName;
    // The last index counts from 0: ten levels in driving school, twenty elsewhere. Level 18 leads
    // to 19, and 19 wraps round to 0.
    int last = mode == modes::kDrivingSchool ? 9 : 19;
    // Changed before the reload, so the Start of the reloaded scene shows the new level.
    MenuSession::LevelNum = MenuSession::LevelNum < last ? MenuSession::LevelNum + 1 : 0;
    StartRoutine(LoadAfter(engine::SceneManager::activeSceneName(), -1));
    StartRoutine(ShowAdRoutine());
    if (auto* ads = Ads()) ads->HideRect();
    ShowBannerIfOnline();
}

void UiManager::Home() {
    engine::Time::SetTimeScale(1.0f);
    // Index 0 is not negative, so LoadAfter loads by index and does not read the name.
    StartRoutine(LoadAfter("", 0));
    if (auto* ads = Ads()) ads->HideRect();
    StartRoutine(ShowAdRoutine());
    ShowBannerIfOnline();
}

void UiManager::ShowInterstitialAd(bool) { StartRoutine(ShowAdRoutine()); }

// The reference is held by value across the wait, and Show tests it again afterwards.
engine::Routine UiManager::Notice(engine::Ref<GameObject> go, float seconds) {
    Show(go, true);
    co_await engine::WaitForSeconds{seconds};
    Show(go, false);
}

void UiManager::AdNotAvail() { StartRoutine(Notice(adNotAvail, 2.0f)); }

// Nothing here restores the scale; HideInfo, CutAway, RestartGame, Next and Home each set it back
// to 1.
engine::Routine UiManager::Halt(float wait) {
    co_await engine::WaitForSeconds{wait};
    engine::Time::SetTimeScale(0.0f);
}

void UiManager::HaltGame(float wait) { StartRoutine(Halt(wait)); }

void UiManager::ChangeSimulationMode(const std::string& behaviorType) {
    // Only the exact word "semiarcade" selects that behaviour; any other text becomes "fun". It is
    // selected before the reload, so it is in place when the scene starts again.
    vehicle::CarSettings::SelectBehavior(behaviorType == "semiarcade" ? "semiarcade" : "fun");
    engine::SceneManager::ReloadActiveScene();
}

void UiManager::HideInfo() {
    // The parking levels have no sign zones with a cut-away: the panel closes and time runs.
    engine::Time::SetTimeScale(1.0f);
    Show(signInstructionsPanel, false);
}

engine::Routine UiManager::CutAway() {
    Show(signInstructionsPanel, false);
    Show(cameraRig, false);
    Show(animCam, true);
    co_await engine::WaitForSecondsRealtime{3.0};  // the game is halted while the sign shows
    // Time resumes only after the three seconds, so a halted car does not drive on while the
    // cut-away camera has the view.
    engine::Time::SetTimeScale(1.0f);
    Show(cameraRig, true);
    Show(animCam, false);
}

void UiManager::CutSceneRoutine() { StartRoutine(CutAway()); }

namespace {
// Plays a HUD control's entrance again.
void Replay(const engine::Ref<GameObject>& go) {
    if (auto* a = go ? go->GetComponent<UIAnimator>() : nullptr) {
        // Enabling a component that is already enabled changes nothing, so it is switched off
        // first to make the entrance start over.
        a->SetEnabled(false);
        a->SetEnabled(true);
    }
}
}  // namespace

void UiManager::SeatBelt() {
    if (auto* b = seatBeltBtn ? seatBeltBtn->GetComponent<engine::ui::Button>() : nullptr)
        b->interactable = false;
    // Also keeps CheckSeatBelt from prompting for the belt afterwards.
    isSeatBeltBind = true;
}

void UiManager::CheckSeatBelt() {
    auto* c = car();
    if (!c) return;
    // Any input below 1 replays the engine button, so 0.5 never reaches the belt prompt. That
    // prompt needs full input in driving school, and it sets isSeatBeltBind itself so that it
    // appears once.
    if (c->fuelInput() < 1.0f) {
        Replay(engineBtn);
    } else if (MenuSession::modeName == modes::kDrivingSchool && !isSeatBeltBind &&
               c->fuelInput() > 0.0f) {
        isSeatBeltBind = true;
        Show(seatBeltAnim, true);
        Replay(seatBeltBtn);
    }
}

void UiManager::ChangeEngineSprite() {
    auto* img = engineBtn ? engineBtn->GetComponent<engine::ui::Image>() : nullptr;
    if (!img || engineSprites.size() < 2) return;
    // Toggles by the picture now showing: the first sprite gives way to the second, and any other
    // picture returns to the first.
    img->sprite = img->sprite == engineSprites[0] ? engineSprites[1] : engineSprites[0];
}

engine::Routine UiManager::OneTouchTutorial() {
    // The hint appears three seconds after the call and is gone at six, in game time.
    co_await engine::WaitForSeconds{3.0};
    Show(oneTouchTut, true);
    co_await engine::WaitForSeconds{3.0};
    Show(oneTouchTut, false);
}

void UiManager::ShowOneTouchTut() { StartRoutine(OneTouchTutorial()); }

void UiManager::PlayGearPointer() { StartRoutine(Notice(otmGearPointer, 4.0f)); }

ENGINE_REFLECT(UiManager, engine::Behaviour) {
    using U = UiManager;
    // Each registered name is a string separate from the member, so renaming a member must leave
    // the string alone or users of the old name lose it.
    r.field("gear", &U::gear)
        .field("gearBtn", &U::gearBtn)
        .field("gearBtnBP", &U::gearBtnBP)
        .field("musicIcon", &U::musicIcon)
        .field("gearForwardSprite", &U::gearForwardSprite)
        .field("gearReverseSprite", &U::gearReverseSprite)
        .field("gasBtn", &U::gasBtn)
        .field("brakeBtn", &U::brakeBtn)
        .field("oneTouchGearPos", &U::oneTouchGearPos)
        .field("oneTouchPedal", &U::oneTouchPedal)
        .field("seatBeltBtn", &U::seatBeltBtn)
        .field("engineBtn", &U::engineBtn)
        .field("seatBeltAnim", &U::seatBeltAnim)
        .field("engineSprites", &U::engineSprites)
        .field("levelText", &U::levelText)
        .field("onePlayShotter", &U::onePlayShotter)
        .field("BgMusic", &U::BgMusic)
        .field("horn", &U::horn)
        .field("gearClip", &U::gearClip)
        .field("faileSFX", &U::faileSFX)
        .field("isSeatBeltBind", &U::isSeatBeltBind)
        .field("brakeNow", &U::brakeNow);
    r.field("damageBars", &U::damageBars)
        .field("hitDialogue", &U::hitDialogue)
        .field("failedPanel", &U::failedPanel)
        .field("doubleCoinsBtn", &U::doubleCoinsBtn)
        .field("greatJobPanel", &U::greatJobPanel)
        .field("clearedPanel", &U::clearedPanel)
        .field("bannerBG", &U::bannerBG)
        .field("stars", &U::stars)
        .field("rewardText", &U::rewardText);
    r.field("pausePanel", &U::pausePanel)
        .field("loadingPanel", &U::loadingPanel)
        .field("adLoading", &U::adLoading)
        .field("adNotAvail", &U::adNotAvail)
        .field("carRigidbody", &U::carRigidbody);
    r.field("signInstructionsPanel", &U::signInstructionsPanel)
        .field("_okayBtn", &U::_okayBtn)
        .field("animCam", &U::animCam)
        .field("cameraRig", &U::cameraRig)
        .field("oneTouchTut", &U::oneTouchTut)
        .field("otmGearPointer", &U::otmGearPointer);
    r.staticField("instance", &U::instance).staticField("damage", &U::damage);
    r.op("ChangeGear", &U::ChangeGear)
        .op("OneTouchGasPressed", &U::OneTouchGasPressed)
        .op("OneTouchGasReleased", &U::OneTouchGasReleased)
        .op("Horn", &U::Horn)
        .op("Music", &U::Music)
        .op("ChangeCam", &U::ChangeCam)
        .op("FailedFunc", &U::FailedFunc)
        .op("PauseGame", &U::PauseGame)
        .op("ResumeGame", &U::ResumeGame)
        .op("RestartGame", &U::RestartGame)
        .op("Next", &U::Next)
        .op("Home", &U::Home)
        .op("ShowInterstitialAd", &U::ShowInterstitialAd)
        .op("AdNotAvail", &U::AdNotAvail)
        .op("HaltGame", &U::HaltGame)
        .op("ChangeSimulationMode", &U::ChangeSimulationMode)
        .op("SeatBelt", &U::SeatBelt)
        .op("CheckSeatBelt", &U::CheckSeatBelt)
        .op("ChangeEngineSprite", &U::ChangeEngineSprite)
        .op("CutSceneRoutine", &U::CutSceneRoutine)
        .op("HideInfo", &U::HideInfo)
        .op("ResetCar", &U::ResetCar)
        .op("ShowOneTouchTut", &U::ShowOneTouchTut);
}

}  // namespace game
