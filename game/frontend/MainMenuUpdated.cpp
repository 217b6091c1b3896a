/*
 * Runs the menu scene from button presses: handlers set a little state, switch panels and start
 * routines for the timed work. Settings, coins and car ownership are kept in PlayerPrefs, while
 * the chosen mode, level and car stay in static session fields. SelectMode opens a level list and
 * has LockLevels mark it, SelectLevel records the pick, and LoadScene starts the load alongside an
 * ad. Garage and BackFromGarage set toGarage before starting PanelTransition, which reads it to
 * pick its direction. In the garage, canVehicleChange holds off arrow presses until the current
 * car change ends.
 */
#include "game/frontend/MainMenuUpdated.h"

#include <algorithm>
#include <cctype>

#include "engine/anim/Animation.h"
#include "engine/anim/Tween.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/device/Device.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "game/core/ModeTable.h"
#include "game/core/PrefKeys.h"
#include "game/frontend/LevelLockDisplay.h"
#include "game/frontend/MenuNotice.h"
#include "game/frontend/MenuSprites.h"
#include "game/frontend/rotate_around_object.h"
#include "game/services/AdmobAdsManager.h"
#include "game/services/AnalyticsEvents.h"
#include "game/services/AnalyticsHandler.h"
#include "sdk/analytics/AnalyticsSdk.h"
#include "sdk/dailyrewards/DailyRewards.h"

