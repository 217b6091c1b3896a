#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
namespace ui {
class Image;
}
}  // namespace engine

namespace game {

// The intro of the driving scene: in Advanced Parking a camera flight from over the bay down
// to the car; elsewhere a direct start. Either way it ends by turning the gameplay HUD on and
// starting the engine of a parking car.
class CutSceneHandler : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> _camera;  // the intro camera
    engine::Ref<engine::Transform> _target;
    engine::Ref<engine::GameObject> cameraRig;
    std::vector<engine::Ref<engine::GameObject>> _camerasAP;  // start pose per Advanced level
    std::vector<engine::Ref<engine::Transform>> _targetsAP;   // end pose per Advanced level
    float moveTime = 2.5f;                                    // seconds of the flight
    engine::Ref<engine::GameObject> screenFadeOut;  // a full-screen overlay that fades out
    engine::Ref<engine::GameObject> gameplay, GameplayDS, GameplayParking;
    engine::Ref<engine::ui::Image> steering;
    bool isAdvancedParking = false;

    // ---- runtime only
    bool gameplayStarted = false;  // the HUD is up and the player drives

    void MoveCamera();
    void EnableCam();
    void FadeOutScreen();

    void Start() override;

private:
    engine::Routine Begin();
    engine::Routine RigHeight();
    engine::Routine GameplayStart();
    engine::Routine Fade(float wait);
};

}  // namespace game
