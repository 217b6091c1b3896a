#pragma once
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflect.h"

namespace engine {
class AudioSource;
}

namespace game {

// What may lie on a straight road piece, and how often against the others.
struct ItemDrop {
    engine::Ref<engine::GameObject> droppedObject;  // empty: the piece stays bare
    int dropChance = 1;

    static void Reflect(engine::RecordReflect<ItemDrop>& r) {
        r.field("droppedObject", &ItemDrop::droppedObject)
            .field("dropChance", &ItemDrop::dropChance);
    }
};

// The endless runner: builds the right-angled road ahead of the car, turns the car on each tap,
// counts the points, speeds the game up in steps and ends the run, paying the points into the
// money balance and keeping the best score of the scene.
class ZIRGameController : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> playerObjects;
    int currentPlayer = 0;
    engine::Ref<engine::GameObject> currentVehicle;
    engine::Ref<engine::GameObject> cameraObject;
    engine::Ref<engine::GameObject> groundObject;
    glm::vec3 playerPos{0.0f}, playerPrevPos{0.0f};

    // Road building.
    engine::Ref<engine::GameObject> roadStraight, roadTurn;
    engine::Ref<engine::GameObject> nextRoadSection;
    int defaultRoadSize = 2;
    float roadDirection = 0.0f;  // degrees: 0 builds toward +z, 90 toward +x
    bool previousWasATurn = false;
    glm::vec2 roadSectionLength{0.0f, 5.0f};
    int precreateRoads = 20;
    std::vector<ItemDrop> itemDrops;
    std::vector<engine::Ref<engine::GameObject>> itemDropList;  // the weighted lottery
    float itemDropOffset = 0.5f;
    std::vector<engine::Ref<engine::GameObject>> groundDetails;
    float detailsOffset = 4.0f;
    // How close (units) the car may come to the last piece before another section is built.
    float buildAheadDistance = 20.0f;

    // Turning.
    float turnDirection = 0.0f;
    std::vector<float> turnDirections{0.0f, 90.0f};
    int turnDirectionIndex = 0;

    // Score and speed.
    int score = 0;
    engine::Ref<engine::GameObject> scoreText;
    std::string scoreTextSuffix = "$";
    int highScore = 0;
    engine::Ref<engine::GameObject> highScoreText;  // the best score shown during the run
    std::string highScoreTextPrefix = "BEST ";
    int scoreToWin = 0;
    std::string moneyPrefKey = "Money";
    float gameSpeed = 1.0f;
    int levelUpEveryScore = 500;
    float levelUpSpeedIncrease = 0.1f;
    int increaseCount = 0;
    std::vector<std::string> levelUpMessages;
    engine::Ref<engine::GameObject> messageObject;
    float messageTime = 1.5f;  // seconds of game time the speed-step message stays up

    // Screens and state.
    engine::Ref<engine::GameObject> gameCanvas, pauseCanvas, gameOverCanvas, victoryCanvas;
    bool isGameOver = false, isPaused = false;
    std::string turnButton = "Submit", confirmButton = "Submit", pauseButton = "Cancel";
    std::string mainMenuLevelName = "MainMenu";

    // Sound.
    std::string soundSourceTag = "GameController";
    std::string soundLevelUp, soundGameOver, soundVictory;  // clip names
    engine::Ref<engine::AudioSource> BgMusic;
    engine::Ref<engine::GameObject> adLoading;

    float distanceCovered = 0.0f;
    bool eventCalled = false;
    int index = 0;

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;

    void createSection(int sectionCount);
    void ChangeScore(int changeValue);
    void LevelUp();
    void LevelUpEffect();
    void TurnPlayer();
    void Pause();
    void Unpause();
    engine::Routine GameOver(float delay);
    void Victory();
    void Restart();
    void MainMenu();
    void SetPlayer(int playerNumber);
    void ShowInterstitialAd(bool isAdmob);
    engine::Routine ShowAdRoutine();

    // The one controller of the live scene (by its "GameController" tag), or null.
    static ZIRGameController* Live();
    // The seed of this run's road; scenery derives its looks from it and its place.
    uint64_t roadSeed() const { return roadSeed_; }

private:
    void BuildStraightRun();
    void BuildCorner();
    void PlaceDecoration(engine::GameObject* piece);
    void ShowScore();
    void PlayJingle(const std::string& clip);
    void StepSpeed();
    void ShowResult(engine::GameObject* screen);
    engine::Routine HideMessage();
    // ---- runtime only
    bool ending_ = false;  // a game over or victory has begun; a second one is ignored
    glm::vec3 startPos_{0.0f};
    engine::RoutineHandle messageRoutine_;
    engine::RandomStream road_;
    uint64_t roadSeed_ = 0;               // where the car began, for the distance it covered
    uint64_t resumedFrame_ = UINT64_MAX;  // the frame a pause-screen button resumed the run
};

}  // namespace game
