#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Behaviour.h"
#include "engine/physics/RigidbodyConstraints.h"

namespace engine {

class NativeBody;  // the physics library's body, known only inside engine/physics

// A simulated body: the solid colliders on its object and children move with it. Game code
// that writes the transform teleports it; a kinematic body follows its transform and pushes
// dynamic ones out of the way.
class Rigidbody : public Behaviour {
public:
    float mass = 1.0f;  // kilograms
    bool useGravity = true;
    float drag = 0.0f;  // per second: 1 loses about 2 % of the speed each 0.02 s step
    float angularDrag = 0.05f;

    bool isKinematic() const { return kinematic_; }
    // Becoming kinematic stops the body dead; it then moves only when its transform does.
    void SetKinematic(bool on);
    RigidbodyConstraints constraints() const { return constraints_; }
    void SetConstraints(RigidbodyConstraints c);

    // World space, metres and radians per second.
    glm::vec3 velocity() const;
    void SetVelocity(const glm::vec3& v);
    glm::vec3 angularVelocity() const;
    void SetAngularVelocity(const glm::vec3& w);
    glm::vec3 position() const;
    glm::quat rotation() const;

    // Forces and torques act in the next physics step (world space unless Relative).
    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const glm::vec3& force, const glm::vec3& point,
                            ForceMode mode = ForceMode::Force);
    void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
    // Moves the body to a pose in the next step; a kinematic body sweeps there and pushes.
    void MovePosition(const glm::vec3& p);
    void MoveRotation(const glm::quat& q);

    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    // Applies what game code asked for since the last step; the world calls it before
    // stepping. True when MovePosition or MoveRotation placed the body.
    bool FlushPending();
    void ApplyMaterial();
    // Spin the solver leaves on locked axes (turning effects, rounding) is taken away.
    void MaskVelocities();  // mass, drag, gravity and constraints onto the native body

    NativeBody* body_ = nullptr;  // null until the first step or ray after waking
    bool kinematic_ = false;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
    glm::vec3 velocity_{0.0f}, angularVelocity_{0.0f};  // while there is no native body
    glm::vec3 force_{0.0f}, torque_{0.0f};              // newtons, newton-metres
    glm::vec3 impulse_{0.0f}, angularImpulse_{0.0f};
    glm::vec3 deltaV_{0.0f}, deltaW_{0.0f};  // velocity changes, mass ignored
    glm::vec3 accel_{0.0f}, angularAccel_{0.0f};
    bool hasMovePosition_ = false, hasMoveRotation_ = false;
    glm::vec3 movePosition_{0.0f};
    glm::quat moveRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    bool sleepRequested_ = false;
    bool pending_ = false;      // something above waits for the next step
    bool noColliders_ = false;  // turns on a made-up inertia
    // What was last pushed to the native body, to notice field edits cheaply.
    float appliedMass_ = -1.0f, appliedDrag_ = -1.0f, appliedAngularDrag_ = -1.0f;
    int appliedGravity_ = -1;
};

}  // namespace engine
