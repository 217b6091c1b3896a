#pragma once

#include "engine/core/Ref.h"
#include "game/gameplay/LevelPause.h"

namespace game {

class DrawlineParking;

// Esc (or the pad's Start) pauses the puzzle as the other modes' pause does, instead of
// leaving it: a player who stops to think keeps the level. Time stands still (the car, the
// moving hurdles, the coins), the lot takes no drawing, and RESUME, RETRY and HOME do what the
// top bar's buttons do. There is no pause once the car is in the bay (NEXT is up) or while the
// level is on its way out.
class DrawlinePause : public LevelPause {
public:
    engine::Ref<DrawlineParking> level;

    void Retry() override;
    void Home() override;

protected:
    bool MayPause() const override;
    void OnPaused() override;
};

}  // namespace game
