/*
 * Loads the chosen escape level and ties it into the scene. On Awake it reads the lot file, solves
 * the lot to get par, builds the object tree, switches it on, hands the cars to the move history
 * and frames the camera. Update frames it again when the window's shape changes. LoadLevel starts
 * a delayed scene change and, in escape mode, also handles the replay event and the ads.
 */
#include "game/modes/escape/EscapeLevelManager.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/scene/Assets.h"
#include "engine/scene/LevelData.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"
#include "game/core/MenuSession.h"
#include "game/core/ModeTable.h"
#include "game/gameplay/LevelManagerUpdated.h"
#include "game/modes/escape/CarEscape.h"
#include "game/modes/escape/CarEscapeAdManager.h"
#include "game/modes/escape/CarEscapeLevelComplete.h"
#include "game/modes/escape/EscapeLevelBuilder.h"
#include "game/modes/escape/EscapeMoveHistory.h"
#include "game/services/AdmobAdsManager.h"
#include "game/services/AnalyticsEvents.h"
#include "game/services/AnalyticsHandler.h"

namespace game {

// Splits at the last slash, so "escape/07" loads number 7 from the folder "escape". A name without
// a slash, with nothing after it or with anything but digits there throws DataError, which Build
// catches.
EscapeLot EscapeLevelManager::ReadLot(const std::string& levelFile) {
    // "escape/07": the folder under assets/levels and the two-digit number of the file.
    const size_t slash = levelFile.rfind('/');
    int number = -1;
    if (slash != std::string::npos && slash + 1 < levelFile.size() &&
        levelFile.find_first_not_of("0123456789", slash + 1) == std::string::npos)
        number = std::stoi(levelFile.substr(slash + 1));
    if (number < 0)
        throw engine::DataError("level \"" + levelFile +
                                "\": expected a folder and a number, like \"escape/07\"");
    engine::LevelData doc = engine::LevelData::Load(levelFile.substr(0, slash), number);
    std::vector<std::string> rows;
    for (const engine::LevelData& row : doc["grid"].items()) rows.push_back(row.Text());
    return EscapeLot::Parse(rows, doc.file());
}

// The first manager to wake keeps the shared instance; a later one still builds its level but does
// not replace it.
void EscapeLevelManager::Awake() {
    if (!instance.get()) instance = this;
    Build(MenuSession::LevelNum);
}

void EscapeLevelManager::Build(int level) {
    if (level < 0 || level >= static_cast<int>(levelsEP.size())) {
        engine::Log::Error("ESCAPE", "no level file for level " + std::to_string(level));
        return;
    }
    try {
        lot_ = ReadLot(levelsEP[level]);
    } catch (const engine::DataError& e) {
        // A broken level file leaves an empty lot on screen, never a dead game.
        engine::Log::Error("ESCAPE", e.what());
        // Returns before anything is built, so par, the layout and the move history are left
        // untouched.
        return;
    }
    EscapeSolution best = EscapeSolver::Solve(lot_);
    par = static_cast<int>(best.moves.size());
    statesExplored = static_cast<int>(best.statesExplored);

    engine::SceneLoader loader(*engine::Runtime::Current());
    engine::GameObject* root =
        loader.BuildTree(EscapeLevelBuilder::Build(lot_), gameObject()->scene(),
                         engine::Assets::Path("levels/" + levelsEP[level] + ".json"));
    levelLayout = root;
    // The barrier's panel objects live on the scene's canvas, outside the level's tree.
    for (auto* done : root->GetComponentsInChildren<CarEscapeLevelComplete>(true)) {
        // Exit zones have pathEnabler set and are skipped; only the barrier needs the win text and
        // the button.
        if (done->pathEnabler) continue;
        done->levelCompleteText = levelCompleteText;
        done->nextBtn = nextBtn;
    }
    // Switched on only after the barrier has its references, so nothing in the tree starts running
    // without them.
    root->SetActive(true);

    // Kept in the same order as the lot's cars, with a null for one that is not found. Dropping
    // the entry would shift the later indexes, and the move history is given the lot and this list
    // together.
    std::vector<CarEscape*> cars;
    for (const EscapeCar& car : lot_.cars()) {
        engine::GameObject* go = gameObject()->scene()->Find(EscapeLevelBuilder::CarPath(car));
        cars.push_back(go ? go->GetComponent<CarEscape>() : nullptr);
    }
    if (auto* h = moveHistory.get()) {
        if (engine::GameObject* marker = gameObject()->scene()->Find(
                std::string(EscapeLevelBuilder::kRoot) + "/Hint Marker"))
            h->hintMarker = marker;
        h->Setup(lot_, cars, par);
    }
    FrameCamera();
}

void EscapeLevelManager::FrameCamera() {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return;
    framedAspect_ = cam->aspect();
    // The lot, its barrier and the road, seen from the front and above: near enough that the
    // lot's width (and the road beside it) fits across the window and its depth fits top to
    // bottom, whatever the window's shape. A tall window takes the camera further back: framed
    // for 16:9 only, the player's car sat off the left edge there.
    const float W = lot_.width() * EscapeLot::kCell, H = lot_.height() * EscapeLot::kCell;
    // Looks 6 to the right of the lot's centre, to bring the barrier and road into view.
    glm::vec3 look{W * 0.5f + 6.0f, 0.0f, H * 0.5f - 0.5f};
    const float tanHalf = std::tan(glm::radians(cam->fieldOfView * 0.5f));
    // The distance at which the width fits; `deep` is the same for the depth, and the larger one
    // wins. For a lot 18 by 18 and a 60 degree view, 16:9 gives about 18.5 across and 20.8 deep,
    // so depth decides. At an aspect of 0.5 across grows to about 66 and decides instead. The
    // floor of 0.1 prevents division by zero.
    const float across = (W + 20.0f) * 0.5f / (tanHalf * std::max(framedAspect_, 0.1f));
    const float deep = (H + 6.0f) * 0.5f / tanHalf;
    const float distance = std::max(across, deep) * 1.15f;
    // Normalised first, so `distance` is the true distance to the look point. The slope puts the
    // camera about 23 degrees off straight above, towards low z.
    glm::vec3 eye = look + glm::normalize(glm::vec3(0.0f, 1.0f, -0.42f)) * distance;
    cam->transform()->SetPosition(eye);
    cam->transform()->LookAt(look);
}

// A window resized during the level is framed again.
void EscapeLevelManager::Update() {
    if (engine::Camera* cam = engine::Camera::main();
        cam && std::abs(cam->aspect() - framedAspect_) > 1e-3f)
        FrameCamera();
}

// LevelNum counts from 0, so the title shows one more, while analytics gets the raw number.
void EscapeLevelManager::Start() {
    AnalyticsHandler::Send(events::EPLaunched);
    AnalyticsHandler::SendLevel(events::EPLevelLaunched, MenuSession::LevelNum);
    if (auto* ads = AdmobAdsManager::Instance.get()) ads->HideRect();
    if (auto* t = titleText.get())
        t->text = "ESCAPE PARKING   LEVEL " + std::to_string(MenuSession::LevelNum + 1);
}

// The scene change is started for every mode, but what follows the mode check is for escape only.
// The replay event is sent only if the level was not completed.
void EscapeLevelManager::LoadLevel(const std::string& levelName) {
    loading = true;
    StartRoutine(loadScene(levelName));
    if (MenuSession::modeName != scenes::kEscape) return;
    if (!CarEscapeLevelComplete::carEscapeCompleted)
        AnalyticsHandler::SendLevel(events::EPLevelReplay, MenuSession::LevelNum);
    // One count of escape reloads for the whole process, kept by the game's level manager.
    int& counter = LevelManagerUpdated::counter;
    // Counted before the test, so the first load shows no interstitial, the second does, and so on
    // alternately.
    ++counter;
    if (counter % 2 == 0)
        if (auto* ads = carEscapeAdManager.get()) ads->ShowInterstitialAd(true);
    if (auto* ads = AdmobAdsManager::Instance.get()) ads->HideRect();
}

// Takes the name by value because the routine goes on after the wait, when the caller's string may
// be gone.
engine::Routine EscapeLevelManager::loadScene(std::string sceneName) {
    co_await engine::WaitForSeconds{kLoadDelay};
    engine::SceneManager::LoadSceneAsync(sceneName);
}

ENGINE_REFLECT(EscapeLevelManager, engine::Behaviour) {
    r.field("levelsEP", &EscapeLevelManager::levelsEP)
        .field("carEscapeAdManager", &EscapeLevelManager::carEscapeAdManager)
        .field("moveHistory", &EscapeLevelManager::moveHistory)
        .field("levelCompleteText", &EscapeLevelManager::levelCompleteText)
        .field("nextBtn", &EscapeLevelManager::nextBtn)
        .field("titleText", &EscapeLevelManager::titleText)
        .field("levelLayout", &EscapeLevelManager::levelLayout)
        .field("par", &EscapeLevelManager::par)
        .field("statesExplored", &EscapeLevelManager::statesExplored)
        .field("loading", &EscapeLevelManager::loading)
        .readOnly();
    r.staticField("instance", &EscapeLevelManager::instance);
    r.op("LoadLevel", &EscapeLevelManager::LoadLevel)
        .op("loadScene", &EscapeLevelManager::loadScene);
}

}  // namespace game
