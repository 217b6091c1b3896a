/*
 * Gathers what game code asks of a body and hands it to Bullet. Forces, torques and pose moves
 * wait in fields until FlushPending, while velocity, sleep and constraint changes go straight to
 * the native body when there is one. Without one, velocities live in the component's own fields.
 * ApplyMaterial pushes mass, drag, gravity, mode and axis locks, comparing the plain fields with
 * the values last sent. FlushPending has to run before the step, or queued requests miss it.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/physics/NativeBody.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

ENGINE_REFLECT(Rigidbody, Behaviour) {
    // These four are plain fields because ApplyMaterial notices edits by comparison; the
    // properties below go through setters, which also update the native body.
    r.field("mass", &Rigidbody::mass)
        .field("useGravity", &Rigidbody::useGravity)
        .field("drag", &Rigidbody::drag)
        .field("angularDrag", &Rigidbody::angularDrag)
        .property("isKinematic", &Rigidbody::isKinematic, &Rigidbody::SetKinematic)
        .property("constraints", &Rigidbody::constraints, &Rigidbody::SetConstraints)
        .property("velocity", &Rigidbody::velocity, &Rigidbody::SetVelocity)
        .property("angularVelocity", &Rigidbody::angularVelocity, &Rigidbody::SetAngularVelocity);
    r.op("Sleep", &Rigidbody::Sleep).op("WakeUp", &Rigidbody::WakeUp);
}

namespace {
btVector3 Bt(const glm::vec3& v) { return btVector3(v.x, v.y, v.z); }
glm::vec3 Glm(const btVector3& v) { return glm::vec3(v.x(), v.y(), v.z()); }
bool Frozen(RigidbodyConstraints set, RigidbodyConstraints axis) { return HasAll(set, axis); }

// Per-axis factors, 0 for a locked axis and 1 for a free one, so multiplying by them removes
// locked motion.
glm::vec3 LinearMask(RigidbodyConstraints c) {
    return {Frozen(c, RigidbodyConstraints::FreezePositionX) ? 0.0f : 1.0f,
            Frozen(c, RigidbodyConstraints::FreezePositionY) ? 0.0f : 1.0f,
            Frozen(c, RigidbodyConstraints::FreezePositionZ) ? 0.0f : 1.0f};
}
glm::vec3 AngularMask(RigidbodyConstraints c) {
    return {Frozen(c, RigidbodyConstraints::FreezeRotationX) ? 0.0f : 1.0f,
            Frozen(c, RigidbodyConstraints::FreezeRotationY) ? 0.0f : 1.0f,
            Frozen(c, RigidbodyConstraints::FreezeRotationZ) ? 0.0f : 1.0f};
}

// Our drag takes 1/(1 + drag·dt) off the speed each step; Bullet's damping d keeps (1 - d)^dt.
float DampingFor(float drag) {
    // Drag 1 at a 0.02 s step: 1/1.02 = 0.980 is kept per step, and 0.980 to the power 50 is about
    // 0.37, so d is about 0.63. Bullet then keeps 0.37^0.02 = 0.980 each step. Zero or negative
    // drag means no damping.
    if (drag <= 0.0f) return 0.0f;
    float dt = Time::fixedDeltaTime();
    return std::clamp(1.0f - std::pow(1.0f / (1.0f + drag * dt), 1.0f / dt), 0.0f, 1.0f);
}
}  // namespace

void Rigidbody::OnEnable() {
    if (auto* w = PhysicsWorld::Get()) w->AddBody(this);
}
void Rigidbody::OnDisable() {
    if (auto* w = PhysicsWorld::Get()) w->RemoveBody(this);
}

void Rigidbody::SetKinematic(bool on) {
    if (on == kinematic_) return;
    kinematic_ = on;
    if (on) {
        velocity_ = angularVelocity_ = glm::vec3(0.0f);
        // Written to the body directly: kinematic_ is already true, so SetVelocity would leave the
        // native body alone.
        if (body_) {
            body_->setLinearVelocity(btVector3(0, 0, 0));
            body_->setAngularVelocity(btVector3(0, 0, 0));
        }
        // Queued forces are dropped so that switching back before the next step does not release
        // them. A queued MovePosition or MoveRotation stays.
        force_ = torque_ = impulse_ = angularImpulse_ = deltaV_ = deltaW_ = accel_ = angularAccel_ =
            glm::vec3(0.0f);
    }
    // Comes last, so the world sees the new mode and a body already at rest.
    if (auto* w = PhysicsWorld::Get(); w && body_) w->OnBodyModeChanged(this);
}

void Rigidbody::SetConstraints(RigidbodyConstraints c) {
    constraints_ = c;
    if (body_) {
        ApplyMaterial();
        // Setting the current velocities again passes them through the new masks: (3, 2, 0) with
        // FreezePositionY becomes (3, 0, 0).
        SetVelocity(velocity());
        SetAngularVelocity(angularVelocity());
    }
}

// A kinematic body reads as still: it moves only where its transform is put.
glm::vec3 Rigidbody::velocity() const {
    if (kinematic_) return glm::vec3(0.0f);
    return body_ ? Glm(body_->getLinearVelocity()) : velocity_;
}
glm::vec3 Rigidbody::angularVelocity() const {
    if (kinematic_) return glm::vec3(0.0f);
    return body_ ? Glm(body_->getAngularVelocity()) : angularVelocity_;
}

// Writes the body directly, so unlike the setters it neither wakes a sleeping body nor touches the
// stored velocities.
void Rigidbody::MaskVelocities() {
    if (!body_ || kinematic_ || constraints_ == RigidbodyConstraints::None) return;
    body_->setLinearVelocity(body_->getLinearVelocity() * Bt(LinearMask(constraints_)));
    body_->setAngularVelocity(body_->getAngularVelocity() * Bt(AngularMask(constraints_)));
}

void Rigidbody::SetVelocity(const glm::vec3& v) {
    velocity_ = kinematic_ ? glm::vec3(0.0f) : v * LinearMask(constraints_);
    if (body_ && !kinematic_) {
        body_->setLinearVelocity(Bt(velocity_));
        // Bullet does not move a sleeping body, so a non-zero velocity has to wake it; a zero one
        // lets it sleep on.
        if (glm::dot(velocity_, velocity_) > 0.0f) body_->activate(true);
    }
}

void Rigidbody::SetAngularVelocity(const glm::vec3& w) {
    angularVelocity_ = kinematic_ ? glm::vec3(0.0f) : w * AngularMask(constraints_);
    if (body_ && !kinematic_) {
        body_->setAngularVelocity(Bt(angularVelocity_));
        if (glm::dot(angularVelocity_, angularVelocity_) > 0.0f) body_->activate(true);
    }
}

// A pose game code just wrote wins: the body is put there before the next step.
glm::vec3 Rigidbody::position() const {
    if (!body_ || transform()->hasChanged) return transform()->position();
    return Glm(body_->getWorldTransform().getOrigin());
}
glm::quat Rigidbody::rotation() const {
    if (!body_ || transform()->hasChanged) return transform()->rotation();
    btQuaternion q = body_->getWorldTransform().getRotation();
    // glm's constructor takes w first, Bullet's takes it last.
    return glm::quat(q.w(), q.x(), q.y(), q.z());
}

// Amounts of the same mode add up until FlushPending; each mode has its own sum because mass and
// step time enter differently.
void Rigidbody::AddForce(const glm::vec3& f, ForceMode mode) {
    pending_ = true;
    switch (mode) {
        case ForceMode::Force:
            force_ += f;
            break;
        case ForceMode::Acceleration:
            accel_ += f;
            break;
        case ForceMode::Impulse:
            impulse_ += f;
            break;
        case ForceMode::VelocityChange:
            deltaV_ += f;
            break;
    }
}
void Rigidbody::AddRelativeForce(const glm::vec3& f, ForceMode mode) {
    // Turned to world space with the rotation at the time of the call; later turning does not
    // redirect it.
    AddForce(rotation() * f, mode);
}
void Rigidbody::AddForceAtPosition(const glm::vec3& f, const glm::vec3& point, ForceMode mode) {
    AddForce(f, mode);
    // The lever arm runs from the body's position: a force of (0, 10, 0) applied 2 m along x adds
    // a torque of (0, 0, 20).
    AddTorque(glm::cross(point - position(), f), mode);
}
void Rigidbody::AddTorque(const glm::vec3& t, ForceMode mode) {
    pending_ = true;
    switch (mode) {
        case ForceMode::Force:
            torque_ += t;
            break;
        case ForceMode::Acceleration:
            angularAccel_ += t;
            break;
        case ForceMode::Impulse:
            angularImpulse_ += t;
            break;
        case ForceMode::VelocityChange:
            deltaW_ += t;
            break;
    }
}
void Rigidbody::AddRelativeTorque(const glm::vec3& t, ForceMode mode) {
    AddTorque(rotation() * t, mode);
}

// Unlike forces, targets do not add up: the last call before the step wins.
void Rigidbody::MovePosition(const glm::vec3& p) {
    hasMovePosition_ = true;
    pending_ = true;
    movePosition_ = p;
}
void Rigidbody::MoveRotation(const glm::quat& q) {
    hasMoveRotation_ = true;
    pending_ = true;
    moveRotation_ = glm::normalize(q);
}

void Rigidbody::Sleep() {
    // Remembered as well as applied, so that FlushPending can settle it against forces or moves
    // queued for the same step.
    sleepRequested_ = true;
    pending_ = true;
    if (body_ && !kinematic_) {
        body_->setLinearVelocity(btVector3(0, 0, 0));
        body_->setAngularVelocity(btVector3(0, 0, 0));
        body_->setActivationState(ISLAND_SLEEPING);
    }
}
void Rigidbody::WakeUp() {
    sleepRequested_ = false;
    if (body_) body_->activate(true);
}
bool Rigidbody::IsSleeping() const {
    if (!body_) return sleepRequested_;
    return body_->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::ApplyMaterial() {
    if (!body_) return;
    int gravity = useGravity ? 1 : 0;
    if (mass != appliedMass_) {
        appliedMass_ = mass;
        // The floor keeps a dynamic body's mass above zero, which Bullet would take as immovable.
        float m = std::max(mass, 1e-4f);
        if (kinematic_) {
            body_->setMassProps(0.0f, btVector3(0, 0, 0));
        } else {
            btVector3 inertia(0, 0, 0);
            if (noColliders_)
                inertia = btVector3(1, 1, 1) * (0.1f * m);  // a body with no colliders still turns
            else
                body_->getCollisionShape()->calculateLocalInertia(m, inertia);
            body_->setMassProps(m, inertia);
        }
        // The world-space inertia is derived from the local one just set, so it has to be
        // refreshed here.
        body_->updateInertiaTensor();
        appliedGravity_ = -1;  // setMassProps leaves gravity stale
    }
    if (drag != appliedDrag_ || angularDrag != appliedAngularDrag_) {
        appliedDrag_ = drag;
        appliedAngularDrag_ = angularDrag;
        body_->setDamping(DampingFor(drag), DampingFor(angularDrag));
    }
    if (gravity != appliedGravity_) {
        appliedGravity_ = gravity;
        int flags = body_->getFlags();
        // The flag keeps the world from giving the body its own gravity when the body is added to
        // it.
        body_->setFlags(useGravity ? flags & ~BT_DISABLE_WORLD_GRAVITY
                                   : flags | BT_DISABLE_WORLD_GRAVITY);
        body_->setGravity(useGravity ? Bt(Physics::gravity) : btVector3(0, 0, 0));
    }
    int cf = body_->getCollisionFlags();
    if (kinematic_) {
        body_->setCollisionFlags(cf | btCollisionObject::CF_KINEMATIC_OBJECT);
        // A kinematic body must stay awake for Bullet to keep following its pose.
        body_->setActivationState(DISABLE_DEACTIVATION);
    } else {
        body_->setCollisionFlags(cf & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        // Bullet's setActivationState refuses to leave DISABLE_DEACTIVATION, so the state has to
        // be forced.
        if (body_->getActivationState() == DISABLE_DEACTIVATION)
            body_->forceActivationState(ACTIVE_TAG);
    }
    body_->setLinearFactor(Bt(LinearMask(constraints_)));
    body_->setAngularFactor(Bt(AngularMask(constraints_)));
}

bool Rigidbody::FlushPending() {
    if (!body_ || !pending_) return false;  // most bodies, most steps
    bool pushed = false;
    if (!kinematic_) {
        // Same floor as in ApplyMaterial, so that Bullet's division by mass cancels: acceleration
        // 3 at mass 4 becomes force 12, and 12/4 is 3 again.
        float m = std::max(mass, 1e-4f);
        glm::vec3 f = force_ + accel_ * m;
        glm::vec3 j = impulse_ + deltaV_ * m;
        if (f != glm::vec3(0.0f)) body_->applyCentralForce(Bt(f)), pushed = true;
        if (j != glm::vec3(0.0f)) body_->applyCentralImpulse(Bt(j)), pushed = true;
        if (torque_ != glm::vec3(0.0f)) body_->applyTorque(Bt(torque_)), pushed = true;
        if (angularImpulse_ != glm::vec3(0.0f))
            body_->applyTorqueImpulse(Bt(angularImpulse_)), pushed = true;
        // Mass-free turns go through the inertia so that they come out as asked.
        glm::vec3 w = deltaW_ + angularAccel_ * Time::fixedDeltaTime();
        // Added to the angular velocity itself, which skips Bullet's angular factor, hence the
        // mask. An acceleration of 10 over a 0.02 s step adds 0.2 rad/s.
        if (w != glm::vec3(0.0f)) {
            body_->setAngularVelocity(body_->getAngularVelocity() +
                                      Bt(w * AngularMask(constraints_)));
            pushed = true;
        }
    }
    force_ = torque_ = impulse_ = angularImpulse_ = deltaV_ = deltaW_ = accel_ = angularAccel_ =
        glm::vec3(0.0f);
    bool moved = hasMovePosition_ || hasMoveRotation_;
    if (moved) {
        // Starts from the current pose, so moving only the position keeps the rotation, and the
        // other way round.
        btTransform t = body_->getWorldTransform();
        if (hasMovePosition_) t.setOrigin(Bt(movePosition_));
        if (hasMoveRotation_)
            t.setRotation(
                btQuaternion(moveRotation_.x, moveRotation_.y, moveRotation_.z, moveRotation_.w));
        body_->setWorldTransform(t);
        // A dynamic body jumps, so both poses are set. A kinematic one keeps its old interpolation
        // pose, and Bullet takes its velocity from the difference.
        if (!kinematic_) body_->setInterpolationWorldTransform(t);
        pushed = true;
    }
    hasMovePosition_ = hasMoveRotation_ = false;
    if (pushed && !kinematic_) body_->activate(true);
    // Any force or move in the same step beats the sleep request. Sleep() sets both flags again,
    // so they must be cleared after it.
    if (sleepRequested_ && !pushed) Sleep();
    sleepRequested_ = false;
    pending_ = false;
    return moved;
}

}  // namespace engine
