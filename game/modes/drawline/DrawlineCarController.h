#pragma once
#include <glm/vec3.hpp>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class LineRenderer;
class Rigidbody;
}  // namespace engine

namespace game {

class DrawlineDestinationDone;
class DrawlineParking;

// The Drawline car: pulses while it waits, starts a drawing when pressed, drives the drawn
// line once the finger lifts, and is knocked away (tumbling at most 1 s per scene load) by a
// hurdle.
class DrawlineCarController : public engine::Behaviour {
public:
    // ---- scene data
    float speed = 5.0f;  // share of the way to the target point covered per second
    bool isFollow = true;
    engine::Ref<engine::LineRenderer> line;
    glm::vec3 shakeVal{1.06f, 1.06f, 1.06f};
    float shakeTime = 0.5f;
    float collisionForce = 6.0f;  // metres per second of knock-back
    float rotationSpeed = 4.0f;
    engine::Ref<engine::GameObject> hitEffect;  // template spawned at the contact
    std::string carHit = "crash";
    int vibrationTime = 100;  // milliseconds

    // ---- runtime
    bool go = false;
    int currenctPos = 0;
    float distanceDiff = 0.0f;
    float timer = 0.0f;
    engine::Ref<engine::Rigidbody> rigidbody;
    engine::Ref<DrawlineParking> drawlineParking;
    engine::Ref<DrawlineDestinationDone> drawlineDestination;

    static inline bool hurdled = false;
    static constexpr const char* kHurdleTag = "dlHurdle";

    void Start() override;
    void Update() override;
    void OnPointerDown(const engine::PointerEventData& e) override;
    void OnPointerUp(const engine::PointerEventData& e) override;
    void OnCollisionEnter(const engine::Collision& c) override;

    void Move();
    engine::Routine CarHurdledRoutine();
    // Starts the idle pulse again (after a reset put the car back).
    void StartPulse();

private:
    DrawlineDestinationDone* Destination();
    void ShowRestartMarker();
};

}  // namespace game
