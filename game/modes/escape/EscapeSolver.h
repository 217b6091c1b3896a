#pragma once
#include <cstddef>
#include <optional>
#include <vector>

#include "game/modes/escape/EscapeLot.h"

namespace game {

// One swipe: a car driven forward (+x or +z, screen right or up) or backward.
struct EscapeMove {
    int car = 0;
    bool forward = true;
    bool operator==(const EscapeMove&) const = default;
};

struct EscapeSolution {
    bool solved = false;
    std::vector<EscapeMove> moves;  // a shortest way out; its size is the par
    size_t statesExplored = 0;
};

// The lot's movement rule and a breadth-first search over it. A driven car goes until the next
// cell along its lane is taken (a car, a pillar or the wall), where it bounces back to the cell
// before it; a car whose lane runs into an exit opening drives out and is gone. The player's
// car may leave only through its own exit, and the level is won when it does.
class EscapeSolver {
public:
    // The state after `move`, or nothing when the car cannot move (it is gone, already stands
    // against what blocks it, or the player's car would leave the wrong way).
    static std::optional<EscapeState> Apply(const EscapeLot& lot, const EscapeState& state,
                                            const EscapeMove& move);
    static bool Won(const EscapeLot& lot, const EscapeState& state) {
        return state[lot.playerIndex()] == EscapeLot::kGone;
    }
    static EscapeSolution Solve(const EscapeLot& lot, const EscapeState& from);
    static EscapeSolution Solve(const EscapeLot& lot) { return Solve(lot, lot.start()); }
};

}  // namespace game
