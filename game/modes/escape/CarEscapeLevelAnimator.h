#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace game {

// The level intro: the lot's objects pop up one after the other, then the way-out hint is
// allowed and, on the very first escape level, the tutorial pointer shows for a moment.
class CarEscapeLevelAnimator : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> props;
    std::vector<glm::vec3> startingScale, startPosition, rotation;
    engine::Ref<engine::GameObject> infoPointer;
    bool animateNow = false;  // reloads the scene on the next frame

    // The intro has finished.
    static inline bool throwRay = false;

    static constexpr float kFirstWait = 0.5f, kPopTime = 0.5f, kPopGap = 0.05f, kLastWait = 1.0f;
    static constexpr float kPointerSeconds = 2.4f;

    void Awake() override;
    void Update() override;
    // Runs the intro again.
    void AnimateLevel();
    engine::Routine TutorialRoutine();

private:
    engine::Routine Intro();
};

}  // namespace game
