#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class Transform;
namespace ui {
class Image;
}
}  // namespace engine

namespace game {

class lr_LineController;

// The parking bay of a Basic, Advanced or One Touch level. The player's car touching it
// completes the level at once, at any speed and angle: the car is held (a dead halt in the
// training bay, a rotation lock elsewhere), progress and coins are written through the one
// progress rule, and a celebration leads to the great-job and cleared panels.
class DestinationTrigger : public engine::Behaviour {
public:
    bool isBasicParking = false;
    std::string parkingClip = "parking";  // played on the HUD parking sign on arrival
    float parkingClipLength = 1.0f;       // seconds; the first wait of the celebration
    std::string winSfx = "success";
    std::vector<engine::Ref<engine::GameObject>> winParticlesEffect;
    float sizeIncrement = 0.06f;  // the pulse adds this to each scale axis
    float scaleUpTime = 0.6f;     // seconds per pulse stroke
    float delay = 0.3f;           // seconds before the pulse starts
    // The guide line from the car to the bay; element 0 becomes the car at set-up.
    std::vector<engine::Ref<engine::Transform>> points;
    engine::Ref<lr_LineController> Line;
    engine::Ref<engine::GameObject>
        camera;  // the gameplay camera (its root carries the chase camera)
    engine::Ref<engine::GameObject> parkingSignParent;
    engine::Ref<engine::ui::Image> parkingSign;
    engine::Ref<engine::Transform> playerCar;
    engine::Ref<engine::Animator> TrainerAnim;
    int timer = 0;  // celebration bursts done, 0..3

    // ---- runtime only
    bool completed = false;  // the car has arrived (the bay's collider is off)

    void LevelCompleteBP();
    void LevelCompleteAP();
    void LevelCompleteOT();
    void DoColorChange();

    void Start() override;
    void OnTriggerEnter(engine::Collider* other) override;

private:
    engine::Routine CompleteRoutine();
    engine::Routine CompleteRoutineBasicParking();
    engine::Routine CamRoutine();
    engine::Routine GreatJobRoutine();
    engine::Routine Celebrate();
    void ShowSign();
    void Bookkeeping(const char* mode);
};

}  // namespace game
