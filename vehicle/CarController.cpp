#include "vehicle/CarController.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Scrollbar.h"
#include "vehicle/CarAudio.h"
#include "vehicle/CarLights.h"
#include "vehicle/CarSettings.h"
#include "vehicle/CarWheel.h"
#include "vehicle/DriverControls.h"
#include "vehicle/KeyMap.h"
#include "vehicle/WorldBounds.h"

namespace vehicle {

using engine::Input;
namespace math = engine::math;

ENGINE_REFLECT(CarController, engine::Behaviour) {
    r.ENGINE_FIELD(canControl)
        .ENGINE_FIELD(engineRunning)
        .ENGINE_FIELD(runEngineAtAwake)
        .ENGINE_FIELD(topSpeed)
        .ENGINE_FIELD(maxReverseSpeed)
        .ENGINE_FIELD(acceleration)
        .ENGINE_FIELD(brakeDeceleration)
        .ENGINE_FIELD(maxSteerAngle)
        .ENGINE_FIELD(grip)
        .ENGINE_FIELD(centerOfMassHeight)
        .ENGINE_FIELD(bodyRollAngle)
        .ENGINE_FIELD(bodyPitchAngle)
        .ENGINE_FIELD(gearControl)
        .ENGINE_FIELD(reverseGear)
        .ENGINE_FIELD(indicators)
        .ENGINE_FIELD(headLightsOn)
        .ENGINE_FIELD(throttleInput)
        .ENGINE_FIELD(brakeInput)
        .ENGINE_FIELD(steerInput)
        .ENGINE_FIELD(handbrakeInput)
        .property("fuelInput", &CarController::fuelInput, &CarController::SetFuelInput)
        .ENGINE_FIELD(speed)
        .readOnly()
        .ENGINE_FIELD(resetTimer)
        .readOnly()
        .ENGINE_FIELD(steerAngle)
        .readOnly();
    r.op("StartEngine", &CarController::StartEngine)
        .op("KillEngine", &CarController::KillEngine)
        .op("ToggleEngine", &CarController::ToggleEngine)
        .op("ResetTo", &CarController::ResetTo)
        .op("ResetInPlace", &CarController::ResetInPlace)
        .op("ToggleGear", &CarController::ToggleGear)
        .op("SetIndicator", &CarController::SetIndicator)
        .op("ToggleLeftIndicator", &CarController::ToggleLeftIndicator)
        .op("ToggleRightIndicator", &CarController::ToggleRightIndicator)
        .op("ToggleHazards", &CarController::ToggleHazards)
        .op("ToggleHeadlights", &CarController::ToggleHeadlights)
        .op("Horn", &CarController::Horn)
        .op("ApplyPreset", &CarController::ApplyPreset);
}

namespace {

constexpr float kKmh = 3.6f;
// km/h at which a held steering key gets half the lock it gets at walking pace (before the
// preset's own high-speed share).
constexpr float kDigitalHalfLockSpeed = 50.0f;

// The share of a quantity that survives `dt` of exponential decay at `rate` per second.
float Approach(float rate, float dt) { return 1.0f - std::exp(-rate * dt); }

glm::vec3 OnPlane(const glm::vec3& v, const glm::vec3& n) {
    glm::vec3 p = v - n * glm::dot(v, n);
    float len = glm::length(p);
    return len > 1e-5f ? p / len : glm::vec3(0.0f);
}

}  // namespace

engine::Rigidbody* CarController::body() const { return GetComponent<engine::Rigidbody>(); }

void CarController::Awake() {
    if (runEngineAtAwake) engineRunning = true;
    ApplyPreset();
}

void CarController::Start() {
    CollectWheels();
    if (!GetComponent<WorldBounds>()) gameObject()->AddComponent<WorldBounds>();
}

void CarController::ApplyPreset() { preset_ = CarSettings::Preset(); }

void CarController::CollectWheels() {
    wheels_ = gameObject()->GetComponentsInChildren<CarWheel>(true);
    float front = -1e9f, rear = 1e9f, left = 1e9f, right = -1e9f;
    for (CarWheel* w : wheels_) {
        w->restLocal = transform()->InverseTransformPoint(w->transform()->position());
        w->placed = true;
        w->compression = w->suspensionDistance * 0.5f;
        front = std::max(front, w->restLocal.z), rear = std::min(rear, w->restLocal.z);
        left = std::min(left, w->restLocal.x), right = std::max(right, w->restLocal.x);
    }
    if (wheels_.size() >= 2) {
        wheelbase_ = std::max(0.5f, front - rear);
        track_ = std::max(0.5f, right - left);
    }
}

float CarController::fuelInput() const {
    if (!engineRunning) return 0.0f;
    return canControl ? throttleInput : externalFuel_;
}

void CarController::SetFuelInput(float v) {
    externalFuel_ = std::clamp(v, 0.0f, 1.0f);
    if (!canControl) throttleInput = externalFuel_;
}

float CarController::forwardSpeed() const {
    auto* rb = body();
    return rb ? glm::dot(rb->velocity(), transform()->forward()) * kKmh : 0.0f;
}

engine::GameObject* CarController::FindGear() {
    if (!gearControl) {
        if (auto* g = engine::GameObject::FindWithTag("gear")) gearControl = g;
    }
    return gearControl.get();
}

bool CarController::reversing() const {
    if (auto* g = gearControl.get())
        if (auto* bar = g->GetComponent<engine::ui::Scrollbar>()) return bar->value > 0.5f;
    return reverseGear;
}

bool CarController::braking() const { return brakeInput > 0.05f || handbrakeInput; }

int CarController::groundedWheels() const {
    int n = 0;
    for (CarWheel* w : wheels_) n += w->grounded ? 1 : 0;
    return n;
}

void CarController::StartEngine() { engineRunning = true; }
void CarController::KillEngine() { engineRunning = false; }

void CarController::Reset(const glm::vec3& position, const glm::quat& rotation) {
    if (auto* rb = body()) {
        if (!rb->isKinematic()) {
            rb->SetVelocity(glm::vec3(0.0f));
            rb->SetAngularVelocity(glm::vec3(0.0f));
        }
    }
    transform()->SetPositionAndRotation(position, rotation);
    steerState_ = 0.0f;
    steerAngle = 0.0f;
    speed = 0.0f;
    lastVelocity_ = accel_ = glm::vec3(0.0f);
    bodyLean_ = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    restTime_ = 0.0f;
    resetTimer = 0.0f;
    for (CarWheel* w : wheels_) {
        w->steerAngle = 0.0f;
        w->compression = w->suspensionDistance * 0.5f;
    }
}

void CarController::ResetTo(engine::GameObject* marker) {
    if (marker) Reset(marker->transform()->position(), marker->transform()->rotation());
}

void CarController::ResetInPlace() {
    glm::vec3 f = transform()->forward();
    f.y = 0.0f;
    if (glm::length(f) < 1e-3f) f = {0.0f, 0.0f, 1.0f};
    glm::vec3 p = transform()->position();
    // Drop it onto whatever is below, from a little above so it lands on its wheels.
    engine::RaycastHit hit;
    glm::vec3 from = p + glm::vec3(0.0f, 2.0f, 0.0f);
    for (const auto& h : engine::Physics::RaycastAll(from, {0.0f, -1.0f, 0.0f}, 10.0f)) {
        if (h.collider->isTrigger || h.rigidbody() == body()) continue;
        p.y = h.point.y + 0.05f;
        break;
    }
    Reset(p, math::LookRotation(glm::normalize(f)));
}

void CarController::ToggleGear() {
    if (auto* g = FindGear())
        if (auto* bar = g->GetComponent<engine::ui::Scrollbar>()) {
            bar->SetValue(bar->value > 0.5f ? 0.0f : 1.0f);
            return;
        }
    reverseGear = !reverseGear;
}

void CarController::SetIndicator(int which) {
    indicators = static_cast<IndicatorsOn>(std::clamp(which, 0, 3));
}
void CarController::ToggleLeftIndicator() {
    indicators = indicators == IndicatorsOn::Left ? IndicatorsOn::Off : IndicatorsOn::Left;
}
void CarController::ToggleRightIndicator() {
    indicators = indicators == IndicatorsOn::Right ? IndicatorsOn::Off : IndicatorsOn::Right;
}
void CarController::ToggleHazards() {
    indicators = indicators == IndicatorsOn::All ? IndicatorsOn::Off : IndicatorsOn::All;
}

void CarController::Horn() {
    if (auto* audio = GetComponent<CarAudio>())
        audio->Horn();
    else if (auto* src = GetComponent<engine::AudioSource>())
        src->PlayOneShot("horn");
}

void CarController::ReadPlayer() {
    DriverControls c = DriverControls::Read();
    throttleInput = c.throttle;
    brakeInput = c.brake;
    steerInput = c.steer;
    handbrakeInput = c.handbrake;
    analogSteer_ = c.analogSteer;
}

void CarController::ReadKeys() {
    if (Input::GetActionDown(KeyMap::kEngine)) ToggleEngine();
    if (Input::GetActionDown(KeyMap::kIndicatorLeft)) ToggleLeftIndicator();
    if (Input::GetActionDown(KeyMap::kIndicatorRight)) ToggleRightIndicator();
    if (Input::GetActionDown(KeyMap::kHazards)) ToggleHazards();
    if (Input::GetActionDown(KeyMap::kHeadlights)) ToggleHeadlights();
    if (Input::GetActionDown(KeyMap::kGear)) ToggleGear();
    if (Input::GetActionDown(KeyMap::kHorn)) Horn();
    if (Input::GetActionDown(KeyMap::kReset)) ResetInPlace();
}

void CarController::Update() {
    resetTimer += engine::Time::deltaTime();
    FindGear();
    if (canControl) {
        ReadPlayer();
        ReadKeys();
    }
    if (auto* rb = body()) speed = glm::length(rb->velocity()) * kKmh;
    if (auto* lights = GetComponent<CarLights>()) {
        CarLights::State s;
        s.brake = braking();
        s.reverse = reversing();
        s.head = headLightsOn;
        s.left = leftIndicatorOn();
        s.right = rightIndicatorOn();
        lights->Show(s, engine::Time::time());
    }
}

void CarController::Steer(float dt) {
    float target = std::clamp(steerInput, -1.0f, 1.0f);
    const float v = std::abs(forwardSpeed());
    // Less lock at speed keeps a flick of the wheel from spinning the car.
    float share = math::Lerp(1.0f, preset_.highSpeedSteer, math::Clamp01(v / 120.0f));
    if (analogSteer_) {
        // A wheel, a stick or tilt already says where to point; only take the edge off.
        steerState_ += (target - steerState_) * Approach(12.0f, dt);
    } else {
        // A key is all or nothing: the wheels wind on over a fraction of a second, slower and
        // to less lock the faster the car goes, so a tap at road speed is a lane change, and
        // come back quickly once it is let go.
        bool returning = std::abs(target) < std::abs(steerState_) || target * steerState_ < 0.0f;
        const float road = math::Clamp01(v / 80.0f);
        float rate =
            returning ? preset_.steerReturn : preset_.steerSpeed * math::Lerp(1.0f, 0.45f, road);
        steerState_ = math::MoveTowards(steerState_, target, rate * dt);
        const float r = v / kDigitalHalfLockSpeed;
        share *= 1.0f / (1.0f + r * r);
    }
    steerAngle = steerState_ * maxSteerAngle * share;
}

void CarController::FixedUpdate() {
    auto* rb = body();
    if (!rb) return;
    if (wheels_.empty()) CollectWheels();
    float dt = engine::Time::fixedDeltaTime();
    if (canControl)
        ReadPlayer();
    else
        throttleInput = externalFuel_;
    Steer(dt);
    if (rb->isKinematic()) {
        speed = 0.0f;
        return;
    }
    // A car left standing goes to sleep, so it rests without a tremble until asked to move
    // or bumped.
    float throttle = fuelInput();
    if (rb->IsSleeping()) {
        if (throttle <= 0.0f) return;
        rb->WakeUp();
        restTime_ = 0.0f;
    }
    glm::vec3 v = rb->velocity();
    bool still = glm::length(v) < 0.05f && glm::length(rb->angularVelocity()) < 0.05f;
    restTime_ = (still && throttle <= 0.0f && !wheels_.empty() &&
                 groundedWheels() == static_cast<int>(wheels_.size()))
                    ? restTime_ + dt
                    : 0.0f;
    if (restTime_ > 0.5f) {
        // No forces this step, or the body would be woken again at once.
        rb->Sleep();
        speed = 0.0f;
        return;
    }
    DriveWheels(dt);
    GovernSpeed();
    SweepAhead(dt);
    speed = glm::length(rb->velocity()) * kKmh;
}

void CarController::SweepAhead(float dt) {
    // The physics library's own sweep is for bodies made of one shape centred on their origin;
    // a car standing on its origin is neither, so it looks ahead itself. Whatever its nose would
    // reach inside this step is dealt with now: light loose things are set moving just slower than
    // the car, so the contact still happens (and is reported) next step at a speed the solver
    // handles; solid ones are met at the surface rather than from the inside.
    auto* rb = body();
    auto* box = GetComponent<engine::BoxCollider>();
    if (!box) return;
    glm::vec3 v = rb->velocity();
    float along = glm::dot(v, transform()->forward());
    float reach = std::abs(along) * dt;
    if (reach < 0.25f) return;  // slow enough for the contact solver
    glm::vec3 dir = transform()->forward() * (along > 0.0f ? 1.0f : -1.0f);
    const float inset = 0.3f;
    float face = box->size.z * 0.5f - inset;
    float mass = std::max(rb->mass, 1.0f);
    float bottom = box->center.y - box->size.y * 0.5f, mid = box->center.y;
    float best = 1e9f;
    engine::Rigidbody* kicked = nullptr;
    for (float y : {bottom + 0.1f, mid})
        for (float x : {-0.4f, 0.0f, 0.4f}) {
            glm::vec3 local{x * box->size.x, y,
                            box->center.z + face * (along > 0.0f ? 1.0f : -1.0f)};
            glm::vec3 from = transform()->TransformPoint(local);
            for (const auto& h : engine::Physics::RaycastAll(from, dir, reach + inset + 0.05f)) {
                if (h.collider->isTrigger || h.rigidbody() == rb) continue;
                float gap = h.distance - inset;
                engine::Rigidbody* other = h.rigidbody();
                if (other && !other->isKinematic() && other->mass < mass * 0.5f) {
                    if (other != kicked) {
                        float dv = std::max(
                            0.0f, std::abs(along) * 0.85f - glm::dot(other->velocity(), dir));
                        other->AddForce(dir * dv, engine::ForceMode::VelocityChange);
                        rb->AddForce(-dir * dv * other->mass, engine::ForceMode::Impulse);
                        kicked = other;
                    }
                } else {
                    best = std::min(best, gap);
                }
                break;
            }
        }
    if (best < reach) {
        // Arrive at the surface this step; the contact does the rest next step.
        float keep = std::max(0.0f, best) / dt;
        rb->SetVelocity(v - dir * (std::abs(along) - keep));
    }
}

void CarController::DriveWheels(float dt) {
    auto* rb = body();
    engine::Transform* t = transform();
    const glm::vec3 up = t->up(), fwd = t->forward(), right = t->right();
    const glm::vec3 com = rb->position();
    const glm::vec3 v = rb->velocity(), w = rb->angularVelocity();
    const float mass = std::max(rb->mass, 1.0f);
    const glm::vec3 g = engine::Physics::gravity;

    // Smoothed acceleration in the car's frame, for load transfer and the body's lean.
    glm::vec3 a = (v - lastVelocity_) / dt;
    lastVelocity_ = v;
    glm::vec3 aLocal{glm::dot(a, right), glm::dot(a, up), glm::dot(a, fwd)};
    accel_ += (aLocal - accel_) * Approach(8.0f, dt);

    const int n = static_cast<int>(wheels_.size());
    int powered = 0;
    for (CarWheel* wh : wheels_) powered += wh->power ? 1 : 0;
    const float perWheelMass = mass / std::max(1, n);
    const float restLoad = perWheelMass * std::abs(g.y);

    // Engine: full shove from rest, fading to nothing at the limit of the gear.
    const float dir = reversing() ? -1.0f : 1.0f;
    const float limit = (dir > 0.0f ? topSpeed : std::min(topSpeed, maxReverseSpeed)) / kKmh;
    const float along = glm::dot(v, fwd) * dir;
    const float throttle = fuelInput();
    float fade = limit > 0.0f ? 1.0f - std::pow(std::clamp(along / limit, 0.0f, 1.0f), 6.0f) : 0.0f;
    const float drive = mass * acceleration * preset_.power * throttle * fade;
    const bool holding = throttle <= 0.0f && std::abs(glm::dot(v, fwd)) < 0.6f;

    int grounded = 0;
    for (CarWheel* wh : wheels_) {
        const float travel = std::max(0.02f, wh->suspensionDistance);
        const glm::vec3 anchorLocal = wh->restLocal + glm::vec3(0.0f, travel * 0.5f, 0.0f);
        const glm::vec3 anchor = t->TransformPoint(anchorLocal);
        const float reach = travel + wh->radius;
        wh->grounded = false;
        for (const auto& h : engine::Physics::RaycastAll(anchor, -up, reach)) {
            if (h.collider->isTrigger || h.rigidbody() == rb) continue;
            wh->grounded = true;
            wh->compression = std::min(reach - h.distance, travel * 1.5f);
            wh->contactPoint = h.point;
            wh->contactNormal = h.normal;
            break;
        }
        wh->steerAngle = wh->steer ? steerAngle : 0.0f;
        if (!wh->grounded) {
            wh->compression = math::MoveTowards(wh->compression, 0.0f, 2.0f * dt);
            wh->load = 0.0f;
            wh->slip = 0.0f;
            // A free wheel keeps turning and slowly stops.
            continue;
        }
        ++grounded;

        // Spring sized so the car sits at mid travel; damping a little under critical.
        const float k = wh->spring > 0.0f ? wh->spring : restLoad / (travel * 0.5f);
        const float c = wh->damper > 0.0f ? wh->damper : 1.1f * std::sqrt(k * perWheelMass);
        const glm::vec3 pv = v + glm::cross(w, anchor - com);
        const float closing = -glm::dot(pv, up);
        float spring = k * wh->compression + c * closing;
        if (wh->compression > travel) spring += k * 8.0f * (wh->compression - travel);  // bump stop
        spring = std::max(0.0f, spring);
        rb->AddForceAtPosition(up * spring, anchor);

        // Load on the tyre, moved forward under braking and outward in corners as a centre of
        // mass at `centerOfMassHeight` would.
        float shift = -accel_.z * mass * centerOfMassHeight / wheelbase_ * 0.5f *
                          (wh->restLocal.z > 0.0f ? 1.0f : -1.0f) -
                      accel_.x * mass * centerOfMassHeight / track_ * 0.5f *
                          (wh->restLocal.x > 0.0f ? 1.0f : -1.0f);
        wh->load = std::max(0.0f, spring + shift);

        // Tyre frame on the ground.
        const glm::vec3 nrm = wh->contactNormal;
        const glm::quat steerQ = math::AngleAxis(wh->steerAngle, up);
        const glm::vec3 wf = OnPlane(steerQ * fwd, nrm);
        const glm::vec3 ws = OnPlane(steerQ * right, nrm);
        const glm::vec3 cp = wh->contactPoint;
        const glm::vec3 cv = v + glm::cross(w, cp - com);
        const float vLong = glm::dot(cv, wf), vLat = glm::dot(cv, ws);

        // Sideways: take out most of the slip each step, and hold against the slope.
        const bool rear = !wh->steer;
        float mu = grip * preset_.grip * (rear ? preset_.rearGrip : 1.0f);
        if (handbrakeInput && wh->handbrake) mu *= preset_.handbrakeGrip;
        float fLat = -(vLat * preset_.lateralStiffness / dt + glm::dot(g, ws)) * perWheelMass;

        // Along: engine, brakes, rolling, and a hold that parks the car when nothing pushes.
        float fLong = 0.0f;
        if (wh->power && powered > 0) fLong += dir * drive / powered;
        const float stopNow = std::abs(vLong) * perWheelMass / dt;
        // Brake force shared by the load on each tyre, as a balanced brake system does: with
        // an even split the unloaded rear tyres lock early under hard braking and the car
        // stops well short of its rated deceleration.
        float brake = brakeInput * brakeDeceleration * wh->load / std::abs(g.y);
        if (handbrakeInput && wh->handbrake) brake = std::max(brake, 1.2f * restLoad);
        if (throttle <= 0.0f) brake += 0.06f * restLoad;  // engine braking and rolling
        fLong -= std::copysign(std::min(brake, stopNow), vLong);
        if (holding) fLong = -(vLong / dt + glm::dot(g, wf)) * perWheelMass;

        // Friction circle: the tyre gives what the load allows, no more.
        glm::vec2 f{fLat, fLong};
        const float cap = mu * wh->load;
        const float mag = glm::length(f);
        wh->slip = 0.0f;
        if (mag > cap && mag > 0.0f) {
            wh->slip = math::Clamp01((mag - cap) / std::max(cap, 1.0f));
            f *= cap / mag;
        }
        // Sideways forces act a little above the ground, which keeps the roll tidy.
        rb->AddForceAtPosition(ws * f.x + wf * f.y, cp);

        wh->spinAngle = math::Repeat360(wh->spinAngle + vLong / wh->radius * dt * math::Rad2Deg);
    }

    // Yaw assist: pull the turn rate toward what the front wheels ask for.
    if (grounded >= 2 && !handbrakeInput && preset_.yawStability > 0.0f) {
        float vf = glm::dot(v, fwd);
        float wanted = vf * std::tan(steerAngle * math::Deg2Rad) / wheelbase_;
        float yaw = glm::dot(w, up);
        float inertia = mass * (wheelbase_ * wheelbase_ + track_ * track_) / 12.0f;
        float fadeIn = math::Clamp01(std::abs(vf) / 3.0f);
        rb->AddTorque(up * ((wanted - yaw) * inertia * preset_.yawStability * fadeIn / dt));
    }
}

void CarController::GovernSpeed() {
    auto* rb = body();
    const float dir = reversing() ? -1.0f : 1.0f;
    const float limit = (dir > 0.0f ? topSpeed : std::min(topSpeed, maxReverseSpeed)) / kKmh;
    glm::vec3 v = rb->velocity();
    glm::vec3 flat{v.x, 0.0f, v.z};
    float s = glm::length(flat);
    // The hard limit game code writes: whatever pushes, the car is held at it.
    float cap = std::max(topSpeed / kKmh, limit);
    if (s > cap && s > 0.0f) rb->SetVelocity(flat * (cap / s) + glm::vec3(0.0f, v.y, 0.0f));
}

void CarController::UpdateLean(float dt) {
    engine::Transform* bodyT = transform()->Find("Body");
    if (!bodyT) return;
    float g = std::abs(engine::Physics::gravity.y);
    float roll = std::clamp(accel_.x / g, -1.2f, 1.2f) * bodyRollAngle * preset_.bodyRoll;
    float pitch = std::clamp(-accel_.z / g, -1.0f, 1.0f) * bodyPitchAngle * preset_.bodyRoll;
    glm::quat want = math::FromEuler({pitch, 0.0f, roll});
    bodyLean_ = glm::slerp(bodyLean_, want, Approach(10.0f, dt));
    // Lean about the centre of mass, not the ground.
    glm::vec3 pivot{0.0f, centerOfMassHeight, 0.0f};
    bodyT->SetLocalRotation(bodyLean_);
    bodyT->SetLocalPosition(pivot - bodyLean_ * pivot);
}

void CarController::LateUpdate() {
    float dt = engine::Time::deltaTime();
    if (dt > 0.0f) UpdateLean(dt);
}

}  // namespace vehicle
