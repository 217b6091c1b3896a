#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace game {

// Esc (or the pad's Start) pauses a puzzle level and resumes it: time stands still and a panel
// offers RESUME, RETRY and HOME. Each mode says when no pause may start (a won level, one on
// its way out), what it holds still, and how RETRY and HOME leave.
class LevelPause : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> pausePanel;
    bool paused = false;  // read-out

    void Update() override;
    void Pause();
    void Resume();
    virtual void Retry() {}
    virtual void Home() {}

protected:
    virtual bool MayPause() const { return true; }
    virtual void OnPaused() {}
    virtual void OnResumed() {}

private:
    float timeScale_ = 1.0f;
};

}  // namespace game
