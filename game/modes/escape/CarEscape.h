#pragma once
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
class GameObject;
class Rigidbody;
}  // namespace engine

namespace game {

// One movable car of the lot. A press on it arms it; a swipe then drives it along its lane,
// forward (screen right or up) or backward, until it touches something, where it backs off
// one metre and stands again. The player's car also gives the idle hint and switches its
// headlights on once its way out to the right is free.
class CarEscape : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> car;  // the root that moves; its body is taken at set-up
    engine::Ref<engine::Rigidbody> carRigidbody;
    glm::vec3 dirVector{1.0f, 0.0f, 0.0f};  // lane axis in world space: x or z
    float speed = 15.0f;                    // metres per second
    float swipeRange = 50.0f;               // screen pixels a finger must travel to drive
    float tapRange = 20.0f;             // screen pixels; a tap travels less (not used to decide)
    bool go = false;                    // armed
    bool goUp = false, goDown = false;  // driving forward / backward
    bool stopTouch = false;             // this touch already drove the car
    glm::vec2 startTouchPos{0.0f}, currentTouchPos{0.0f}, endTouchPos{0.0f};
    engine::Ref<engine::Camera> mainCamera;
    engine::Ref<engine::GameObject> target;  // the visible body, shaken on impact
    glm::vec3 shakeRotation{0.0f, 12.0f, 0.0f};
    std::string hitSfx = "crash";
    engine::Ref<engine::GameObject> collisionEffect;  // template spawned where the car hit
    std::vector<engine::Ref<engine::GameObject>> headLights;
    float raycastPos = 0.5f;

    // Seconds since the last touch, shared by every car and the intro.
    static inline float waitTimer = 0.0f;
    static constexpr float kIdleHintSeconds = 10.0f;
    static constexpr float kWayOutRay = 20.0f;

    void Awake() override;
    void Update() override;
    void OnPointerDown(const engine::PointerEventData& e) override;
    void OnCollisionEnter(const engine::Collision& c) override;
    void OnCollisionStay(const engine::Collision& c) override;

    // The keyboard's and pad's way to do what a press and a swipe do.
    void Arm() { go = true; }
    // Starts the drive a swipe toward screen right/up (forward) or left/down would start.
    void Drive(bool forward);
    bool driving() const { return goUp || goDown; }
    // Parked: not driving and not taken over by an exit path.
    bool parked() const;
    bool isPlayer() const;

private:
    void Impact(const engine::Collision& c);
    void WayOutHint();
    void Swipe();
    void IdleHint(float dt);
};

}  // namespace game
