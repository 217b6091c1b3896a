/*
 * Moves its own transform to the view chosen for the target car. Calls that change the target or
 * reset the view only record state; LateUpdate then takes the car's settings, finds its mounts,
 * replaces a mounted view that has no mount, and lets Place set the pose. The snap_ flag carries a
 * requested jump to that next placement and is cleared after it. Only the third-person view eases
 * over time, so only it reads the flag.
 */
#include "vehicle/ChaseCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Scrollbar.h"
#include "vehicle/CameraWallClip.h"
#include "vehicle/KeyMap.h"
#include "vehicle/VehicleCameraSettings.h"

namespace vehicle {

namespace math = engine::math;

ENGINE_REFLECT(ChaseCamera, engine::Behaviour) {
    r.field("playerCar", &ChaseCamera::playerCar)
        .field("cameraMode", &ChaseCamera::cameraMode)
        .field("tpsDistance", &ChaseCamera::tpsDistance)
        .field("tpsHeight", &ChaseCamera::tpsHeight)
        .field("yawOffset", &ChaseCamera::yawOffset)
        .field("followSpeed", &ChaseCamera::followSpeed)
        .field("aimAhead", &ChaseCamera::aimAhead)
        .field("aimHeight", &ChaseCamera::aimHeight)
        .field("heightFrom", &ChaseCamera::heightFrom)
        .field("dragToYaw", &ChaseCamera::dragToYaw)
        .field("useHoodCameraMode", &ChaseCamera::useHoodCameraMode)
        .field("useWheelCameraMode", &ChaseCamera::useWheelCameraMode)
        .field("useCinematicCameraMode", &ChaseCamera::useCinematicCameraMode)
        .field("useTopCameraMode", &ChaseCamera::useTopCameraMode)
        .field("useOrbitMode", &ChaseCamera::useOrbitMode)
        .field("hoodCamera", &ChaseCamera::hoodCamera)
        .field("wheelCamera", &ChaseCamera::wheelCamera)
        .field("gearControl", &ChaseCamera::gearControl)
        .field("findGearOnStart", &ChaseCamera::findGearOnStart)
        .field("cameraSwitchCount", &ChaseCamera::cameraSwitchCount)
        .field("topHeight", &ChaseCamera::topHeight)
        .field("orbitDistance", &ChaseCamera::orbitDistance)
        .field("orbitX", &ChaseCamera::orbitX)
        .field("orbitY", &ChaseCamera::orbitY);
    r.op("SetTarget", &ChaseCamera::SetTarget)
        .op("FindGearControl", &ChaseCamera::FindGearControl)
        .op("ChangeCamera", &ChaseCamera::ChangeCamera)
        .op("NextEnabledMode", &ChaseCamera::NextEnabledMode)
        .op("SetCameraMode", &ChaseCamera::SetCameraMode)
        .op("ResetCamera", &ChaseCamera::ResetCamera);
}

namespace {

// Degrees from +z towards +x: forward (1, 0, 0) gives 90. Height is ignored.
float YawOf(const glm::vec3& forward) { return std::atan2(forward.x, forward.z) * math::Rad2Deg; }

// The inverse of YawOf for level directions: 90 gives (1, 0, 0), always of unit length.
glm::vec3 FromYaw(float degrees) {
    float r = degrees * math::Deg2Rad;
    return {std::sin(r), 0.0f, std::cos(r)};
}

}  // namespace

void ChaseCamera::SetTarget(engine::GameObject* car) {
    playerCar = car;
    // The car's own camera settings and mounts are taken on the next late update, so game
    // code may still adjust them in the frame it set the target.
    settingsPending_ = true;
    // Without the jump, the third-person view would swing across from the previous car's yaw.
    snap_ = true;
}

void ChaseCamera::FindGearControl() {
    // When nothing carries the tag, a control found earlier is kept.
    if (auto* g = engine::GameObject::FindWithTag("gear")) gearControl = g;
}

bool ChaseCamera::lookingBack() const {
    if (auto* g = gearControl.get())
        if (auto* bar = g->GetComponent<engine::ui::Scrollbar>()) return bar->value > 0.5f;
    // No control, or one without a scrollbar, counts as not reversing.
    return false;
}

void ChaseCamera::FindMounts() {
    engine::GameObject* car = playerCar.get();
    // The search runs once per car, which keeps the call in every late update cheap.
    if (!car || mountsOf_ == car) return;
    auto* carT = car->transform();
    // Mounts of a previous car are replaced; ones the scene gave stay.
    auto owned = [&](const engine::Ref<engine::GameObject>& m) {
        return m && mountsOf_ && m->transform()->IsChildOf(mountsOf_->transform());
    };
    if (!hoodCamera || owned(hoodCamera))
        if (auto* t = carT->Find("HoodCamera")) hoodCamera = t->gameObject();
    if (!wheelCamera || owned(wheelCamera))
        if (auto* t = carT->Find("WheelCamera")) wheelCamera = t->gameObject();
    mountsOf_ = car;
}

bool ChaseCamera::ModeAvailable(CameraMode m) const {
    switch (m) {
        case CameraMode::TPS:
            return true;
        case CameraMode::FPS:
            return useHoodCameraMode && hoodCamera;
        case CameraMode::WHEEL:
            return useWheelCameraMode && wheelCamera;
        case CameraMode::CINEMATIC:
            return useCinematicCameraMode;
        case CameraMode::TOP:
            return useTopCameraMode;
        case CameraMode::ORBIT:
            return useOrbitMode;
    }
    return false;
}

void ChaseCamera::NextEnabledMode() {
    FindMounts();
    int m = static_cast<int>(cameraMode);
    // The sixth step returns to the starting number, so the current view is kept when no other is
    // available.
    for (int i = 1; i <= 6; ++i) {
        auto next = static_cast<CameraMode>((m + i) % 6);
        if (ModeAvailable(next)) {
            cameraMode = next;
            break;
        }
    }
    // Counts presses from 0 to 6 and wraps, whichever view was picked; it is not the mode number.
    cameraSwitchCount = (cameraSwitchCount + 1) % 7;
    ResetCamera();
}

void ChaseCamera::ChangeCamera() {
    // Mounts are looked up first so that a switcher asking ModeAvailable sees those of the current
    // car.
    FindMounts();
    if (switcher_)
        switcher_(*this);
    else
        NextEnabledMode();
}

void ChaseCamera::SetCameraMode(int m) {
    // Out-of-range numbers go to the nearest end: 9 becomes 5 and -1 becomes 0. Availability is
    // not checked here.
    cameraMode = static_cast<CameraMode>(std::clamp(m, 0, 5));
}

void ChaseCamera::ResetCamera() {
    snap_ = true;
    // Makes the cinematic view choose a fresh spot beside the car's present position.
    hasCinematicSpot_ = false;
    orbitX = 0.0f;
    orbitY = 20.0f;
}

void ChaseCamera::OnDragDelta(glm::vec2 pixels) {
    if (cameraMode == CameraMode::ORBIT) {
        orbitX += pixels.x * dragToYaw;
        // At 0.2 degrees per pixel, dragging 100 pixels changes the angle by 20. The upper limit
        // stays short of 90, where the view would be vertical and have no heading of its own.
        orbitY = std::clamp(orbitY - pixels.y * dragToYaw, -5.0f, 80.0f);
    } else {
        yawOffset += pixels.x * dragToYaw;
    }
}

void ChaseCamera::Start() {
    // A target given by scene data counts as set now.
    if (playerCar) SetTarget(playerCar.get());
    if (findGearOnStart) FindGearControl();
}

void ChaseCamera::Update() {
    if (engine::Input::GetActionDown(KeyMap::kCamera)) ChangeCamera();
}

void ChaseCamera::LateUpdate() {
    engine::GameObject* car = playerCar.get();
    // Returning here leaves the pending settings and the snap waiting until there is a car.
    if (!car) return;
    if (settingsPending_) {
        if (auto* s = car->GetComponent<VehicleCameraSettings>()) {
            tpsDistance = s->distance;
            tpsHeight = s->height;
        }
        // Cleared even when the car has no settings component; the current distance and height
        // then stay in force.
        settingsPending_ = false;
    }
    FindMounts();
    // A view whose mount went away falls back to the one behind the car.
    if (cameraMode == CameraMode::FPS && !hoodCamera) cameraMode = CameraMode::TPS;
    // The mode itself is changed, so the view does not come back by itself if a mount appears
    // later.
    if (cameraMode == CameraMode::WHEEL && !wheelCamera) cameraMode = CameraMode::TPS;
    Place(engine::Time::deltaTime(), snap_);
    snap_ = false;
}

// Needs a live playerCar, and a mount for the FPS and WHEEL modes; LateUpdate checks both before
// calling.
void ChaseCamera::Place(float dt, bool snap) {
    engine::Transform* carT = playerCar->transform();
    engine::Transform* me = transform();
    const glm::vec3 carPos = carT->position();
    // One metre above the car's origin: the point the cinematic and orbit views look at, and the
    // one wall clipping is given.
    const glm::vec3 pivot = carPos + glm::vec3(0.0f, 1.0f, 0.0f);
    auto* clip = GetComponent<CameraWallClip>();
    auto* carBody = playerCar->GetComponent<engine::Rigidbody>();
    auto clipped = [&](glm::vec3 p) {
        return clip && clip->isActiveAndEnabled() ? clip->Clip(pivot, p, carBody) : p;
    };

    switch (cameraMode) {
        case CameraMode::TPS: {
            float want = YawOf(carT->forward()) + yawOffset + (lookingBack() ? 180.0f : 0.0f);
            // The exponential makes the swing independent of frame rate. At speed 5, one 0.1 s
            // step covers 39 percent of the gap, and two 0.05 s steps cover the same.
            float k = snap ? 1.0f : 1.0f - std::exp(-followSpeed * dt);
            // The difference is taken the short way round, so going from 350 to 10 degrees turns
            // by 20 and not back by 340.
            yaw_ = snap ? want : yaw_ + math::DeltaAngle(yaw_, want) * k;
            // Only the yaw is eased; the position is rebuilt from the car each time, so the camera
            // never trails behind at speed.
            glm::vec3 p = carPos + glm::vec3(0.0f, heightFrom + tpsHeight, 0.0f) -
                          FromYaw(yaw_) * tpsDistance;
            // Clipping comes before the aim is worked out, so a camera that was moved still points
            // at the same spot ahead of the car.
            p = clipped(p);
            // Look a little ahead of the car so it sits in the lower part of the picture.
            glm::vec3 aim = carPos + glm::vec3(0.0f, aimHeight, 0.0f) + FromYaw(yaw_) * aimAhead;
            me->SetPositionAndRotation(p, math::LookRotation(aim - p));
            break;
        }
        case CameraMode::FPS:
        case CameraMode::WHEEL: {
            engine::Transform* mount =
                (cameraMode == CameraMode::FPS ? hoodCamera : wheelCamera)->transform();
            me->SetPositionAndRotation(mount->position(), mount->rotation());
            break;
        }
        case CameraMode::CINEMATIC: {
            // A spot by the road ahead; a new one once the car is well past it.
            if (!hasCinematicSpot_ || glm::distance(cinematicSpot_, carPos) > 35.0f) {
                // This is about 23 m from the car, inside the 35 m limit, so the spot holds while
                // the car approaches and passes.
                cinematicSpot_ = carPos + carT->forward() * 22.0f + carT->right() * 6.0f +
                                 glm::vec3(0.0f, 2.5f, 0.0f);
                hasCinematicSpot_ = true;
            }
            me->SetPositionAndRotation(cinematicSpot_, math::LookRotation(pivot - cinematicSpot_));
            break;
        }
        case CameraMode::TOP: {
            glm::vec3 p = carPos + glm::vec3(0.0f, topHeight, 0.0f);
            glm::vec3 f = carT->forward();
            f.y = 0.0f;
            // A car pointing straight up or down has no level heading, and normalizing a near-zero
            // vector would give unusable numbers.
            if (glm::length(f) < 1e-3f) f = {0.0f, 0.0f, 1.0f};
            // The view direction is vertical, so the car's heading serves as the up vector and
            // sets which way the picture is turned.
            me->SetPositionAndRotation(p,
                                       math::LookRotation({0.0f, -1.0f, 0.0f}, glm::normalize(f)));
            break;
        }
        case CameraMode::ORBIT: {
            // The added 180 puts the camera behind the car at orbitX 0. The angle is relative to
            // the car, so the view turns with it.
            float yaw = YawOf(carT->forward()) + orbitX + 180.0f;
            float up = orbitY * math::Deg2Rad;
            // Cosine and sine keep the direction at unit length, so orbitDistance is the true
            // distance. At 20 degrees and 7 m the camera is 6.6 m back and 2.4 m above the pivot.
            glm::vec3 dir = FromYaw(yaw) * std::cos(up) + glm::vec3(0.0f, std::sin(up), 0.0f);
            glm::vec3 p = clipped(pivot + dir * orbitDistance);
            me->SetPositionAndRotation(p, math::LookRotation(pivot - p));
            break;
        }
    }
}

}  // namespace vehicle
