#pragma once
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
class GameObject;
class LineRenderer;
class Transform;
struct Ray;
namespace ui {
class Text;
}
}  // namespace engine

namespace game {

class DrawlineDestinationDone;
class DrawlinePause;

// The Drawline level controller: sets the chosen level up in portrait, turns the finger's
// stroke over the ground into the car's path, and runs restart, next level, home, the coin
// counter and the interstitial on every second restart.
class DrawlineParking : public engine::Behaviour {
public:
    // ---- scene data
    std::vector<engine::Ref<engine::GameObject>> levels;
    std::vector<engine::Ref<engine::Transform>> levelRestarterObj;
    engine::Ref<engine::LineRenderer> Line;
    engine::Ref<engine::Camera> mainCamera;
    engine::Ref<engine::ui::Text> coinsText;
    engine::Ref<engine::ui::Text> levelText;
    engine::Ref<engine::GameObject> infoPointer;
    engine::Ref<engine::GameObject> clearedText, nextBtn;
    engine::Ref<engine::GameObject> adLoading;
    // Shown while only keys or a pad have been used: drawing needs a pointer.
    engine::Ref<engine::GameObject> pointerNeeded;

    // ---- runtime
    int LevelNum = 0;
    std::vector<glm::vec3> touchPositions;
    bool canDraw = true;
    bool isDrwaingStoped = false;
    // The last ray cast while drawing: whether it hit a collider, and that object's name
    // (kept across frames for the release check; the hit record itself is per frame).
    bool rayHit = false;
    std::string hitName;
    engine::Ref<engine::GameObject> playerCar;
    engine::Ref<engine::Transform> levelRestarter;
    engine::Ref<DrawlineDestinationDone> drawlineDestination;
    engine::Ref<engine::GameObject> respawnPointer;
    engine::Ref<DrawlinePause> pause;  // found at set-up; none in a scene without one

    static inline bool drawNow = false;
    static inline int counter = 0;

    void Start() override;
    void Update() override;

    void Restart();
    void Home();
    engine::Routine loadScene(std::string sceneName);
    void SetCoins();
    void ShowInterstitialAd(bool isAdmob);
    engine::Routine ShowAdRoutine();
    engine::Routine TutorialRoutine();
    engine::Routine DrwaingStopped();

    // A Restart or Home has been pressed and the scene is about to go.
    bool leaving() const { return leaving_; }
    // Forgets a stroke still under the finger (the pause came mid-drag): the release that
    // follows must not send the car along half a line.
    void DropUnfinishedStroke();

private:
    void BookParkedWin(bool replayThisLevel);
    void Sample();
    void ReleaseCheck();
    engine::Routine RespawnHint();
    void WatchForPointerlessPlay();
    bool BeginLeaving();
    bool pointerUsed_ = false;
    bool leaving_ = false;
};

}  // namespace game
