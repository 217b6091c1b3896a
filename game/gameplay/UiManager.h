#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
class Rigidbody;
class Transform;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine
namespace vehicle {
class CarController;
class ChaseCamera;
class PedalButton;
}  // namespace vehicle

namespace game {

// The HUD controller of the driving scene: steering scheme from "Controls", gear, the
// one-touch pedal, horn, music, camera height, damage bars, the failed panel, pause and the
// navigation buttons with their ad moments.
class UiManager : public engine::Behaviour {
public:
    // HUD.
    engine::Ref<engine::GameObject>
        gear;  // the gear control: holds the lever (a scrollbar, tag "gear")
    engine::Ref<engine::ui::Image> gearBtn, gearBtnBP;
    // The music button's picture: a speaker while the music plays, a crossed one while muted.
    engine::Ref<engine::ui::Image> musicIcon;
    std::string gearForwardSprite = "ArrowUp", gearReverseSprite = "ArrowDown";
    engine::Ref<engine::ui::Image> gasBtn, brakeBtn;
    engine::Ref<engine::Transform> oneTouchGearPos;
    engine::Ref<engine::GameObject> oneTouchPedal;            // shown only in One Touch Parking
    engine::Ref<engine::GameObject> seatBeltBtn, engineBtn;   // the driving school's buttons
    engine::Ref<engine::GameObject> seatBeltAnim;             // the buckle's pulse
    std::vector<std::string> engineSprites{"Play", "Pause"};  // the engine button: off, running
    engine::Ref<engine::ui::Text> levelText;                  // mode and level, top of the screen
    engine::Ref<engine::AudioSource> onePlayShotter, BgMusic;
    std::string horn = "horn", gearClip = "click", faileSFX = "fail";
    bool isSeatBeltBind = false;
    bool brakeNow = false;
    // Damage and outcome.
    std::vector<engine::Ref<engine::GameObject>> damageBars;  // six bars, 0..5
    engine::Ref<engine::GameObject> hitDialogue;              // the hit-remark template
    engine::Ref<engine::GameObject> failedPanel, doubleCoinsBtn, greatJobPanel, clearedPanel,
        bannerBG;
    std::vector<engine::Ref<engine::GameObject>> stars;
    engine::Ref<engine::ui::Text> rewardText;  // what the win paid, on the cleared panel
    // Pause and navigation.
    engine::Ref<engine::GameObject> pausePanel, loadingPanel, adLoading, adNotAvail;
    engine::Ref<engine::Rigidbody> carRigidbody;
    // Cut-aways and tutorials.
    engine::Ref<engine::GameObject> signInstructionsPanel, _okayBtn, animCam, cameraRig;
    engine::Ref<engine::GameObject> oneTouchTut, otmGearPointer;

    static inline engine::Ref<UiManager> instance;
    static inline int damage = 5;  // index of the highest damage bar still shown

    void ChangeGear(engine::GameObject* control);
    void OneTouchGasPressed(engine::GameObject* pedal);
    void OneTouchGasReleased(engine::GameObject* pedal);
    void Horn();
    void Music();
    void ShowMusicState();
    bool ResultShown() const;  // the failed, great-job or cleared panel is up
    void ChangeCam();
    void FailedFunc();
    // One obstacle's bar: hides the highest bar left; the hit that finds none left fails.
    void TakeDamage();
    void PauseGame();
    void ResumeGame();
    void RestartGame();
    void Next();
    void Home();
    void ShowInterstitialAd(bool isAdmob);
    void AdNotAvail();
    void HaltGame(float wait);
    void ChangeSimulationMode(const std::string& behaviorType);
    void SeatBelt();
    void CheckSeatBelt();
    void ChangeEngineSprite();
    void HideInfo();
    void CutSceneRoutine();
    // Stands the car back on its wheels where it is (the HUD's reset button).
    void ResetCar();
    void ShowOneTouchTut();
    void PlayGearPointer();

    // A one-shot sound, heard only while "Sound" is 0.
    static void PlaySfx(engine::AudioSource* source, const std::string& clip);

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;

private:
    vehicle::CarController* car() const;
    vehicle::ChaseCamera* chase() const;
    engine::Routine ShowAdRoutine();
    engine::Routine LoadAfter(std::string scene, int buildIndex);
    engine::Routine OneTouchTutorial();
    engine::Routine Notice(engine::Ref<engine::GameObject> go, float seconds);
    engine::Routine Halt(float wait);
    engine::Routine CutAway();
    void ApplySteeringScheme();
    void ShowBannerIfOnline();
    engine::Ref<vehicle::ChaseCamera> chase_;
};

}  // namespace game
