/*
 * Runs a Drawline level from its opening to the way out. Start activates the chosen level and puts
 * the car on its marker. Each unpaused frame Update lets Sample turn the held pointer into line
 * points, then ReleaseCheck locks the finished line and shows the marker, using the rayHit and
 * hitName that Sample left behind. Restart and Home first book a win already earned, then pass
 * through BeginLeaving, which admits one press, and load the next scene after a delay.
 */
#include "game/modes/drawline/DrawlineParking.h"

#include <algorithm>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/device/Device.h"
#include "engine/graphics/LineRenderer.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/core/MenuSession.h"
#include "game/core/ModeTable.h"
#include "game/core/PrefKeys.h"
#include "game/modes/drawline/DrawlineCarController.h"
#include "game/modes/drawline/DrawlineDestinationDone.h"
#include "game/modes/drawline/DrawlinePause.h"
#include "game/services/AdmobAdsManager.h"
#include "game/services/AnalyticsEvents.h"
#include "game/services/AnalyticsHandler.h"

namespace game {

using engine::Device;
using engine::GameObject;
using engine::Input;
using engine::PlayerPrefs;

namespace {
// Sample compares these with the names of the objects its ray hits, so renaming either object in
// the scene breaks drawing.
constexpr const char* kFloor = "floor";
constexpr const char* kDestinationCube = "Destination Cube";
}  // namespace

void DrawlineParking::Start() {
    Device::StopSpinner();
    if (auto* t = coinsText.get())
        t->text = std::to_string(PlayerPrefs::GetInt(PrefKeys::DrawlineCoins));
    Device::SetOrientation(engine::ScreenOrientation::Portrait);

    // A session level outside the scene's list (a save from a longer level set, a hand-edited
    // value) plays the nearest level instead of reading past the list.
    int count = static_cast<int>(std::min(levels.size(), levelRestarterObj.size()));
    // count is the shorter of the two lists, so the index fits both. With 10 levels, a session
    // value of 12 plays index 9.
    LevelNum = count > 0 ? std::clamp(MenuSession::LevelNum, 0, count - 1) : 0;
    if (count > 0)
        if (auto* level = levels[static_cast<size_t>(LevelNum)].get()) level->SetActive(true);
    if (auto* t = levelText.get()) t->text = "LEVEL " + std::to_string(LevelNum + 1);

    playerCar = GameObject::FindWithTag("Player");
    if (count > 0) levelRestarter = levelRestarterObj[static_cast<size_t>(LevelNum)];
    if (auto* car = playerCar.get(); car && levelRestarter) {
        // The marker stands at the level's car start, so the level data reaches the car through
        // the marker's pose.
        car->transform()->SetPositionAndRotation(levelRestarter->position(),
                                                 levelRestarter->rotation());
        engine::Physics::SyncTransforms();
    }
    drawlineDestination = GameObject::FindObjectOfType<DrawlineDestinationDone>();
    pause = GameObject::FindObjectOfType<DrawlinePause>();

    if (PlayerPrefs::GetInt(PrefKeys::Tutorial) == 0) {
        // Stored before the hint runs, so it is shown once per saved profile even if the player
        // leaves halfway.
        PlayerPrefs::SetInt(PrefKeys::Tutorial, 1);
        StartRoutine(TutorialRoutine());
    }
    if (GameObject* p = GameObject::Find("destination pointer")) {
        // The reference is kept before the pointer is hidden, and RespawnHint uses it to show the
        // pointer later.
        respawnPointer = p;
        p->SetActive(false);
    }
    AnalyticsHandler::Send(events::DPLaunched);
    AnalyticsHandler::SendLevel(events::DPLevelLaunched, LevelNum);
}

void DrawlineParking::Update() {
    // A pause also holds back the release check, so nothing is sampled or locked while the menu is
    // up.
    if (auto* p = pause.get(); p && p->paused) return;
    Sample();
    ReleaseCheck();
    WatchForPointerlessPlay();
}

void DrawlineParking::Sample() {
    // Three conditions must hold: the button is down, a drawing is in progress, and the line has
    // not been locked by an earlier release or a win.
    if (!Input::GetMouseButton(0) || !drawNow || !canDraw) return;
    engine::Camera* cam = mainCamera.get() ? mainCamera.get() : engine::Camera::main();
    if (!cam) return;
    engine::RaycastHit h;
    rayHit = engine::Physics::Raycast(cam->ScreenPointToRay(Input::mousePosition()), h);
    if (!rayHit) {
        // Off every collider the points so far are kept, but rayHit is false, so a release there
        // does not lock the line.
        hitName.clear();
        return;
    }
    hitName = h.gameObject()->name;
    if (hitName == kFloor) {
        // Only x is compared, exactly: a stroke straight up or down the screen adds nothing
        // until it turns.
        if (touchPositions.empty() || h.point.x != touchPositions.back().x)
            touchPositions.push_back(h.point);
        if (auto* line = Line.get()) {
            line->SetPositionCount(static_cast<int>(touchPositions.size()));
            // Rewrites all the points each time, so the renderer always mirrors touchPositions.
            for (size_t i = 0; i < touchPositions.size(); ++i) {
                line->SetPosition(static_cast<int>(i), touchPositions[i]);
                // A point that reads back as exactly the origin is replaced by the newest one, so
                // the line does not jump to the world's centre.
                if (line->GetPosition(static_cast<int>(i)) == glm::vec3(0.0f))
                    line->SetPosition(static_cast<int>(i), touchPositions.back());
            }
        }
    } else if (hitName == kDestinationCube && !isDrwaingStoped) {
        // Ends sampling while hitName keeps the cube's name, which makes ReleaseCheck leave this
        // drawing alone.
        drawNow = false;
    }
}

void DrawlineParking::ReleaseCheck() {
    // Handles a stroke that ends on something other than the destination cube. It uses the last
    // sampled hit, which is why Update runs Sample first.
    if (!rayHit || !Input::GetMouseButtonUp(0) || hitName == kDestinationCube) return;
    auto* line = Line.get();
    auto* dest = drawlineDestination.get();
    // A line without points means the floor was never touched, and a cleared level must not get
    // its marker back.
    if (!line || line->positionCount() < 1 || !dest || dest->isLevelCleared) return;
    // From here the line cannot grow; a tap on the restart marker turns drawing on again.
    canDraw = false;
    if (auto* car = playerCar.get())
        if (auto* body = car->GetComponent<engine::Rigidbody>())
            body->SetConstraints(engine::RigidbodyConstraints::FreezeAll);
    if (auto* marker = levelRestarter.get()) marker->gameObject()->SetActive(true);
    if (PlayerPrefs::GetInt(PrefKeys::respawnPointer) == 0) {
        PlayerPrefs::SetInt(PrefKeys::respawnPointer, 1);
        StartRoutine(RespawnHint());
    }
}

// Discards a stroke that is still being drawn. A locked line has canDraw false and is left as it
// is.
void DrawlineParking::DropUnfinishedStroke() {
    if (!drawNow || !canDraw) return;
    drawNow = false;
    // Without this, the button release that follows could still pass ReleaseCheck's first test on
    // the old hit.
    rayHit = false;
    hitName.clear();
    touchPositions.clear();
    if (auto* line = Line.get()) line->SetPositionCount(0);
}

engine::Routine DrawlineParking::RespawnHint() {
    if (auto* p = respawnPointer.get()) p->SetActive(true);
    co_await engine::WaitForSeconds{3.0};
    if (auto* p = respawnPointer.get()) p->SetActive(false);
}

void DrawlineParking::WatchForPointerlessPlay() {
    // Latched on the first click or touch: from then on the hint is kept hidden, whatever keys are
    // pressed.
    if (Input::GetMouseButtonDown(0) || Input::touchCount() > 0) pointerUsed_ = true;
    // Esc (Cancel) is the pause, which a mouse player uses too: it does not count as playing
    // by keys.
    bool padOrKeys = Input::GetButtonDown("Submit") || Input::GetAxis("Horizontal") != 0.0f ||
                     Input::GetAxis("Vertical") != 0.0f;
    if (auto* hint = pointerNeeded.get()) {
        if (pointerUsed_)
            hint->SetActive(false);
        else if (padOrKeys)
            hint->SetActive(true);
    }
}

// The level waits 1.5 s before it goes: a second press meanwhile (a player unsure the first
// one took, or Home after Retry) would count a second restart, cut short the interstitial it
// asked for, or race two loads. The first press decides.
bool DrawlineParking::BeginLeaving() {
    if (leaving_) return false;
    leaving_ = true;
    // ...and the buttons fade and stop taking presses, so the player sees that it took.
    std::vector<GameObject*> buttons;
    // The bar is found as the parent of the level label, so only buttons under that same parent
    // are faded; moving the label elsewhere would change which ones.
    if (auto* t = levelText.get())
        if (engine::Transform* bar = t->transform()->parent())
            for (auto* b : bar->gameObject()->GetComponentsInChildren<engine::ui::Button>())
                buttons.push_back(b->gameObject());
    // Added separately, since it is not looked up through the bar.
    if (auto* next = nextBtn.get()) buttons.push_back(next);
    for (GameObject* b : buttons) {
        auto* group = b->GetComponent<engine::ui::CanvasGroup>();
        // Reuses a group the button already has, so its settings are changed in place and no
        // second one is added.
        if (!group) group = b->AddComponent<engine::ui::CanvasGroup>();
        group->alpha = 0.45f;
        group->interactable = false;
    }
    return true;
}

// The win is earned the moment the car is in the bay; a Retry or Home pressed during the
// celebration that follows books it before the scene goes, so the progress is never lost.
// A Retry still replays the level that was just played.
void DrawlineParking::BookParkedWin(bool replayThisLevel) {
    auto* done = engine::GameObject::FindObjectOfType<DrawlineDestinationDone>();
    // Nothing to book without a parking spot, before the car has arrived, or once the win is
    // already booked.
    if (!done || !done->isLevelCleared || DrawlineDestinationDone::DPcompleted) return;
    done->LevelComplete();
    // LevelComplete has moved the session on, so the number is put back: after winning level 3 the
    // session points to 4, and a Retry sets it to 3 again.
    if (replayThisLevel) MenuSession::LevelNum = LevelNum;
}

void DrawlineParking::Restart() {
    // Checked before booking, so a second press has no effect at all.
    if (leaving_) return;
    BookParkedWin(true);
    if (!BeginLeaving()) return;
    DrawlineCarController::hurdled = false;
    StartRoutine(loadScene(scenes::kDrawline));
    if (MenuSession::modeName == scenes::kDrawline) {
        // A win booked above has already set the flag, so retrying after a win is not reported as
        // a replay.
        if (!DrawlineDestinationDone::DPcompleted)
            AnalyticsHandler::SendLevel(events::DPLevelReplay, LevelNum);
        ++counter;
        // The count is static and survives the reload, so the ad comes on every second count: not
        // at 1, but at 2, then 4.
        if (counter % 2 == 0) StartRoutine(ShowAdRoutine());
    }
}

void DrawlineParking::Home() {
    if (leaving_) return;
    BookParkedWin(false);
    if (!BeginLeaving()) return;
    DrawlineCarController::hurdled = false;
    StartRoutine(loadScene(scenes::kMenu));
    if (Device::networkReachable())
        if (auto* ads = AdmobAdsManager::Instance.get()) ads->showBanner();
}

// The name is taken by value because the routine resumes after the caller has returned; a
// reference could point to a string that no longer exists.
engine::Routine DrawlineParking::loadScene(std::string sceneName) {
    // Longer than the 1 s after which ShowAdRoutine asks for the interstitial, so on a Restart the
    // request goes out before the load begins.
    co_await engine::WaitForSeconds{1.5};
    engine::SceneManager::LoadSceneAsync(sceneName);
}

void DrawlineParking::SetCoins() {
    // AddInt returns the new total, so the label shows the stored value and not a separate count.
    int coins = PlayerPrefs::AddInt(PrefKeys::DrawlineCoins, 1);
    if (auto* t = coinsText.get()) t->text = std::to_string(coins);
}

void DrawlineParking::ShowInterstitialAd(bool) { StartRoutine(ShowAdRoutine()); }

engine::Routine DrawlineParking::ShowAdRoutine() {
    // Offline the loading panel is never shown, since no ad could follow it.
    if (!Device::networkReachable()) co_return;
    if (auto* o = adLoading.get()) o->SetActive(true);
    co_await engine::WaitForSeconds{1.0};
    if (auto* ads = AdmobAdsManager::Instance.get()) ads->ShowInterstitial();
    co_await engine::WaitForSeconds{2.0};
    if (auto* o = adLoading.get()) o->SetActive(false);
}

engine::Routine DrawlineParking::TutorialRoutine() {
    if (auto* p = infoPointer.get()) p->SetActive(true);
    co_await engine::WaitForSeconds{2.4};
    if (auto* p = infoPointer.get()) p->SetActive(false);
}

// Ends a drawing with a short delay. The flag is set at once and stops Sample from ending the
// stroke at the cube, while drawNow stays on for 0.1 s more, so floor points are still added in
// that time.
engine::Routine DrawlineParking::DrwaingStopped() {
    isDrwaingStoped = true;
    co_await engine::WaitForSeconds{0.1};
    drawNow = false;
}

ENGINE_REFLECT(DrawlineParking, engine::Behaviour) {
    r.field("levels", &DrawlineParking::levels)
        .field("levelRestarterObj", &DrawlineParking::levelRestarterObj)
        .field("Line", &DrawlineParking::Line)
        .field("mainCamera", &DrawlineParking::mainCamera)
        .field("coinsText", &DrawlineParking::coinsText)
        .field("levelText", &DrawlineParking::levelText)
        .field("infoPointer", &DrawlineParking::infoPointer)
        .field("clearedText", &DrawlineParking::clearedText)
        .field("nextBtn", &DrawlineParking::nextBtn)
        .field("adLoading", &DrawlineParking::adLoading)
        .field("pointerNeeded", &DrawlineParking::pointerNeeded)
        .field("LevelNum", &DrawlineParking::LevelNum)
        .field("touchPositions", &DrawlineParking::touchPositions)
        .field("canDraw", &DrawlineParking::canDraw)
        .field("isDrwaingStoped", &DrawlineParking::isDrwaingStoped)
        .field("rayHit", &DrawlineParking::rayHit)
        .field("hitName", &DrawlineParking::hitName)
        .field("playerCar", &DrawlineParking::playerCar)
        .field("levelRestarter", &DrawlineParking::levelRestarter)
        .field("drawlineDestination", &DrawlineParking::drawlineDestination)
        .field("respawnPointer", &DrawlineParking::respawnPointer)
        .field("pause", &DrawlineParking::pause);
    // These two belong to the class and not to an instance, so their values carry over from one
    // scene load to the next.
    r.staticField("drawNow", &DrawlineParking::drawNow)
        .staticField("counter", &DrawlineParking::counter);
    r.op("Restart", &DrawlineParking::Restart)
        .op("Home", &DrawlineParking::Home)
        .op("loadScene", &DrawlineParking::loadScene)
        .op("SetCoins", &DrawlineParking::SetCoins)
        .op("ShowInterstitialAd", &DrawlineParking::ShowInterstitialAd)
        .op("ShowAdRoutine", &DrawlineParking::ShowAdRoutine)
        .op("TutorialRoutine", &DrawlineParking::TutorialRoutine)
        .op("DrwaingStopped", &DrawlineParking::DrwaingStopped);
}

}  // namespace game
