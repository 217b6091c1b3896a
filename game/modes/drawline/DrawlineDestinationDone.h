#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace game {

class DrawlineParking;

// The parking spot of a Drawline level: the car reaching it stops, the win plays out over 3 s
// and the level's progress is saved.
class DrawlineDestinationDone : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> reachEffect;
    std::vector<engine::Ref<engine::GameObject>> winEffect;
    std::string winClip = "success";

    bool isLevelCleared = false;
    engine::Ref<DrawlineParking> drawlineParking;
    static inline bool DPcompleted = false;

    void Awake() override;
    void OnTriggerEnter(engine::Collider* other) override;
    engine::Routine WinRoutine();
    void LevelComplete();
};

}  // namespace game
