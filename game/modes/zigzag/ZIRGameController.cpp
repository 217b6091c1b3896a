/*
 * Runs one endless-road session from start to result screen. Start picks the car, seeds the road
 * and lays its first sections; LateUpdate lays more as the car nears the last piece and moves the
 * camera along. Update reads the buttons according to the state: over, paused or running. Points
 * arrive through ChangeScore, which can raise the speed or call Victory, while GameOver ends the
 * run after a delay. Both endings share the ending_ flag, so a run ends once, and both pass
 * through ShowResult, which banks the score.
 */
#include "game/modes/zigzag/ZIRGameController.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/device/Device.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/MeshLibrary.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/core/PrefKeys.h"
#include "game/modes/zigzag/ZIRHelpers.h"
#include "game/modes/zigzag/ZIRShop.h"
#include "game/services/AdmobAdsManager.h"
#include "game/services/AnalyticsEvents.h"
#include "game/services/AnalyticsHandler.h"

namespace game {

using engine::GameObject;

namespace {
// The best score is kept per scene: a scene named "Road" stores it under "Road_HighScore".
std::string HighScoreKey() { return engine::SceneManager::activeSceneName() + "_HighScore"; }

// An unset reference is skipped, so a scene may leave out any of these screens.
void Show(const engine::Ref<GameObject>& go, bool on) {
    if (auto* g = go.get()) g->SetActive(on);
}
// A selected object that is hidden does not count, so a button left selected on a closed screen
// cannot hold back Submit.
bool UiHasFocus() {
    auto* es = engine::ui::EventSystem::current();
    GameObject* focus = es ? es->currentSelectedGameObject() : nullptr;
    return focus && focus->activeInHierarchy();
}
}  // namespace

// Searches by tag on each call and keeps nothing, so it follows scene changes. It returns null
// when no tagged object carries the controller, and callers must check for that.
ZIRGameController* ZIRGameController::Live() {
    GameObject* go = GameObject::FindWithTag("GameController");
    return go ? go->GetComponent<ZIRGameController>() : nullptr;
}

// The pause screen is on in the scene so that its widgets set up; Start hides it.
void ZIRGameController::Awake() { Show(pauseCanvas, true); }

void ZIRGameController::Start() {
    engine::Device::StopSpinner();
    // Adding 0 leaves the score as it is but runs the display path, so the text shows the starting
    // value.
    ChangeScore(0);
    Show(gameOverCanvas, false);
    Show(victoryCanvas, false);
    Show(pauseCanvas, false);

    highScore = engine::PlayerPrefs::GetInt(HighScoreKey(), 0);
    zir::SetText(highScoreText.get(), highScoreTextPrefix + std::to_string(highScore));

    itemDropList.clear();
    // Each object is entered dropChance times, so an even pick from the list is weighted: chances
    // 3 and 1 make four entries, or 75% and 25%. An entry with no object takes part as well and
    // stands for a piece without an item.
    for (const ItemDrop& drop : itemDrops)
        for (int i = 0; i < drop.dropChance; ++i) itemDropList.push_back(drop.droppedObject);

    currentPlayer = engine::PlayerPrefs::GetInt(PrefKeys::CurrentPlayer, currentPlayer);
    // This has to come before the positions are read below, since it sets currentVehicle, whose
    // place becomes the origin of the distance covered.
    SetPlayer(currentPlayer);

    if (auto* car = currentVehicle.get()) playerPos = playerPrevPos = car->transform()->position();
    startPos_ = playerPos;
    if (!cameraObject) cameraObject = GameObject::FindWithTag("MainCamera");

    // The shared sound setting silences the runner's music as it does every other scene's.
    if (auto* music = BgMusic.get(); music && !zir::SoundOn()) music->mute = true;

    // The road draws from a stream of its own, so when and how often the player taps never
    // changes the road a seed gives.
    roadSeed_ = engine::Random::NextSeed();
    // Seeding must come before the first section is laid, because the pieces draw from this
    // stream.
    road_.Seed(roadSeed_);
    createSection(precreateRoads);
    LevelUpEffect();
    AnalyticsHandler::Send(events::ZigzagLaunched);
}

void ZIRGameController::SetPlayer(int playerNumber) {
    if (playerObjects.empty()) return;
    // A stored choice beyond this scene's cars (an older save) falls back to the first car
    // rather than leaving the run without one.
    if (playerNumber < 0 || playerNumber >= static_cast<int>(playerObjects.size()))
        playerNumber = 0;
    // Only the chosen car is left active. The choice is not written back to the preferences, so a
    // fallback here does not replace the stored number.
    currentPlayer = playerNumber;
    for (size_t i = 0; i < playerObjects.size(); ++i)
        if (auto* p = playerObjects[i].get()) p->SetActive(static_cast<int>(i) == playerNumber);
    currentVehicle = playerObjects[playerNumber];
}

// One repetition lays either a whole straight run or a single corner, and previousWasATurn makes
// them alternate. Without a corner template each repetition is a straight run. Without a straight
// one, a repetition after a corner only clears the flag, so corners appear on every other
// repetition. Building stops when there is no last piece to continue from.
void ZIRGameController::createSection(int sectionCount) {
    for (int i = 0; i < sectionCount; ++i) {
        if (!nextRoadSection) return;
        if (previousWasATurn || !roadTurn) {
            if (roadStraight)
                BuildStraightRun();
            else
                previousWasATurn = false;  // the next repetition tries a corner
        } else {
            BuildCorner();
        }
    }
}

// Each piece is placed one road size beyond the last and becomes the new nextRoadSection. The
// length is rounded to whole pieces, so a draw of 3.6 gives 4. If it rounds to 0 nothing is laid,
// yet the flag is still cleared and a corner follows.
void ZIRGameController::BuildStraightRun() {
    int n = static_cast<int>(std::lround(road_.Range(roadSectionLength.x, roadSectionLength.y)));
    // Drawn once per run, so the items of one run share the same sideways offset instead of
    // scattering. Adding, removing or reordering draws from road_ changes the road that a given
    // seed produces.
    float o = road_.Range(-itemDropOffset, itemDropOffset);
    const float size = static_cast<float>(defaultRoadSize);
    for (int k = 0; k < n; ++k) {
        glm::vec3 pos = nextRoadSection->transform()->position();
        glm::quat rot = roadStraight->transform()->rotation();
        // A direction of 0 runs along +z with the template's own rotation; any other runs along
        // +x, turned by 90 degrees.
        if (roadDirection != 0.0f) {
            pos += glm::vec3(size, 0, 0);
            rot = engine::math::FromEuler({0, 90, 0});
        } else {
            pos += glm::vec3(0, 0, size);
        }
        GameObject* piece = engine::Instantiate(roadStraight.get(), pos, rot);
        nextRoadSection = piece;

        if (!itemDropList.empty()) {
            const auto& pick = itemDropList[road_.Range(0, static_cast<int>(itemDropList.size()))];
            if (GameObject* t = pick.get()) {
                GameObject* item = engine::Instantiate(t, pos, t->transform()->rotation());
                item->transform()->Translate(piece->transform()->right() * o, engine::Space::Self);
            }
        }
        // The first and last pieces stay bare because they adjoin corners: a run of 5 decorates
        // pieces 1, 2 and 3, and a run of 2 none.
        if (k > 0 && k < n - 1) PlaceDecoration(piece);
    }
    previousWasATurn = false;
}

// Puts one random detail beside a road piece, resting on the ground object's height and given a
// random yaw.
void ZIRGameController::PlaceDecoration(GameObject* piece) {
    if (groundDetails.empty()) return;
    GameObject* t = groundDetails[road_.Range(0, static_cast<int>(groundDetails.size()))].get();
    if (!t) return;
    glm::vec3 pos = piece->transform()->position();
    if (auto* ground = groundObject.get()) pos.y += ground->transform()->position().y;
    GameObject* detail = engine::Instantiate(t, pos, t->transform()->rotation());
    float width = 0.0f;
    // The detail's scaled mesh width is added to the distance so that a wide object stays clear of
    // the road. With no renderer or no registered mesh the width counts as 0.
    if (auto* r = detail->GetComponentInChildren<engine::MeshRenderer>(true))
        if (auto mesh = engine::MeshLibrary::Get(r->meshName()))
            width = mesh->bounds.Size().x * r->transform()->lossyScale().x;
    // With width 2, road size 10 and detailsOffset 5, the detail lands 12 to 17 from the piece's
    // centre.
    float m = width + static_cast<float>(defaultRoadSize);
    glm::vec3 right = piece->transform()->right();
    // The sign picks the side away from the next leg. On a +x leg the piece's right is -z and the
    // next leg goes +z; on a +z leg the negative range points to -x, given an unrotated template,
    // and the next leg goes +x.
    if (roadDirection == 90.0f)
        detail->transform()->Translate(right * road_.Range(m, m + detailsOffset),
                                       engine::Space::World);
    else if (roadDirection == 0.0f)
        detail->transform()->Translate(right * road_.Range(-m - detailsOffset, -m),
                                       engine::Space::World);
    detail->transform()->Rotate(glm::vec3(0, 1, 0), static_cast<float>(road_.Range(0, 360)),
                                engine::Space::World);
}

// The corner is placed one step along the old leg, while roadDirection already holds the new one
// for the pieces that follow. With size 10 and the last piece at z = 40, the corner sits at z = 50
// and the next straight piece 10 further along x.
void ZIRGameController::BuildCorner() {
    glm::vec3 pos = nextRoadSection->transform()->position();
    glm::quat rot = roadTurn->transform()->rotation();
    const float size = static_cast<float>(defaultRoadSize);
    if (roadDirection != 90.0f) {
        roadDirection = 90.0f;
        pos += glm::vec3(0, 0, size);
    } else {
        roadDirection = 0.0f;
        pos += glm::vec3(size, 0, 0);
        // The same template serves both corners; the one leading from +x back to +z is turned by
        // 180 degrees.
        rot = engine::math::FromEuler({0, 180, 0});
    }
    nextRoadSection = engine::Instantiate(roadTurn.get(), pos, rot);
    previousWasATurn = true;
}

void ZIRGameController::LateUpdate() {
    GameObject* car = currentVehicle.get();
    if (!car) return;
    glm::vec3 carPos = car->transform()->position();
    // The distance is taken to the last piece laid. At most one section is added per frame, so
    // buildAheadDistance has to leave room for a short section such as a lone corner.
    if (auto* next = nextRoadSection.get();
        next && glm::distance(carPos, next->transform()->position()) < buildAheadDistance)
        createSection(1);
    if (auto* cam = cameraObject.get()) {
        // Only x and z follow the car; the camera keeps its own height.
        glm::vec3 p = cam->transform()->position();
        cam->transform()->SetPosition({carPos.x, p.y, carPos.z});
    }
    // A screen-space message keeps the place its screen gives it.
    if (auto* msg = messageObject.get(); msg && !msg->GetComponent<engine::ui::RectTransform>())
        msg->transform()->SetPosition(carPos);
}

void ZIRGameController::Update() {
    using engine::Input;
    if (isGameOver) {
        // The shop over the result screen takes the buttons while it is open, and a button the
        // keys or pad moved to takes Submit: it presses that button instead of playing again.
        if (!GameObject::FindObjectOfType<ZIRShop>()) {
            if (Input::GetButtonDown(confirmButton) && !UiHasFocus())
                Restart();
            else if (Input::GetButtonDown(pauseButton))
                MainMenu();
        }
        // Reported once per run, on the first update after the result appears.
        if (!eventCalled) {
            eventCalled = true;
            // A car that died was removed with its run: there is no distance to report.
            if (auto* car = currentVehicle.get()) {
                // This is the straight line from the start, not the length of the road driven: 30
                // along z and 40 along x count as 50.
                distanceCovered = glm::distance(startPos_, car->transform()->position());
                AnalyticsHandler::Send(events::ZigzagDistance, distanceCovered);
            }
        }
    } else if (isPaused) {
        // A pause-screen button the keys or pad moved to takes Submit alone: muting the sound
        // from the keyboard must not also throw the player back into the run.
        if (Input::GetButtonDown(pauseButton) ||
            (Input::GetButtonDown(confirmButton) && !UiHasFocus()))
            Unpause();
    } else if (engine::Time::frameCount() != resumedFrame_) {
        // Space on the chosen RESUME button resumed the run before this update: the same press
        // must not also turn the car.
        if (Input::GetButtonDown(turnButton)) TurnPlayer();
        if (Input::GetButtonDown(pauseButton)) Pause();
    }

    auto* cam = cameraObject.get();
    auto* ground = groundObject.get();
    // The ground object stays under the camera, and its texture is shifted against the movement so
    // that the surface seems to pass by. Moving 5 along x changes the offset by -2. playerPos
    // therefore holds the camera's position here, height included, not the car's.
    if (cam && ground) {
        glm::vec3 c = cam->transform()->position();
        ground->transform()->SetPosition({c.x, ground->transform()->position().y, c.z});
        playerPos = c;
        if (auto* r = ground->GetComponent<engine::MeshRenderer>())
            r->SetTextureOffset(glm::vec2(-0.4f * playerPos.x, -0.4f * playerPos.z));
        playerPrevPos = playerPos;
    }
}

// Steps through turnDirections and wraps at the end: with two entries, index 1 goes back to 0.
// Without a list the heading flips between 0 and 90. The car receives the new heading as a
// "SetTurn" message; this method does not rotate it.
void ZIRGameController::TurnPlayer() {
    if (isPaused || !currentVehicle) return;
    if (!turnDirections.empty()) {
        turnDirectionIndex = turnDirectionIndex + 1 >= static_cast<int>(turnDirections.size())
                                 ? 0
                                 : turnDirectionIndex + 1;
        turnDirection = turnDirections[turnDirectionIndex];
    } else {
        turnDirection = turnDirection == 0.0f ? 90.0f : 0.0f;
    }
    engine::Runtime::Current()->SendMessage(currentVehicle.get(), "SetTurn",
                                            static_cast<double>(turnDirection));
}

void ZIRGameController::ShowScore() {
    zir::SetText(scoreText.get(), std::to_string(score) + scoreTextSuffix);
    zir::PlayEffect(scoreText.get());
}

// Adds to the total and to increaseCount, the points gathered toward the next speed step. Reaching
// scoreToWin ends the run before any speed step is considered; a target of 0 or less means the run
// has no winning score.
void ZIRGameController::ChangeScore(int changeValue) {
    score += changeValue;
    ShowScore();
    increaseCount += changeValue;
    if (scoreToWin > 0 && score >= scoreToWin) {
        Victory();
        return;
    }
    if (increaseCount >= levelUpEveryScore) {
        // The surplus is carried over: with a step every 1000, a count of 900 plus 200 raises the
        // speed and leaves 100. One call gives at most one step, so 2500 points at once leave 1500
        // and the next call steps again.
        increaseCount -= levelUpEveryScore;
        StepSpeed();
    }
}

// Speed is the global time scale, so everything on game time quickens, not just the car. From 1.0,
// an increase of 0.1 gives 1.1. There is no upper limit here.
void ZIRGameController::StepSpeed() {
    gameSpeed += levelUpSpeedIncrease;
    engine::Time::SetTimeScale(gameSpeed);
    LevelUpEffect();
}

void ZIRGameController::LevelUp() { StepSpeed(); }

void ZIRGameController::LevelUpEffect() {
    if (auto* msg = messageObject.get()) {
        msg->SetActive(true);
        zir::PlayEffect(msg);
        // The earlier hide timer has to be stopped first, or it would switch off this newer
        // message too soon.
        StopRoutine(messageRoutine_);
        messageRoutine_ = StartRoutine(HideMessage());
        if (!levelUpMessages.empty())
            zir::SetText(
                msg,
                levelUpMessages[engine::Random::Range(0, static_cast<int>(levelUpMessages.size()))],
                "Base/Text");
    }
    if (!soundSourceTag.empty()) zir::PlayOnTagged(soundSourceTag, soundLevelUp);
}

// The message is read in a glance; it leaves the road clear again.
engine::Routine ZIRGameController::HideMessage() {
    // This waits in game time, so at speed 2 a messageTime of 2 passes in one real second, and the
    // message stays up while the run is paused.
    co_await engine::WaitForSeconds{messageTime};
    if (auto* msg = messageObject.get()) msg->SetActive(false);
}

// gameSpeed is left alone, since Unpause needs it to bring back the speed reached so far.
void ZIRGameController::Pause() {
    isPaused = true;
    engine::Time::SetTimeScale(0.0f);
    Show(pauseCanvas, true);
    Show(gameCanvas, false);
}

void ZIRGameController::Unpause() {
    isPaused = false;
    resumedFrame_ = engine::Time::frameCount();
    engine::Time::SetTimeScale(gameSpeed);
    Show(pauseCanvas, false);
    Show(gameCanvas, true);
}

// Common end of a lost or won run. It destroys the pause and game screens, so nothing may bring
// them back afterwards, and setting isGameOver moves Update over to the result screen's buttons.
// It adds the score to the stored money on each call, which is why both callers check ending_
// first.
void ZIRGameController::ShowResult(GameObject* screen) {
    isGameOver = true;
    if (auto* p = pauseCanvas.get()) engine::Destroy(p);
    if (auto* g = gameCanvas.get()) engine::Destroy(g);
    const std::string& key = moneyPrefKey;
    engine::PlayerPrefs::AddInt(key, score);
    // The best score is kept even when the scene has no screen to show it on.
    if (score > highScore) {
        highScore = score;
        engine::PlayerPrefs::SetInt(HighScoreKey(), highScore);
    }
    if (!screen) return;
    screen->SetActive(true);
    // The texts are set after the record is updated, so a score of 700 against an old best of 500
    // shows 700 on both lines.
    zir::SetText(screen, "SCORE " + std::to_string(score), "Base/TextScore");
    zir::SetText(screen, "HIGH SCORE " + std::to_string(highScore), "Base/TextHighScore");
}

// The flag is raised before the wait, so neither a second hit nor a win during the delay can end
// the run again. isGameOver stays false until the delay is over: Update still handles turning and
// pausing, and points scored meanwhile count in the result.
engine::Routine ZIRGameController::GameOver(float delay) {
    if (ending_) co_return;
    ending_ = true;
    co_await engine::WaitForSeconds{delay};
    ShowResult(gameOverCanvas.get());
    AnalyticsHandler::Send(events::ZigzagFailed);
    ShowInterstitialAd(true);
    if (!soundSourceTag.empty()) zir::PlayOnTagged(soundSourceTag, soundGameOver);
}

// Unlike GameOver it ends the run at once, and the car is told before the result screen appears.
// If a game over is already waiting, the win is ignored.
void ZIRGameController::Victory() {
    if (ending_) return;
    ending_ = true;
    if (auto* car = currentVehicle.get()) engine::Runtime::Current()->SendMessage(car, "Victory");
    ShowResult(victoryCanvas.get());
    if (!soundSourceTag.empty()) zir::PlayOnTagged(soundSourceTag, soundVictory);
}

// Leaving the run puts the game back to normal speed: a menu or a fresh run at the last
// run's speed (or frozen, from the pause screen) would play wrong.
void ZIRGameController::Restart() {
    engine::Time::SetTimeScale(1.0f);
    engine::SceneManager::LoadScene(engine::SceneManager::activeSceneName());
}

void ZIRGameController::MainMenu() {
    engine::Time::SetTimeScale(1.0f);
    engine::SceneManager::LoadScene(mainMenuLevelName);
}

// Starts the routine and returns, so GameOver goes on to its sound without waiting for the ad.
void ZIRGameController::ShowInterstitialAd(bool) { StartRoutine(ShowAdRoutine()); }

// Offline it leaves before the loading screen is shown. The one-second wait is in real time, so a
// raised or stopped time scale cannot shorten or freeze it, and the loading screen is hidden even
// when there is no ads manager.
engine::Routine ZIRGameController::ShowAdRoutine() {
    if (!engine::Device::networkReachable()) co_return;
    Show(adLoading, true);
    co_await engine::WaitForSecondsRealtime{1.0};
    if (auto* ads = AdmobAdsManager::Instance.get()) ads->ShowInterstitial();
    Show(adLoading, false);
}

ENGINE_REFLECT(ZIRGameController, engine::Behaviour) {
    r.field("playerObjects", &ZIRGameController::playerObjects)
        .field("currentPlayer", &ZIRGameController::currentPlayer)
        .field("currentVehicle", &ZIRGameController::currentVehicle)
        .field("cameraObject", &ZIRGameController::cameraObject)
        .field("groundObject", &ZIRGameController::groundObject)
        .field("playerPos", &ZIRGameController::playerPos)
        .field("playerPrevPos", &ZIRGameController::playerPrevPos)
        .field("roadStraight", &ZIRGameController::roadStraight)
        .field("roadTurn", &ZIRGameController::roadTurn)
        .field("nextRoadSection", &ZIRGameController::nextRoadSection)
        .field("defaultRoadSize", &ZIRGameController::defaultRoadSize)
        .field("roadDirection", &ZIRGameController::roadDirection)
        .field("previousWasATurn", &ZIRGameController::previousWasATurn)
        .field("roadSectionLength", &ZIRGameController::roadSectionLength)
        .field("precreateRoads", &ZIRGameController::precreateRoads)
        .field("itemDrops", &ZIRGameController::itemDrops)
        .field("itemDropList", &ZIRGameController::itemDropList)
        .field("itemDropOffset", &ZIRGameController::itemDropOffset)
        .field("groundDetails", &ZIRGameController::groundDetails)
        .field("detailsOffset", &ZIRGameController::detailsOffset)
        .field("buildAheadDistance", &ZIRGameController::buildAheadDistance)
        .field("turnDirection", &ZIRGameController::turnDirection)
        .field("turnDirections", &ZIRGameController::turnDirections)
        .field("turnDirectionIndex", &ZIRGameController::turnDirectionIndex)
        .field("score", &ZIRGameController::score)
        .field("scoreText", &ZIRGameController::scoreText)
        .field("scoreTextSuffix", &ZIRGameController::scoreTextSuffix)
        .field("highScore", &ZIRGameController::highScore)
        .field("highScoreText", &ZIRGameController::highScoreText)
        .field("highScoreTextPrefix", &ZIRGameController::highScoreTextPrefix)
        .field("scoreToWin", &ZIRGameController::scoreToWin)
        .field("moneyPrefKey", &ZIRGameController::moneyPrefKey)
        .field("gameSpeed", &ZIRGameController::gameSpeed)
        .field("levelUpEveryScore", &ZIRGameController::levelUpEveryScore)
        .field("levelUpSpeedIncrease", &ZIRGameController::levelUpSpeedIncrease)
        .field("increaseCount", &ZIRGameController::increaseCount)
        .field("levelUpMessages", &ZIRGameController::levelUpMessages)
        .field("messageObject", &ZIRGameController::messageObject)
        .field("messageTime", &ZIRGameController::messageTime)
        .field("gameCanvas", &ZIRGameController::gameCanvas)
        .field("pauseCanvas", &ZIRGameController::pauseCanvas)
        .field("gameOverCanvas", &ZIRGameController::gameOverCanvas)
        .field("victoryCanvas", &ZIRGameController::victoryCanvas)
        .field("isGameOver", &ZIRGameController::isGameOver)
        .field("isPaused", &ZIRGameController::isPaused)
        .field("turnButton", &ZIRGameController::turnButton)
        .field("confirmButton", &ZIRGameController::confirmButton)
        .field("pauseButton", &ZIRGameController::pauseButton)
        .field("mainMenuLevelName", &ZIRGameController::mainMenuLevelName)
        .field("soundSourceTag", &ZIRGameController::soundSourceTag)
        .field("soundLevelUp", &ZIRGameController::soundLevelUp)
        .field("soundGameOver", &ZIRGameController::soundGameOver)
        .field("soundVictory", &ZIRGameController::soundVictory)
        .field("BgMusic", &ZIRGameController::BgMusic)
        .field("adLoading", &ZIRGameController::adLoading)
        .field("distanceCovered", &ZIRGameController::distanceCovered)
        .field("eventCalled", &ZIRGameController::eventCalled)
        .field("index", &ZIRGameController::index);
    // TouchFunction names "ChangeScore" as plain text, so the compiler will not notice if the name
    // registered here no longer matches it.
    r.op("createSection", &ZIRGameController::createSection)
        .op("ChangeScore", &ZIRGameController::ChangeScore)
        .op("LevelUp", &ZIRGameController::LevelUp)
        .op("LevelUpEffect", &ZIRGameController::LevelUpEffect)
        .op("TurnPlayer", &ZIRGameController::TurnPlayer)
        .op("Pause", &ZIRGameController::Pause)
        .op("Unpause", &ZIRGameController::Unpause)
        .op("GameOver", &ZIRGameController::GameOver)
        .op("Victory", &ZIRGameController::Victory)
        .op("Restart", &ZIRGameController::Restart)
        .op("MainMenu", &ZIRGameController::MainMenu)
        .op("SetPlayer", &ZIRGameController::SetPlayer)
        .op("ShowInterstitialAd", &ZIRGameController::ShowInterstitialAd)
        .op("ShowAdRoutine", &ZIRGameController::ShowAdRoutine);
}

}  // namespace game
