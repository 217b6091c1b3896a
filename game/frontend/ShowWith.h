#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace game {

// Keeps some objects shown exactly while another one is: a result panel's extra button that
// must appear together with the button the level flow turns on.
class ShowWith : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> source;
    std::vector<engine::Ref<engine::GameObject>> shown;

    void LateUpdate() override;
};

}  // namespace game
