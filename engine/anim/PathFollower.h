#pragma once
#include "engine/anim/BezierPath.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {

// Moves its object along a Bezier path each frame: `speed` metres per second of game time
// added to `distanceTravelled`, then the object placed and turned at that distance.
class PathFollower : public Behaviour {
public:
    Ref<BezierPath> pathCreator;
    EndOfPathInstruction endOfPathInstruction = EndOfPathInstruction::Stop;
    float speed = 5.0f;
    float distanceTravelled = 0.0f;
    bool pause = false;  // freezes the object where it is

    void Update() override;
};

}  // namespace engine
