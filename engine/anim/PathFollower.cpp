/*
 * Advances a travelled distance each frame and places the object at the matching point and
 * rotation of its path.
 */
#include "engine/anim/PathFollower.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"

namespace engine {

void PathFollower::Update() {
    BezierPath* path = pathCreator.get();
    if (!path || pause) return;
    // The distance isn't clamped or wrapped here; the end instruction goes to both queries with
    // the same distance, so position and rotation agree. A negative speed travels backwards.
    distanceTravelled += speed * Time::deltaTime();
    transform()->SetPositionAndRotation(
        path->GetPointAtDistance(distanceTravelled, endOfPathInstruction),
        path->GetRotationAtDistance(distanceTravelled, endOfPathInstruction));
}

ENGINE_REFLECT(PathFollower, Behaviour) {
    r.field("pathCreator", &PathFollower::pathCreator)
        .field("endOfPathInstruction", &PathFollower::endOfPathInstruction)
        .field("speed", &PathFollower::speed)
        .field("distanceTravelled", &PathFollower::distanceTravelled)
        .field("pause", &PathFollower::pause);
}

}  // namespace engine
