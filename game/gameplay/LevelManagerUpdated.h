#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

namespace game {

// The level manager of the driving scene: turns on the surroundings, the layout of
// `LevelNum` for the mode and the vehicle `currentVehicle`, places the car at the level's
// start pose and tells analytics the level was launched. Pays the double-coins reward.
class LevelManagerUpdated : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> DsEnvironment, ApEnvironment, BpEnvironment, OTEnvironment;
    std::vector<engine::Ref<engine::GameObject>> levelsDS, levelsAP, levelsBP, levelsOT, levelsEP;
    std::vector<engine::Ref<engine::Transform>> positionsDS, positionsAP, positionsBP, positionsOT;
    std::vector<engine::Ref<engine::GameObject>> Areas, OTAreas;  // ground halves: levels 0-9, 10+
    engine::Ref<engine::GameObject> carEscapeAdManager;
    std::vector<engine::Ref<engine::Transform>> Cars;  // one per garage index
    engine::Ref<engine::Transform> playerCar;
    engine::Ref<engine::GameObject> dirArrow;

    // ---- runtime only
    bool coinsDoubled = false;  // the reward is paid once per level, however often it arrives

    static inline engine::Ref<LevelManagerUpdated> instance;
    static inline int counter = 0;  // escape-scene reloads asked for in this process

    void LoadLevel(const std::string& levelName);
    void loadScene(const std::string& sceneName);
    void ShowRewardedVideo();
    void DoubleTheCoins();

    // The level index this scene plays: `LevelNum` when the mode's list has it, else 0.
    int level() const { return level_; }

    void Awake() override;
    void Start() override;

private:
    engine::Routine LoadSceneRoutine(std::string sceneName);
    void Apply(const engine::Ref<engine::GameObject>& env,
               std::vector<engine::Ref<engine::GameObject>>& levels,
               std::vector<engine::Ref<engine::Transform>>* positions,
               std::vector<engine::Ref<engine::GameObject>>* halves, bool hideArrow,
               const char* launched, const char* levelLaunched);
    int level_ = 0;
};

}  // namespace game