namespace game {

using engine::Device;
using engine::PlayerPrefs;
using engine::Routine;
using engine::WaitForSeconds;

namespace {
// An empty reference is skipped, so a panel that is not assigned simply drops out of the flow
// instead of stopping it.
void SetActive(const engine::Ref<engine::GameObject>& go, bool on) {
    if (auto* g = go.get()) g->SetActive(on);
}
// Asks about the whole hierarchy: an object that is switched on under a hidden parent counts as
// not visible.
bool Visible(const engine::Ref<engine::GameObject>& go) { return go && go->activeInHierarchy(); }
// An index past the end of the list leaves the current picture in place. There is no lower bound
// check; ApplyControls passes 0 or 1.
void SetSprite(const engine::Ref<engine::ui::Image>& image, const std::vector<std::string>& sprites,
               int index) {
    if (auto* i = image.get(); i && index < static_cast<int>(sprites.size()))
        i->sprite = sprites[index];
}
// Moves a list's bar and the view it drives together: a list opened this frame would otherwise
// take its bar back from the view on its first update.
void SetBar(engine::ui::Scrollbar* bar, float value) {
    if (!bar) return;
    bar->SetValue(value);
    for (auto* view : engine::GameObject::FindObjectsOfType<engine::ui::ScrollRect>(true)) {
        // Both axes are tested separately, because a bar may be assigned to either axis of a view.
        if (view->horizontalScrollbar.get() == bar) view->SetHorizontalNormalizedPosition(value);
        if (view->verticalScrollbar.get() == bar) view->SetVerticalNormalizedPosition(value);
    }
}
std::string UpperCase(std::string s) {
    // The cast to unsigned char matters: toupper is undefined for negative values, which a plain
    // char can hold for non-ASCII bytes.
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}
// Can be null when no ads manager exists, so callers test the result before each use.
AdmobAdsManager* Ads() { return AdmobAdsManager::Instance.get(); }
}  // namespace

// ---------------------------------------------------------------- set-up

void MainMenuUpdated::Awake() { MenuSprites::Register(); }

void MainMenuUpdated::Start() {
    Device::StopSpinner();
    sdk::AnalyticsSdk::Initialize();

    // Each menu start puts the driven car back to vehicle 0, the one VehicleOwned grants without a
    // purchase.
    currentVehicle = 0;
    // The first live menu keeps the role. A second one destroys its own object and leaves before
    // registered_ is set, so its OnDestroy does not touch the shared instance.
    if (instance && instance.get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    instance = this;
    registered_ = true;

    ApplySound();
    ApplyControls();
    if (Device::isPortrait()) Device::SetOrientation(engine::ScreenOrientation::LandscapeLeft);

    // isGameLaunched is static and so outlives the scene: coming back from gameplay lands directly
    // on the menu panel, while the first start goes through the launch screen.
    if (isGameLaunched) {
        SetActive(launchingLoading, false);
        SetActive(welcomeScreen, false);
        SetActive(starterPanel, false);
        SetActive(gameLogo, false);
        SetActive(menuPanel, true);
        // A returning player skips the welcome sequence, which is what switches the music on.
        if (auto* m = menuMusic.get()) m->SetEnabled(true);
    } else {
        StartRoutine(LaunchingSequence());
    }
    // Found by tag, replacing the assigned reference when such an object exists. The component
    // itself may still be missing, which is why users of dailyRewards test it.
    if (auto* tagged = engine::GameObject::FindWithTag("DailyRewards"))
        dailyRewards = tagged->GetComponent<sdk::DailyRewards>();
    UpdateArrows();
}

void MainMenuUpdated::OnDestroy() {
    // Clears the shared reference only if it still points here, so a menu registered in the
    // meantime keeps its place.
    if (registered_ && instance.get() == this) instance = nullptr;
}

Routine MainMenuUpdated::LaunchingSequence() {
    co_await WaitForSeconds{4};
    SetActive(launchingLoading, false);
    // Set after the wait, not before it: a menu start within those four seconds would still go
    // through the launch screen.
    isGameLaunched = true;
    AnalyticsHandler::Send(events::GameLaunched);
}

// The press gets its punch, click and the caller's animation right away; the slower screen change
// is left to WelcomeSequence. A null animation is accepted.
void MainMenuUpdated::WelcomeBtn(engine::Animation* animation) {
    if (auto* b = welcomeBtn.get()) engine::Tween::PunchScale(b, glm::vec3(0.15f), 0.3f);
    PlayOnce(welcomeBtnClip);
    if (animation) animation->Play();
    StartRoutine(WelcomeSequence());
}

Routine MainMenuUpdated::WelcomeSequence() {
    if (auto* a = welcomeAnimation.get()) a->Play();
    co_await WaitForSeconds{6};
    if (auto* f = screenFaderAnim.get()) f->Play("ScreenFaderAnim");
    // Half the fade is waited out so that the welcome screen disappears in the middle of the fader
    // clip rather than in plain view.
    co_await WaitForSeconds{HalfFade()};
    SetActive(welcomeScreen, false);
    // Enabling the source is separate from muting it: with sound switched off the music starts
    // here but stays silent through the mute that ApplySound set.
    if (auto* m = menuMusic.get()) m->SetEnabled(true);
}

// Half the fader clip's length, the moment at which panels are swapped. A 1.2 s clip gives 0.6 s;
// without a fader or clip the result is 0.5 s, so transitions still keep a pace.
float MainMenuUpdated::HalfFade() const {
    const engine::AnimationClip* clip =
        screenFaderAnim ? screenFaderAnim->GetClip("ScreenFaderAnim") : nullptr;
    return clip ? clip->Duration() * 0.5f : 0.5f;
}

// ---------------------------------------------------------------- sound and controls

bool MainMenuUpdated::SoundOn() const { return PlayerPrefs::GetInt(PrefKeys::Sound, 0) == 0; }

// Plays nothing if the source is missing, the sound setting is off or the clip name is empty.
void MainMenuUpdated::PlayOnce(const std::string& clip) {
    if (auto* s = onePlayShotter.get(); s && SoundOn() && !clip.empty()) s->PlayOneShot(clip);
}

// Brings the music and both ticks in line with the saved setting. The music is muted, not stopped,
// so switching sound on again does not depend on restarting it.
void MainMenuUpdated::ApplySound() {
    const bool off = !SoundOn();
    if (auto* m = menuMusic.get()) m->mute = off;
    SetActive(soundOffTick, off);
    SetActive(soundOnTick, !off);
}

// The stored value is inverted: 0 means sound on, and anything else means off. A missing
// preference also reads as 0, so a new player starts with sound.
void MainMenuUpdated::SoundSetting(int val) {
    PlayerPrefs::SetInt(PrefKeys::Sound, val);
    ApplySound();
}

// Redraws all three buttons from the saved scheme. As one scheme can match at most one comparison,
// choosing a new one also removes the old highlight.
void MainMenuUpdated::ApplyControls() {
    ControlScheme c = ParseControls(PlayerPrefs::GetString(PrefKeys::Controls, ""));
    SetSprite(steering, steeringSprites, c == ControlScheme::Steering ? 1 : 0);
    SetSprite(tilt, tiltSprites, c == ControlScheme::Tilt ? 1 : 0);
    SetSprite(buttons, buttonsSprites, c == ControlScheme::Buttons ? 1 : 0);
}

// The text is parsed first and then stored under one of three fixed names, so odd input does not
// reach the preference. Whatever parses as neither steering nor tilt is saved as "Buttons" and
// reported as the arrows event.
void MainMenuUpdated::ControlsSetting(const std::string& controls) {
    ControlScheme c = ParseControls(controls);
    const char* stored = c == ControlScheme::Steering ? "Steering"
                         : c == ControlScheme::Tilt   ? "Tilt"
                                                      : "Buttons";
    PlayerPrefs::SetString(PrefKeys::Controls, stored);
    ApplyControls();
    AnalyticsHandler::Send(c == ControlScheme::Steering ? events::ControlsSteering
                           : c == ControlScheme::Tilt   ? events::ControlsTilt
                                                        : events::ControlsArrows);
}

// ---------------------------------------------------------------- panels

void MainMenuUpdated::FadeScreen() { StartRoutine(PanelTransition()); }

// Crosses between menu and garage under one fader clip: cameras change at its midpoint, and the
// destination panel appears once the second half has passed.
Routine MainMenuUpdated::PanelTransition() {
    // Copied before the first wait, so a later change of toGarage cannot make the two halves of
    // this transition go in different directions.
    const bool towardsGarage = toGarage;
    if (Visible(driveBtn)) {
        engine::Tween::PunchScale(driveBtn.get(), glm::vec3(0.3f), 1.0f);
        PlayOnce(menuStarterClip);
    }
    if (auto* f = screenFaderAnim.get()) f->Play("ScreenFaderAnim");
    co_await WaitForSeconds{HalfFade()};

    if (Visible(gameName)) SetActive(gameName, false);
    SetActive(starterPanel, false);
    if (towardsGarage) {
        SetActive(menuCam, false);
        SetActive(garageCam, true);
        SetActive(menuPanel, false);
    } else {
        // While the screen is covered, the garage camera is put at its home pose and its drag is
        // reset, so the previous visit's view is not carried into the next one.
        if (auto* cam = garageCam.get(); cam && garagePosResetter) {
            auto* home = garagePosResetter->transform();
            cam->transform()->SetPositionAndRotation(home->position(), home->rotation());
            // glm::quat takes w first, so these values are the identity rotation, not a turn about
            // x.
            if (auto* pivot = cam->transform()->parent())
                pivot->SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        }
        if (auto* r = garageRotator()) r->ResetDrag();
        // The menu's turntable shows the car PLAY will drive, not a locked one left on display;
        // the garage then reopens on it too.
        ShowDrivenVehicle();
        SetActive(menuCam, true);
        SetActive(garageCam, false);
        // Hidden after ShowDrivenVehicle has run: ShowVehicle checks the buy button through the
        // hierarchy, and if that button sits under this panel, hiding the panel first would make
        // it count as absent and leave it switched on for car 0.
        SetActive(garagePanel, false);
    }
    co_await WaitForSeconds{HalfFade()};

    if (towardsGarage) {
        SetActive(garagePanel, true);
        // The hint is shown on the first garage visit only. The preference is written as the hint
        // opens, so closing the game while it is up still counts as seen.
        if (PlayerPrefs::GetInt(PrefKeys::Info360, 0) == 0) {
            PlayerPrefs::SetInt(PrefKeys::Info360, 1);
            SetActive(Info360, true);
        }
    } else {
        SetActive(menuPanel, true);
    }
    co_await WaitForSeconds{0.5};
    // Raised half a second after the panel is up, in both directions, so the reward does not
    // compete with the fade.
    if (auto* d = dailyRewards.get()) d->showReward = true;
}

void MainMenuUpdated::ShowObject(engine::GameObject* go) {
    if (go) go->SetActive(true);
}
void MainMenuUpdated::HideObject(engine::GameObject* go) {
    if (go) go->SetActive(false);
}

// ---------------------------------------------------------------- mode selection

void MainMenuUpdated::Play() {
    SetActive(modeSelectionPanel, true);
    // Shown once per save, like the garage hint; ScrollBacker("mode") takes it down again if the
    // player has not.
    if (PlayerPrefs::GetInt(PrefKeys::ModeSelectionInfo, 0) == 0) {
        PlayerPrefs::SetInt(PrefKeys::ModeSelectionInfo, 1);
        SetActive(Info360ModeSelection, true);
    }
    StartRoutine(ScrollBacker("mode"));
}

// Three routes: "DS" opens its own list, other modes with levels share the generic list, and all
// else loads the endless scene. A name missing from ModeTable also takes the last route, since
// Find then gives null.
void MainMenuUpdated::SelectMode(const std::string& mode) {
    const ModeInfo* m = ModeTable::Find(mode);
    if (m && mode == "DS") {
        modeName = mode;
        SetActive(levelSelectionGeneric, false);
        SetActive(levelSelectionDS, true);
        StartRoutine(ScrollBacker("DS"));
    } else if (m && m->levelCount > 0) {
        modeName = mode;
        SetActive(levelSelectionDS, false);
        SetActive(levelSelectionGeneric, true);
        if (auto* t = levelGenericTitle.get()) t->text = UpperCase(mode);
        StartRoutine(ScrollBacker("generic"));
    } else {
        // The runner is endless: it has no level list and starts at once.
        modeName = scenes::kZigzag;
        SetActive(loadingPanel, true);
        LoadScene();
    }
    // Has to follow the branches above, because LockLevels picks the prefix and the list from
    // modeName.
    LockLevels();
}

// Opens a list away from its resting end and slides it to 0, which shows that there is more to
// scroll. Names other than "mode" and "generic" drive the DS bar.
Routine MainMenuUpdated::ScrollBacker(std::string scrollName) {
    engine::Ref<engine::ui::Scrollbar> bar = scrollName == "mode"      ? modeScrollbar
                                             : scrollName == "generic" ? levelGenericScrollbar
                                                                       : levelDSScrollbar;
    const float start = scrollName == "mode" ? 1.0f : 0.5f;
    SetBar(bar.get(), start);
    co_await WaitForSeconds{0.2};
    // The bar moves 1.5 units per second of frame time: with one step per frame, the mode list
    // takes about 0.67 s from 1.0 and a level list about 0.33 s from 0.5. The reference is tested
    // on every pass because the bar may vanish during a wait.
    while (bar && bar->value > 0.0f) {
        // Clamping at 0 makes the last step land exactly on the end, which is what stops the loop.
        SetBar(bar.get(), std::max(0.0f, bar->value - 1.5f * engine::Time::deltaTime()));
        co_await WaitForSeconds{0.001};
    }
    if (scrollName == "mode") {
        // The mode hint stays five seconds after the slide ends; the visibility test leaves it
        // alone if it was closed earlier.
        co_await WaitForSeconds{5};
        if (Visible(Info360ModeSelection)) SetActive(Info360ModeSelection, false);
    }
}

// ---------------------------------------------------------------- level selection

void MainMenuUpdated::LockLevels() {
    const ModeInfo* m = ModeTable::Find(modeName);
    // A mode that is not in the table or has an empty prefix has no saved level progress to show,
    // so neither list is touched.
    if (!m || !*m->prefix) return;
    if (m->usesDrivingSchoolList)
        highliterNum =
            LevelLockDisplay::Apply({levelLocksDS, levelBtnsDS, levelCompletedTagDS, highlitersDS},
                                    m->prefix, highliterNum);
    else
        highliterNum = LevelLockDisplay::Apply(
            {levelLocksGeneric, levelBtns, levelCompletedTag, highlitersGeneric}, m->prefix,
            highliterNum);
}

// Only records the level and reveals the confirm button of the list that is open; the load is a
// separate step through LoadScene.
void MainMenuUpdated::SelectLevel(int levelNum) {
    LevelNum = levelNum;
    SetActive(modeName == "DS" ? levelSelectBtnDS : levelSelectBtn, true);
}

// ---------------------------------------------------------------- scene flow and ads

void MainMenuUpdated::LoadScene() {
    // Both routines run side by side. When online, the interstitial is requested after about 1 s,
    // the scene load at 2 s, and the ad rectangle is hidden then and once more at 3 s if the menu
    // still exists. Offline, the ad routine ends at once and the load goes ahead alone.
    StartRoutine(SceneLoadSequence());
    StartRoutine(MenuInterstitial(false));
}

Routine MainMenuUpdated::SceneLoadSequence() {
    co_await WaitForSeconds{2};
    Device::StartSpinner();
    // Looked up after the wait, so the scene follows modeName as it stands at that moment, not as
    // it was when PLAY was pressed.
    const std::string scene = ModeTable::SceneFor(modeName);
    if (modeName == scenes::kDrawline)
        if (auto* ads = Ads()) ads->HideBanner();
    engine::SceneManager::LoadSceneAsync(scene);
    if (auto* ads = Ads()) ads->HideRect();
}

Routine MainMenuUpdated::MenuInterstitial(bool isQuitAd) {
    // Checked before the overlay goes up, so an offline player does not get an "Ad loading" screen
    // for an ad that cannot come.
    if (!Device::networkReachable()) co_return;
    SetActive(adLoading, true);
    co_await WaitForSeconds{1};
    if (auto* ads = Ads()) ads->ShowInterstitial();
    SetActive(adLoading, false);
    // The quit case stops here to leave up the rectangle that ShowQuitAds has just shown;
    // HideRecBanner takes it down.
    if (isQuitAd) co_return;
    co_await WaitForSeconds{2};
    if (auto* ads = Ads()) ads->HideRect();
}

void MainMenuUpdated::ShowInterstitialAd(bool) { StartRoutine(MenuInterstitial(false)); }

void MainMenuUpdated::ShowQuitAds() {
    if (auto* ads = Ads()) ads->showRect();
    StartRoutine(MenuInterstitial(true));
}

void MainMenuUpdated::HideRecBanner() {
    if (auto* ads = Ads()) ads->HideRect();
}

// A fixed two-second overlay that does not look at whether an ad was requested or appeared.
// NoVideoNotice waits the same time to come after it.
void MainMenuUpdated::ShowAdPlay() { StartRoutine(AdLoadingFor(2.0f)); }

Routine MainMenuUpdated::AdLoadingFor(float seconds) {
    SetActive(adLoading, true);
    co_await WaitForSeconds{seconds};
    SetActive(adLoading, false);
}

void MainMenuUpdated::GiveFreeCash() {
    // Raised before the request, so code run by showRewardedAd already finds it set.
    FreeCash = true;
    auto* ads = Ads();
    if (ads) ads->showRewardedAd();
    // Without a video (offline, none loaded, ads off) the service only asks for one: the player
    // would see the button's "Ad loading" overlay and then nothing.
    if (!ads || !ads->rewardedOnScreen())
        StartRoutine(
            NoVideoNotice(engine::Ref<engine::ui::Button>(engine::ui::Button::pressing())));
}

// Takes the button as a reference instead of a raw pointer, because it may be destroyed during the
// two-second wait.
Routine MainMenuUpdated::NoVideoNotice(engine::Ref<engine::ui::Button> pressed) {
    // After the "Ad loading" overlay the same press shows (ShowAdPlay), not under it.
    co_await WaitForSeconds{2.0f};
    auto* ads = Ads();
    // Asked a second time since a video may have come up during the wait; the notice would then be
    // wrong.
    if (ads && ads->rewardedOnScreen()) co_return;
    if (auto* note = notice.get()) note->ShowBeside(noVideoText, pressed.get());
}

void MainMenuUpdated::OpenDailyRewards() {
    if (auto* d = dailyRewards.get()) d->Open();
}

void MainMenuUpdated::Quit() { Device::Quit(); }
void MainMenuUpdated::MoreGames(const std::string& link) { Device::OpenURL(link); }
void MainMenuUpdated::CustomAnalytics(const std::string& analyticsEventName) {
    AnalyticsHandler::Send(analyticsEventName);
}

// ---------------------------------------------------------------- garage

rotate_around_object* MainMenuUpdated::garageRotator() const {
    // Null when there is no garage camera or it lacks the component; callers test for that.
    return garageCam ? garageCam->GetComponent<rotate_around_object>() : nullptr;
}

void MainMenuUpdated::ShowCoins() {
    if (auto* t = coinsText.get())
        t->text = std::to_string(PlayerPrefs::GetInt(PrefKeys::Coins, 0));
}

void MainMenuUpdated::Garage() {
    ShowCoins();
    // Must be set before the routine starts, as PanelTransition copies it on entry.
    toGarage = true;
    StartRoutine(PanelTransition());
}

void MainMenuUpdated::BackFromGarage() {
    toGarage = false;
    StartRoutine(PanelTransition());
}

// With three cars, index 0 disables left, 1 enables both and 2 disables right. With no cars `last`
// is -1, so at index 0 both arrows are off.
void MainMenuUpdated::UpdateArrows() {
    const int last = vehicleCount() - 1;
    if (auto* l = leftBtn.get()) l->interactable = vehicleNum > 0;
    if (auto* r = rightBtn.get()) r->interactable = vehicleNum < last;
}

void MainMenuUpdated::ChangeVehicle(const std::string& dir) {
    // A press during a running change is dropped, not queued. The empty check protects the
    // indexing into vehicles further on.
    if (!canVehicleChange || vehicles.empty()) return;
    const bool left = dir == "left";
    // Clamped at both ends instead of wrapping round: with three cars, "right" at index 2 stays at
    // 2. Any text other than "left" counts as right.
    const int n = left ? std::max(0, vehicleNum - 1) : std::min(vehicleCount() - 1, vehicleNum + 1);
    // A small press-back on the arrow; UI elements are placed by their rect, so scale it.
    if (auto* arrow = left ? leftBtn.get() : rightBtn.get())
        engine::Tween::PunchScale(arrow->gameObject(), glm::vec3(0.15f), 0.1f);
    PlayOnce(carChangeSfx);
    ShowVehicle(n);
}

// Car 0 belongs to every player without a saved entry; the others need a nonzero preference, which
// BuyVehicle writes.
bool MainMenuUpdated::VehicleOwned(int n) const {
    return n == 0 || PlayerPrefs::GetInt(PrefKeys::Vehicle(n), 0) != 0;
}

void MainMenuUpdated::ShowVehicle(int n) {
    vehicleNum = n;
    UpdateArrows();
    // Read before the buttons are switched, so that the punch marks a real change between buy and
    // select and does not repeat while browsing several locked cars.
    const bool buyShown = Visible(buyBtn);
    if (n == 0) {
        currentVehicle = 0;
        if (buyShown) {
            SetActive(buyBtn, false);
            SetActive(selectBtn, true);
            engine::Tween::PunchScale(selectBtn.get(), glm::vec3(0.05f), 0.2f);
        }
    } else if (VehicleOwned(n)) {
        // Looking at an owned car is enough to make it the driven one. The locked branch leaves
        // currentVehicle alone: with 0 and 1 owned, browsing 0, 1, 2 displays car 2 but keeps 1 as
        // the car to drive.
        currentVehicle = n;
        SetActive(buyBtn, false);
        SetActive(selectBtn, true);
    } else {
        // A car without an entry in vehiclePrices keeps the previous price text; BuyVehicle
        // refuses such a car.
        if (auto* t = vehiclePrice.get(); t && n < static_cast<int>(vehiclePrices.size()))
            t->text = std::to_string(vehiclePrices[n]);
        if (!buyShown) {
            SetActive(buyBtn, true);
            SetActive(selectBtn, false);
            engine::Tween::PunchScale(buyBtn.get(), glm::vec3(0.05f), 0.2f);
        }
    }
    // The handle is kept so that EndChangeNow can stop this change before it has finished.
    change_ = StartRoutine(VehicleChangeSequence());
    if (auto* r = garageRotator()) r->ResetDrag();
}

void MainMenuUpdated::ShowDrivenVehicle() {
    // Still in the garage, or the car on show was bought on the way out: it stays.
    if (toGarage || vehicles.empty() || VehicleOwned(vehicleNum)) return;
    // The menu is revealed before a change that was just started would end, so that change is
    // cut short here rather than let the locked car be seen on the menu.
    EndChangeNow();
    // Clamped because currentVehicle is session state and may not fit this list. The early return
    // on an empty list keeps the upper bound at 0 or more, which std::clamp needs.
    ShowVehicle(std::clamp(currentVehicle, 0, vehicleCount() - 1));
}

// canVehicleChange being true means no change is running, so there is nothing to undo. Otherwise
// the routine, the tween and the animation are each stopped, since the last two keep moving the
// car on their own.
void MainMenuUpdated::EndChangeNow() {
    if (canVehicleChange) return;
    StopRoutine(change_);
    if (auto* car = currentCar.get()) {
        // Back on its stand: the next change lifts it from where it stands.
        engine::Tween::Stop(car);
        if (auto* anim = car->GetComponent<engine::Animation>()) anim->Stop();
        glm::vec3 p = car->transform()->localPosition();
        // Only the height is restored. If the car were left 0.1 up, its next change would read
        // that as the stand height and drop it from 0.2 above the real one.
        car->transform()->SetLocalPosition({p.x, standY_, p.z});
    }
    // The stopped routine no longer reaches its own last line, so arrow presses would stay blocked
    // without this.
    canVehicleChange = true;
}

// With wait at 0.3, the car appears raised at 0 s, starts down at 0.3 s, lands at 0.6 s when
// tweened, and arrows work again at 0.9 s. The spare time lets the car settle before its height
// can be read again.
Routine MainMenuUpdated::VehicleChangeSequence() {
    canVehicleChange = false;
    for (int i = 0; i < vehicleCount(); ++i)
        if (i != vehicleNum) SetActive(vehicles[i], false);
    // Relies on vehicleNum being a valid index: both paths into ShowVehicle return early on an
    // empty list and clamp the number.
    currentCar = vehicles[vehicleNum];
    if (auto* car = currentCar.get()) {
        // Dropped in from just above its stand; the stand height is where the scene put it, so
        // repeated changes never lift the car higher.
        standY_ = car->transform()->localPosition().y;
        // Every car goes to the same local x and z; the height alone is its own.
        car->transform()->SetLocalPosition({0.52f, standY_ + 0.1f, 1.0f});
        car->SetActive(true);
    }
    co_await WaitForSeconds{wait};
    if (auto* car = currentCar.get()) {
        // A car with its own Animation component plays that; the others are tweened down to
        // standY_, in local space like the height that was read.
        if (auto* anim = car->GetComponent<engine::Animation>())
            anim->Play();
        else {
            glm::vec3 p = car->transform()->localPosition();
            engine::Tween::MoveTo(car,
                                  engine::TweenArgs{{"position", glm::vec3(p.x, standY_, p.z)},
                                                    {"time", wait},
                                                    {"islocal", true},
                                                    {"easetype", engine::EaseType::EaseOutQuad}});
        }
    }
    co_await WaitForSeconds{2.0f * wait};
    canVehicleChange = true;
}

void MainMenuUpdated::BuyVehicle() {
    const int n = vehicleNum;
    // Rejects car 0, which is owned from the start, and cars that have no price, so the lookups
    // below stay in range.
    if (n <= 0 || n >= static_cast<int>(vehiclePrices.size())) return;
    const int coins = PlayerPrefs::GetInt(PrefKeys::Coins, 0);
    // Having exactly the price is enough: 500 coins buy a car costing 500 and leave 0. Too few
    // coins change nothing but the notice.
    if (coins < vehiclePrices[n]) {
        if (auto* note = notice.get()) note->Show(notEnoughCoinsText);
        return;
    }
    PlayerPrefs::AddInt(PrefKeys::Coins, -vehiclePrices[n]);
    PlayerPrefs::SetInt(PrefKeys::Vehicle(n), 1);
    ShowCoins();
    SetActive(buyBtn, false);
    SetActive(selectBtn, true);
    if (auto* fx = carPurchaseEffect.get()) fx->Play();
    // The new car becomes the driven one at once, without pressing an arrow. As it now counts as
    // owned, ShowDrivenVehicle leaves it on display when the garage closes.
    currentVehicle = n;
    engine::Tween::PunchScale(selectBtn.get(), glm::vec3(0.05f), 0.2f);
    PlayOnce(carPurchasedSfx);
}

}  // namespace game

namespace game {

// Registers the menu's public data under string names, grouped as in the class. The private
// bookkeeping (registered_, change_, standY_) is left out, being set up anew by each component at
// run time.
ENGINE_REFLECT(MainMenuUpdated, engine::Behaviour) {
    using M = MainMenuUpdated;
    // Start-up screens.
    r.field("launchingLoading", &M::launchingLoading)
        .field("welcomeScreen", &M::welcomeScreen)
        .field("welcomeAnimation", &M::welcomeAnimation)
        .field("starterPanel", &M::starterPanel)
        .field("driveBtn", &M::driveBtn)
        .field("gameLogo", &M::gameLogo)
        .field("gameName", &M::gameName)
        .field("menuPanel", &M::menuPanel)
        .field("welcomeBtn", &M::welcomeBtn)
        .field("welcomeBtnClip", &M::welcomeBtnClip)
        .field("screenFaderAnim", &M::screenFaderAnim)
        .field("menuMusic", &M::menuMusic)
        .field("onePlayShotter", &M::onePlayShotter)
        .field("menuStarterClip", &M::menuStarterClip);
    // Settings.
    r.field("soundOnTick", &M::soundOnTick)
        .field("soundOffTick", &M::soundOffTick)
        .field("steering", &M::steering)
        .field("tilt", &M::tilt)
        .field("buttons", &M::buttons)
        .field("steeringSprites", &M::steeringSprites)
        .field("tiltSprites", &M::tiltSprites)
        .field("buttonsSprites", &M::buttonsSprites);
    // Panels.
    r.field("garagePanel", &M::garagePanel)
        .field("modeSelectionPanel", &M::modeSelectionPanel)
        .field("levelSelectionGeneric", &M::levelSelectionGeneric)
        .field("levelSelectionDS", &M::levelSelectionDS)
        .field("loadingPanel", &M::loadingPanel)
        .field("adLoading", &M::adLoading)
        .field("menuCam", &M::menuCam)
        .field("garageCam", &M::garageCam)
        .field("garagePosResetter", &M::garagePosResetter)
        .field("Info360ModeSelection", &M::Info360ModeSelection)
        .field("Info360", &M::Info360)
        .field("modeScrollbar", &M::modeScrollbar)
        .field("levelGenericScrollbar", &M::levelGenericScrollbar)
        .field("levelDSScrollbar", &M::levelDSScrollbar)
        .field("dailyRewards", &M::dailyRewards)
        .field("toGarage", &M::toGarage);
    // Level lists.
    r.field("levelLocksGeneric", &M::levelLocksGeneric)
        .field("levelBtns", &M::levelBtns)
        .field("levelCompletedTag", &M::levelCompletedTag)
        .field("highlitersGeneric", &M::highlitersGeneric)
        .field("levelSelectBtn", &M::levelSelectBtn)
        .field("levelGenericTitle", &M::levelGenericTitle)
        .field("levelLocksDS", &M::levelLocksDS)
        .field("levelBtnsDS", &M::levelBtnsDS)
        .field("levelCompletedTagDS", &M::levelCompletedTagDS)
        .field("highlitersDS", &M::highlitersDS)
        .field("levelSelectBtnDS", &M::levelSelectBtnDS)
        .field("highliterNum", &M::highliterNum);
    // Garage.
    r.field("vehicles", &M::vehicles)
        .field("vehiclePrices", &M::vehiclePrices)
        .field("vehiclePrice", &M::vehiclePrice)
        .field("leftBtn", &M::leftBtn)
        .field("rightBtn", &M::rightBtn)
        .field("selectBtn", &M::selectBtn)
        .field("buyBtn", &M::buyBtn)
        .field("coinsText", &M::coinsText)
        .field("carChangeSfx", &M::carChangeSfx)
        .field("carPurchasedSfx", &M::carPurchasedSfx)
        .field("carPurchaseEffect", &M::carPurchaseEffect)
        .field("wait", &M::wait)
        .field("vehicleNum", &M::vehicleNum)
        .field("canVehicleChange", &M::canVehicleChange)
        .field("currentCar", &M::currentCar)
        .field("notice", &M::notice)
        .field("notEnoughCoinsText", &M::notEnoughCoinsText)
        .field("noVideoText", &M::noVideoText);
    // Session state, kept across scene loads and reset by a fresh process.
    r.staticField("instance", &M::instance)
        .staticField("isGameLaunched", &MenuSession::isGameLaunched)
        .staticField("modeName", &MenuSession::modeName)
        .staticField("LevelNum", &MenuSession::LevelNum)
        .staticField("currentVehicle", &MenuSession::currentVehicle)
        .staticField("FreeCash", &MenuSession::FreeCash);

    // Registers the button handlers by name. The strings are independent of the C++ identifiers,
    // so renaming a method does not change its registered name; lifecycle methods and private
    // helpers are not listed.
    r.op("WelcomeBtn", &M::WelcomeBtn)
        .op("FadeScreen", &M::FadeScreen)
        .op("Play", &M::Play)
        .op("SelectMode", &M::SelectMode)
        .op("ScrollBacker", &M::ScrollBacker)
        .op("SoundSetting", &M::SoundSetting)
        .op("ControlsSetting", &M::ControlsSetting)
        .op("Quit", &M::Quit)
        .op("MoreGames", &M::MoreGames)
        .op("CustomAnalytics", &M::CustomAnalytics)
        .op("ShowInterstitialAd", &M::ShowInterstitialAd)
        .op("ShowQuitAds", &M::ShowQuitAds)
        .op("HideRecBanner", &M::HideRecBanner)
        .op("ShowAdPlay", &M::ShowAdPlay)
        .op("OpenDailyRewards", &M::OpenDailyRewards)
        .op("GiveFreeCash", &M::GiveFreeCash)
        .op("ShowObject", &M::ShowObject)
        .op("HideObject", &M::HideObject)
        .op("LoadScene", &M::LoadScene)
        .op("LockLevels", &M::LockLevels)
        .op("SelectLevel", &M::SelectLevel)
        .op("Garage", &M::Garage)
        .op("BackFromGarage", &M::BackFromGarage)
        .op("ChangeVehicle", &M::ChangeVehicle)
        .op("BuyVehicle", &M::BuyVehicle)
        .op("ShowCoins", &M::ShowCoins);
}

}  // namespace game
