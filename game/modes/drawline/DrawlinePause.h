#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace game {

class DrawlineParking;

// Esc (or the pad's Start) pauses the puzzle as the other modes' pause does, instead of
// leaving it: a player who stops to think keeps the level. Time stands still (the car, the
// moving hurdles, the coins), the lot takes no drawing, and a panel offers RESUME, RETRY and
// HOME, which do what the top bar's buttons do. There is no pause once the car is in the bay
// (NEXT is up) or while the level is on its way out.
class DrawlinePause : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> pausePanel;
    engine::Ref<DrawlineParking> level;
    bool paused = false;  // read-out

    void Update() override;
    void Pause();
    void Resume();
    void Retry();
    void Home();

private:
    float timeScale_ = 1.0f;
};

}  // namespace game
