#include "game/modes/zigzag/ZIRBot.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/input/Input.h"
#include "game/modes/zigzag/ZIRGameController.h"
#include "game/modes/zigzag/ZIRHelpers.h"
#include "game/modes/zigzag/ZIRPlayer.h"

namespace game {

namespace {
const bool kRegistered = [] {
    engine::LevelBots::Register("zigzag", []() -> std::unique_ptr<engine::LevelBot> {
        if (!ZIRGameController::Live()) return nullptr;
        return std::make_unique<ZIRBot>();
    });
    return true;
}();

glm::vec3 Heading(float degrees) {
    float r = degrees * engine::math::Deg2Rad;
    return {std::sin(r), 0.0f, std::cos(r)};
}
}  // namespace

void ZIRBot::Stop() {
    if (held_) engine::Input::InjectButton("Submit", false);
    held_ = false;
}

void ZIRBot::Tick(float) {
    if (held_) {  // a press lasts one frame
        engine::Input::InjectButton("Submit", false);
        held_ = false;
        return;
    }
    ZIRGameController* gc = ZIRGameController::Live();
    if (!gc) return;
    engine::GameObject* car = gc->currentVehicle.get();
    ZIRPlayer* player = car ? car->GetComponent<ZIRPlayer>() : nullptr;
    if (gc->isGameOver || !player || player->dead() || player->falling()) {
        outcome_ = player && player->isVictorious ? Outcome::Won : Outcome::Failed;
        return;
    }
    if (gc->isPaused) return;

    engine::Transform* t = car->transform();
    if (turning_) {
        float off = std::abs(engine::math::DeltaAngle(t->eulerAngles().y, player->turnDirection));
        if (off > 1.0f) return;
        turning_ = false;
    }
    // The swing toward a new heading carries the car on by about speed / turnSpeed along the
    // old one, whatever the game speed, so the press comes that far before the corner's middle.
    const float half = static_cast<float>(gc->defaultRoadSize) * 0.5f;
    const float lead = player->turnSpeed > 0.0f ? player->speed / player->turnSpeed : 0.0f;
    glm::vec3 ahead = t->position() + Heading(player->turnDirection) * (half + lead);
    if (zir::RoadUnder(ahead)) return;
    engine::Input::InjectButton("Submit", true);
    held_ = true;
    turning_ = true;
}

}  // namespace game
