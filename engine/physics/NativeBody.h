#pragma once
#include <btBulletDynamicsCommon.h>

namespace engine {

// The physics library's rigid body under an engine name, so that Rigidbody.h can hold one
// without naming the library. Only sources in engine/physics include this header.
class NativeBody : public btRigidBody {
public:
    using btRigidBody::btRigidBody;
};

}  // namespace engine
