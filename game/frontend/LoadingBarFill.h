#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class Image;
}

namespace game {

// A loading bar that fills endlessly: it grows at `speed` fill units per second, rests 0.3 s of
// real time when full, then starts again from empty.
class LoadingBarFill : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Image> loading_bar;
    int speed = 1;
    bool called = false;  // a reset is pending

    void Update() override;

private:
    engine::Routine ResetBar();
};

}  // namespace game
