/*
 * Finds a shortest way out of a lot by breadth-first search over car positions. Apply makes one
 * move, a full slide until something blocks the car or it drives out, and Solve applies every car
 * in both directions to each state of the current layer. States are remembered under a string key
 * together with the move that reached them, and from these links the winning moves are rebuilt.
 */
#include "game/modes/escape/EscapeSolver.h"

#include <algorithm>
#include <string>
#include <unordered_map>

namespace game {

namespace {

// Cells taken by pillars and by every car still in the lot.
std::vector<char> Occupancy(const EscapeLot& lot, const EscapeState& state) {
    std::vector<char> taken(static_cast<size_t>(lot.width() * lot.height()), 0);
    for (int r = 0; r < lot.height(); ++r)
        for (int c = 0; c < lot.width(); ++c)
            if (lot.pillar(r, c)) taken[r * lot.width() + c] = 1;
    for (size_t i = 0; i < state.size(); ++i) {
        // A car that has driven out blocks nothing, and kGone must not reach the index below.
        if (state[i] == EscapeLot::kGone) continue;
        const EscapeCar& car = lot.cars()[i];
        for (int k = 0; k < car.length; ++k) {
            int r = car.alongX ? car.row : state[i] + k, c = car.alongX ? state[i] + k : car.col;
            taken[r * lot.width() + c] = 1;
        }
    }
    return taken;
}

// kGone does not fit in a char, so it becomes 127. Two states share a key only if every car stands
// alike, provided lane coordinates stay below 127.
std::string Key(const EscapeState& s) {
    std::string k(s.size(), '\0');
    for (size_t i = 0; i < s.size(); ++i)
        k[i] = static_cast<char>(s[i] == EscapeLot::kGone ? 127 : s[i]);
    return k;
}

}  // namespace

// Returns nothing for an unknown or departed car and for one that cannot move, so a result always
// differs from the given state. The state needs one entry per car of the lot.
std::optional<EscapeState> EscapeSolver::Apply(const EscapeLot& lot, const EscapeState& state,
                                               const EscapeMove& move) {
    if (move.car < 0 || move.car >= static_cast<int>(state.size())) return std::nullopt;
    int pos = state[move.car];
    if (pos == EscapeLot::kGone) return std::nullopt;
    const EscapeCar& car = lot.cars()[move.car];
    std::vector<char> taken = Occupancy(lot, state);
    // Lane coordinates grow with x and with the text's rows, and forward is +x or +z (up the
    // text), so forward along z walks the rows backwards.
    int step = car.alongX ? (move.forward ? 1 : -1) : (move.forward ? -1 : 1);
    int laneSize = car.alongX ? lot.width() : lot.height();
    int p = pos;
    for (;;) {
        // In a lane of 6, a car of length 2 at 1 with a pillar at 5 looks at 3, 4 and 5 and stops
        // at 3. The cell looked at is ahead of the car's starting cells, so its own marks in taken
        // never block it.
        int next = step > 0 ? p + car.length : p - 1;  // the cell the front would enter
        if (next < 0 || next >= laneSize) {
            int r = car.alongX ? car.row : next, c = car.alongX ? next : car.col;
            if (!lot.exitAt(r, c)) break;
            if (car.player && !(car.alongX && step > 0)) return std::nullopt;
            EscapeState out = state;
            out[move.car] = EscapeLot::kGone;
            return out;
        }
        int r = car.alongX ? car.row : next, c = car.alongX ? next : car.col;
        if (taken[r * lot.width() + c]) break;
        p += step;
    }
    if (p == pos) return std::nullopt;
    EscapeState out = state;
    out[move.car] = p;
    return out;
}

EscapeSolution EscapeSolver::Solve(const EscapeLot& lot, const EscapeState& from) {
    EscapeSolution result;
    struct Seen {
        std::string parent;
        EscapeMove move;
    };
    std::unordered_map<std::string, Seen> seen;
    std::vector<EscapeState> frontier{from};
    seen.emplace(Key(from), Seen{});
    result.statesExplored = 1;
    // A start that is already won gives a solution with an empty move list.
    if (Won(lot, from)) return result.solved = true, result;
    const int cars = static_cast<int>(lot.cars().size());
    while (!frontier.empty()) {
        std::vector<EscapeState> next;
        for (const EscapeState& s : frontier) {
            std::string key = Key(s);
            for (int i = 0; i < cars; ++i)
                for (bool forward : {true, false}) {
                    EscapeMove m{i, forward};
                    auto after = Apply(lot, s, m);
                    if (!after) continue;
                    std::string k = Key(*after);
                    // A state seen before was reached in as few moves or fewer, so the first entry
                    // is kept. This also ends the search, as the number of states is finite.
                    if (!seen.emplace(k, Seen{key, m}).second) continue;
                    ++result.statesExplored;
                    if (Won(lot, *after)) {
                        result.solved = true;
                        // Follows the parents from the winning state to the start, which collects
                        // the moves last to first; hence the reverse. Layers are searched in order
                        // of move count, so no shorter solution exists.
                        for (std::string at = k; at != Key(from);) {
                            const Seen& step = seen.at(at);
                            result.moves.push_back(step.move);
                            at = step.parent;
                        }
                        std::reverse(result.moves.begin(), result.moves.end());
                        return result;
                    }
                    next.push_back(std::move(*after));
                }
        }
        frontier = std::move(next);
    }
    // Every reachable state was tried without a win; statesExplored still tells how many there
    // were.
    return result;
}

}  // namespace game
