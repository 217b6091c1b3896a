#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace game {

// The runner's car: drives forward on its own, swings its heading toward the direction it was
// last told (snapping onto it within 5 degrees), steers its front wheels, and falls and dies
// when the road is no longer under it.
class ZIRPlayer : public engine::Behaviour {
public:
    float speed = 0.1f;        // units per second of game time
    float turnSpeed = 100.0f;  // heading blend per second
    float turnDirection = 0.0f;
    std::vector<engine::Ref<engine::GameObject>> wheels;  // 0 and 1 are steered
    engine::Ref<engine::GameObject> deathEffect;
    std::string animationVictory = "PlayerVictory";
    bool isVictorious = false;
    std::vector<std::string> soundTurn;  // clip names
    std::string soundSourceTag = "GameController";
    // Seconds of falling once the road has gone from under the car, before it dies.
    float fallTime = 0.6f;

    engine::Ref<engine::Transform> thisTransform;
    engine::Ref<engine::GameObject> gameController, soundSource;

    void Awake() override;
    void Start() override;
    void Update() override;

    void SetTurn(float direction);
    void Die(int deathType);
    void Victory();

    bool falling() const { return falling_; }
    bool dead() const { return dead_; }

private:
    void Fall(float dt);
    // ---- runtime only
    bool falling_ = false, dead_ = false;
    float fallSpeed_ = 0.0f, fallen_ = 0.0f;
};

}  // namespace game
