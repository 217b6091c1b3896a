#pragma once
#include <memory>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

// Runs every live routine; owned by the runtime, one per process.
class RoutineScheduler {
public:
    // Runs the routine at once up to its first wait and keeps it if it did not finish.
    void Start(const std::shared_ptr<RoutineState>& state, Behaviour* owner);
    enum class Phase { Frame, Fixed };
    void ResumeDue(Phase phase);
    void Stop(const std::shared_ptr<RoutineState>& state);
    void StopOwner(const Behaviour* owner);
    void Clear();
    size_t count() const;

private:
    void Resume(const std::shared_ptr<RoutineState>& s);
    bool Due(const RoutineState& s, Phase phase) const;
    void Compact();
    std::vector<std::shared_ptr<RoutineState>> list_;
    int depth_ = 0;
};

}  // namespace engine
