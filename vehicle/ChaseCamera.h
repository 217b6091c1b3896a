#pragma once
#include <functional>
#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "vehicle/CameraMode.h"

namespace vehicle {

// Follows the player's car with the object it sits on (the camera rig, which carries the
// engine Camera). Third person by default: behind the car at `tpsDistance` and `tpsHeight`,
// aimed along the car's yaw plus `yawOffset`, and turned round (+180 degrees) while the gear
// control reads reverse, once FindGearControl() has found it. The other views sit on the car's
// "HoodCamera" and "WheelCamera" mounts, watch from the roadside (cinematic), from above (top),
// or circle the car under the player's finger (orbit).
//
// The camera button calls ChangeCamera(), which runs the switcher the game installed, or else
// steps to the next enabled view. A CameraWallClip beside it keeps the camera out of walls.
class ChaseCamera : public engine::Behaviour {
public:
    using Switcher = std::function<void(ChaseCamera&)>;

    engine::Ref<engine::GameObject> playerCar;  // the target car
    CameraMode cameraMode = CameraMode::TPS;
    float tpsDistance = 6.0f;  // metres behind the car
    float tpsHeight = 2.0f;    // metres above its origin (the ground under it)
    float yawOffset = 0.0f;    // degrees added to the car's yaw
    float followSpeed = 5.0f;  // how briskly the view swings round after the car, per second
    // Where the third-person view looks: `aimAhead` metres ahead of the car at `aimHeight` above
    // its origin. Lower and further ahead tips the view down over the roof, so the ground in
    // front of the car (a parking bay) shows above it instead of the sky.
    float aimAhead = 2.0f;
    float aimHeight = 1.0f;
    // What `tpsHeight` counts from, in metres above the car's origin: 0 is the ground under it;
    // 1 is about the middle of a car's body, so a height of 2 puts the camera over the roof with
    // a view down past it (the parking scene, whose level script sets the height itself).
    float heightFrom = 0.0f;
    float dragToYaw = 0.2f;  // degrees of yaw offset per pixel dragged
    // Which views the camera button may show (the third-person view always can).
    bool useHoodCameraMode = true;
    bool useWheelCameraMode = true;
    bool useCinematicCameraMode = false;
    bool useTopCameraMode = false;
    bool useOrbitMode = false;
    engine::Ref<engine::GameObject> hoodCamera;   // taken from the car's "HoodCamera" if empty
    engine::Ref<engine::GameObject> wheelCamera;  // taken from the car's "WheelCamera" if empty
    engine::Ref<engine::GameObject> gearControl;  // set by FindGearControl()
    bool findGearOnStart = false;  // look the gear control up at start, not when told
    int cameraSwitchCount = 0;     // kept for the switcher: which slot it showed last
    float topHeight = 18.0f;
    float orbitDistance = 7.0f;
    float orbitX = 0.0f, orbitY = 20.0f;  // degrees round and above the car

    void SetTarget(engine::GameObject* car);
    // Looks up the gear control: the scene object tagged "gear".
    void FindGearControl();
    bool lookingBack() const;
    // The camera button.
    void ChangeCamera();
    void SetSwitcher(Switcher s) { switcher_ = std::move(s); }
    // Steps to the next enabled view after the current one (what ChangeCamera does without a
    // switcher).
    void NextEnabledMode();
    bool ModeAvailable(CameraMode m) const;
    void SetMode(CameraMode m) { cameraMode = m; }
    void SetCameraMode(int m);  // by number, for buttons and the console
    // Snaps to the current view at once, without the swing, and forgets the orbit angle.
    void ResetCamera();
    // A drag on the camera's drag area, in screen pixels.
    void OnDragDelta(glm::vec2 pixels);

    void Start() override;
    void Update() override;
    void LateUpdate() override;

private:
    void FindMounts();
    void Place(float dt, bool snap);
    // ---- runtime only
    Switcher switcher_;
    bool settingsPending_ = false;
    bool snap_ = true;
    float yaw_ = 0.0f;
    glm::vec3 cinematicSpot_{0.0f};
    bool hasCinematicSpot_ = false;
    engine::GameObject* mountsOf_ = nullptr;
};

}  // namespace vehicle
