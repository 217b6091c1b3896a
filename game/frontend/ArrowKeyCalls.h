#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Call.h"
#include "engine/ui/MoveHandler.h"

namespace game {

// Left and right (arrow keys, d-pad, stick) while its button is chosen call these lists instead
// of moving the choice sideways: in the garage they change the car, as the arrows on screen do,
// rather than landing on the free-cash video button beside SELECT. Up and down still move.
class ArrowKeyCalls : public engine::Behaviour, public engine::ui::MoveHandler {
public:
    std::vector<engine::Call> onLeft, onRight;

    bool OnMove(glm::vec2 dir) override;
};

}  // namespace game
