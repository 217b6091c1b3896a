#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflect.h"

namespace game {

// One message a block sends when it is touched: `functionName` with `functionParameter` to the
// object tagged `targetTag`.
struct TouchFunction {
    std::string functionName = "ChangeScore";
    std::string targetTag = "GameController";
    float functionParameter = 100.0f;

    static void Reflect(engine::RecordReflect<TouchFunction>& r) {
        r.field("functionName", &TouchFunction::functionName)
            .field("targetTag", &TouchFunction::targetTag)
            .field("functionParameter", &TouchFunction::functionParameter);
    }
};

// Something on the road that reacts when the car touches it: an item that gives points and
// disappears, or a deadly block that ends the run.
class ZIRBlock : public engine::Behaviour {
public:
    std::string touchTargetTag = "Player";
    std::vector<TouchFunction> touchFunctions;
    int removeAfterTouches = 0;  // 0 or less: never removed
    bool isRemovable = false;
    std::string hitAnimation;  // clip name
    std::string soundHit;      // clip name
    std::string soundSourceTag = "GameController";
    engine::Ref<engine::GameObject> deathEffect;

    void Start() override;
    void OnTriggerEnter(engine::Collider* other) override;
    // What a touch does, whoever reports it.
    void Touched();
};

}  // namespace game
