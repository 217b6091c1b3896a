#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/core/MenuSession.h"

namespace engine {
class Animation;
class AudioSource;
}  // namespace engine
namespace engine::ui {
class Button;
class Image;
class Scrollbar;
class Text;
}  // namespace engine::ui
namespace sdk {
class DailyRewards;
}

namespace game {

class rotate_around_object;
class MenuNotice;

// The main menu of the mode menu flow: one component that owns every panel of the menu scene
// (start-up screens, main menu, settings, mode selection, the two level lists, the garage) and
// hands the chosen mode, level and vehicle to the gameplay scene it loads. Its class-wide
// session fields come from MenuSession.
class MainMenuUpdated : public engine::Behaviour, public MenuSession {
public:
    using GoRef = engine::Ref<engine::GameObject>;
    using GoList = std::vector<GoRef>;

    static inline engine::Ref<MainMenuUpdated> instance;

    // ---- start-up screens
    GoRef launchingLoading, welcomeScreen, starterPanel, driveBtn, gameLogo, gameName, menuPanel;
    // The welcome button answers its press at once; the welcome sequence keeps its own pace.
    GoRef welcomeBtn;
    std::string welcomeBtnClip = "click";
    engine::Ref<engine::Animation> welcomeAnimation, screenFaderAnim;
    engine::Ref<engine::AudioSource> menuMusic, onePlayShotter;
    std::string menuStarterClip = "whoosh";
    // ---- settings
    GoRef soundOnTick, soundOffTick;
    engine::Ref<engine::ui::Image> steering, tilt, buttons;
    std::vector<std::string> steeringSprites, tiltSprites,
        buttonsSprites;  // 0 normal, 1 highlighted
    // ---- panels
    GoRef garagePanel, modeSelectionPanel, levelSelectionGeneric, levelSelectionDS, loadingPanel,
        adLoading;
    GoRef menuCam, garageCam, garagePosResetter;
    GoRef Info360ModeSelection, Info360;
    engine::Ref<engine::ui::Scrollbar> modeScrollbar, levelGenericScrollbar, levelDSScrollbar;
    engine::Ref<sdk::DailyRewards> dailyRewards;
    bool toGarage = false;
    // ---- level lists
    GoList levelLocksGeneric, levelCompletedTag, highlitersGeneric;
    std::vector<engine::Ref<engine::ui::Button>> levelBtns;
    GoRef levelSelectBtn;
    // The generic list's title names the mode it is showing.
    engine::Ref<engine::ui::Text> levelGenericTitle;
    GoList levelLocksDS, levelCompletedTagDS, highlitersDS;
    std::vector<engine::Ref<engine::ui::Button>> levelBtnsDS;
    GoRef levelSelectBtnDS;
    int highliterNum = 0;
    // ---- garage
    GoList vehicles;
    std::vector<int> vehiclePrices;
    engine::Ref<engine::ui::Text> vehiclePrice, coinsText;
    engine::Ref<engine::ui::Button> leftBtn, rightBtn;
    GoRef selectBtn, buyBtn;
    std::string carChangeSfx = "click", carPurchasedSfx = "purchase";
    engine::Ref<engine::Animation> carPurchaseEffect;
    float wait = 0.3f;  // seconds; pacing of the vehicle change
    int vehicleNum = 0;
    bool canVehicleChange = true;
    GoRef currentCar;
    // Tells the player why a press did nothing (too few coins, no video to watch).
    engine::Ref<MenuNotice> notice;
    std::string notEnoughCoinsText = "Not enough coins";
    std::string noVideoText = "No ad available right now";

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // ---- start-up and scene flow
    void WelcomeBtn(engine::Animation* animation);
    void LoadScene();
    // ---- main menu and mode selection
    void FadeScreen();
    void Play();
    void SelectMode(const std::string& mode);
    // By value: the routine outlives the caller's text.
    engine::Routine ScrollBacker(std::string scrollName);
    void SoundSetting(int val);
    void ControlsSetting(const std::string& controls);
    void Quit();
    void MoreGames(const std::string& link);
    void CustomAnalytics(const std::string& analyticsEventName);
    void ShowInterstitialAd(bool isAdmob);
    void ShowQuitAds();
    void HideRecBanner();
    void ShowAdPlay();
    void OpenDailyRewards();
    void GiveFreeCash();
    // Panels that open and close by their own buttons.
    void ShowObject(engine::GameObject* go);
    void HideObject(engine::GameObject* go);
    // ---- level selection
    void LockLevels();
    void SelectLevel(int levelNum);
    // ---- garage
    void Garage();
    void BackFromGarage();
    void ChangeVehicle(const std::string& dir);
    void BuyVehicle();
    // Writes "Coins" into the garage coin text (after a free-cash reward).
    void ShowCoins();

    int vehicleCount() const { return static_cast<int>(vehicles.size()); }

private:
    bool SoundOn() const;
    void PlayOnce(const std::string& clip);
    void ApplySound();
    void ApplyControls();
    void UpdateArrows();
    bool VehicleOwned(int n) const;
    // Puts vehicle n on display the way an arrow press does: index, arrows, buttons, the
    // change sequence and the camera's swing back.
    void ShowVehicle(int n);
    float HalfFade() const;
    engine::Routine LaunchingSequence();
    engine::Routine WelcomeSequence();
    engine::Routine PanelTransition();
    engine::Routine SceneLoadSequence();
    engine::Routine MenuInterstitial(bool isQuitAd);
    engine::Routine AdLoadingFor(float seconds);
    engine::Routine NoVideoNotice(engine::Ref<engine::ui::Button> pressed);
    engine::Routine VehicleChangeSequence();
    // On the way out of the garage: a locked car on display gives way to the driven one.
    void ShowDrivenVehicle();
    // Stops a running vehicle change and puts its car on its stand.
    void EndChangeNow();
    rotate_around_object* garageRotator() const;
    bool registered_ = false;
    engine::RoutineHandle change_;
    float standY_ = 0.0f;  // stand height of the car the running change drops in
};

}  // namespace game
