/*
 * Finds a finger stroke that takes the car into the bay and tests it by simulation. Solve measures
 * free room once in a Grid, then tries widths from roomy to tight, first with coins and then
 * without. For each try, Search joins the stops, PointerSamples turns the stroke into frames,
 * LinePoints keeps what would be drawn, and SimulateDrive follows those points. The first plan
 * that arrives is returned; otherwise the result carries the reason for a failure. Nothing is kept
 * between calls.
 */
#include "game/modes/drawline/DrawlinePathSolver.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <limits>
#include <queue>

#include "game/modes/drawline/DrawlineGeometry.h"

namespace game {

using namespace drawline;

namespace {

// A rectangle on the ground: centre, unit heading, half extents across and along it.
struct Box {
    glm::vec2 c{0.0f};
    glm::vec2 along{0.0f, 1.0f};
    glm::vec2 half{0.5f};  // x across, y along
    glm::vec2 across() const { return {along.y, -along.x}; }
};

// `t01` runs from 0 at the hurdle's starting place to 1 at the far end of its travel.
Box HurdleBox(const DrawlineHurdle& h, float t01) {
    return {h.center + h.travel * t01, Dir(h.heading), h.size * 0.5f};
}

// The places a moving hurdle passes through, close enough together that no car slips between.
std::vector<Box> HurdleSweep(const DrawlineHurdle& h) {
    if (!h.moves()) return {HurdleBox(h, 0.0f)};
    float len = glm::length(h.travel);
    // Rounding up keeps neighbouring boxes at most 0.25 m apart: a travel of 1 m gives 4 + 1 = 5
    // boxes. At least 2 are needed, since the loop divides by n - 1.
    int n = std::max(2, static_cast<int>(std::ceil(len / 0.25f)) + 1);
    std::vector<Box> out;
    for (int i = 0; i < n; ++i) out.push_back(HurdleBox(h, static_cast<float>(i) / (n - 1)));
    return out;
}

// `along` is an offset from the bay's centre on its heading; negative values lie on the side where
// Approach puts the car.
Box BayPart(const DrawlineLevelData& l, float along, glm::vec2 half) {
    glm::vec2 d = Dir(l.bayHeading);
    return {l.bay + d * along, d, half};
}

// Half the length of the box's shadow on a unit axis, which Overlap compares with the distance
// between centres.
float Project(const Box& b, glm::vec2 axis) {
    return b.half.x * std::abs(glm::dot(b.across(), axis)) +
           b.half.y * std::abs(glm::dot(b.along, axis));
}

// Separating axis test: two rectangles are apart exactly when their shadows part on one of their
// four side directions. Boxes that just touch count as overlapping.
bool Overlap(const Box& a, const Box& b) {
    const glm::vec2 axes[4] = {a.along, a.across(), b.along, b.across()};
    glm::vec2 d = b.c - a.c;
    for (glm::vec2 ax : axes)
        if (std::abs(glm::dot(d, ax)) > Project(a, ax) + Project(b, ax)) return false;
    return true;
}

// Distance from a point to a box (0 inside).
float Distance(glm::vec2 p, const Box& b) {
    glm::vec2 d = p - b.c;
    // In the box's own frame the sides are axis-aligned, so only the excess over the half extents
    // counts. With half (1, 2) and local (4, -6) the excess is (3, 4) and the distance 5.
    glm::vec2 local{glm::dot(d, b.across()), glm::dot(d, b.along)};
    glm::vec2 out = glm::max(glm::abs(local) - b.half, glm::vec2(0.0f));
    return glm::length(out);
}

bool Inside(glm::vec2 p, const Box& b) { return Distance(p, b) <= 0.0f; }

bool CircleTouches(glm::vec2 c, float r, const Box& b) { return Distance(c, b) <= r; }

// Ground cells and the room each keeps from everything the car must not touch.
class Grid {
public:
    Grid(const DrawlineLevelData& level, float cell) : cell_(cell) {
        // The extra one gives both borders a cell: 10 m at a 0.25 m step needs 41 columns, not 40.
        w_ = static_cast<int>(std::ceil((kFieldMax.x - kFieldMin.x) / cell)) + 1;
        h_ = static_cast<int>(std::ceil((kFieldMax.y - kFieldMin.y) / cell)) + 1;
        room_.assign(static_cast<size_t>(w_ * h_), 0.0f);
        std::vector<Box> solid;
        for (const auto& hd : level.hurdles)
            for (const Box& b : HurdleSweep(hd)) solid.push_back(b);
        // The stroke must not touch the sign before the very end, nor cross the bay from the
        // sides: the bay is entered from its open end only.
        Box sign = BayPart(level, kSignAlong, kSignHalf + glm::vec2(0.3f));
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x) {
                glm::vec2 p = At(x, y);
                // Room starts as the distance to the nearest field edge. It goes negative for a
                // last row or column lying past the edge, which rules that cell out for any
                // positive need.
                float r = std::min(
                    {p.x - kFieldMin.x, kFieldMax.x - p.x, p.y - kFieldMin.y, kFieldMax.y - p.y});
                for (const Box& b : solid) r = std::min(r, Distance(p, b));
                if (Inside(p, sign)) r = 0.0f;
                room_[Index(x, y)] = r;
            }
    }
    glm::vec2 At(int x, int y) const { return kFieldMin + glm::vec2(x, y) * cell_; }
    bool Cell(glm::vec2 p, int& x, int& y) const {
        // Rounds to the nearest cell centre, so a point up to half a cell outside the field still
        // lands on a border cell.
        x = static_cast<int>(std::lround((p.x - kFieldMin.x) / cell_));
        y = static_cast<int>(std::lround((p.y - kFieldMin.y) / cell_));
        return x >= 0 && y >= 0 && x < w_ && y < h_;
    }
    float Room(int x, int y) const { return room_[Index(x, y)]; }
    float RoomAt(glm::vec2 p) const {
        int x, y;
        // Off the grid counts as no room, so Clear refuses lines that stray outside.
        return Cell(p, x, y) ? Room(x, y) : 0.0f;
    }
    bool Clear(glm::vec2 a, glm::vec2 b, float need) const {
        float len = glm::length(b - a);
        // Samples lie at most half a cell apart, ends included, so the check does not step over a
        // cell-sized obstacle. The minimum of 1 avoids dividing by zero when both ends coincide.
        int n = std::max(1, static_cast<int>(std::ceil(len / (cell_ * 0.5f))));
        for (int i = 0; i <= n; ++i)
            if (RoomAt(a + (b - a) * (static_cast<float>(i) / n)) < need) return false;
        return true;
    }

    // Shortest 8-connected way through cells with at least `need` room; empty when none.
    std::vector<glm::vec2> Search(glm::vec2 from, glm::vec2 to, float need) const {
        int sx, sy, gx, gy;
        if (!Cell(from, sx, sy) || !Cell(to, gx, gy)) return {};
        // Only the goal is refused for lack of room; the start is let through, as are the cells
        // around it.
        if (Room(gx, gy) < need) return {};
        const float inf = std::numeric_limits<float>::infinity();
        std::vector<float> cost(room_.size(), inf);
        std::vector<int> prev(room_.size(), -1);
        using Item = std::pair<float, int>;
        std::priority_queue<Item, std::vector<Item>, std::greater<Item>> open;
        // Straight-line distance in cells, the same unit as `cost`. It never exceeds the real way
        // left, so the search may stop when the goal is first taken from the queue.
        auto h = [&](int x, int y) { return std::hypot(float(x - gx), float(y - gy)); };
        cost[Index(sx, sy)] = 0.0f;
        open.push({h(sx, sy), Index(sx, sy)});
        while (!open.empty()) {
            auto [f, i] = open.top();
            open.pop();
            int x = i % w_, y = i / w_;
            if (x == gx && y == gy) break;
            // A cell is pushed again whenever a cheaper way to it turns up, and the old entry
            // stays queued. Subtracting h gives back the cost at push time: an entry pushed at 5.0
            // is skipped once the cell's cost is 4.4. The tolerance absorbs float rounding.
            if (f - h(x, y) > cost[i] + 1e-4f) continue;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    int nx = x + dx, ny = y + dy;
                    if ((!dx && !dy) || nx < 0 || ny < 0 || nx >= w_ || ny >= h_) continue;
                    // The start may sit closer to things than the road needs; leave it freely.
                    bool nearStart = std::hypot(float(nx - sx), float(ny - sy)) * cell_ < 1.0f;
                    if (Room(nx, ny) < need && !nearStart) continue;
                    int j = Index(nx, ny);
                    float c = cost[i] + std::hypot(float(dx), float(dy));
                    if (c < cost[j]) {
                        cost[j] = c;
                        prev[j] = i;
                        open.push({c + h(nx, ny), j});
                    }
                }
        }
        int goal = Index(gx, gy);
        if (cost[goal] == inf) return {};
        std::vector<glm::vec2> cells;
        // The start's `prev` stays -1, because no way back to it costs less than 0, and that ends
        // the walk.
        for (int i = goal; i != -1; i = prev[i]) cells.push_back(At(i % w_, i / w_));
        std::reverse(cells.begin(), cells.end());
        // The exact points replace the cell centres so that consecutive legs meet. If both ends
        // share a cell, the single entry becomes `to`, and the result is still not empty, so Solve
        // does not take it for a failure.
        cells.front() = from;
        cells.back() = to;
        // Pull the string: keep only the corners a straight stroke cannot skip.
        std::vector<glm::vec2> out{cells.front()};
        size_t i = 0;
        // From each kept corner, jump to the farthest cell in clear view. The next cell is
        // accepted unchecked, so the loop advances even beside a cramped start.
        while (i + 1 < cells.size()) {
            size_t j = cells.size() - 1;
            while (j > i + 1 && !Clear(cells[i], cells[j], need * 0.999f)) --j;
            out.push_back(cells[j]);
            i = j;
        }
        return out;
    }

private:
    int Index(int x, int y) const { return y * w_ + x; }
    float cell_;
    int w_ = 0, h_ = 0;
    std::vector<float> room_;
};

Box CarBox(glm::vec2 pos, glm::vec2 along, float grow = 1.0f) {
    return {pos, along, glm::vec2(kCarHalfWidth, kCarHalfLength) * grow};
}

// Where the car lines up before it drives into the bay.
glm::vec2 Approach(const DrawlineLevelData& l) {
    return l.bay - Dir(l.bayHeading) * (kBayHalfLength + 2.2f);
}

}  // namespace

std::vector<glm::vec2> DrawlinePathSolver::PointerSamples(const std::vector<glm::vec2>& stroke,
                                                          float drawStep) {
    std::vector<glm::vec2> out;
    if (stroke.empty()) return out;
    out.push_back(stroke.front());
    for (size_t i = 0; i + 1 < stroke.size(); ++i) {
        glm::vec2 a = stroke[i], b = stroke[i + 1];
        // Steps are never longer than `drawStep`: 1 m at 0.3 gives 4 steps of 0.25 m. Corners (k
        // == n) stay exact, while the points between alternate, so a run up x = 2 gives 2.01, 1.99
        // and so on.
        int n = std::max(1, static_cast<int>(std::ceil(glm::length(b - a) / drawStep)));
        for (int k = 1; k <= n; ++k) {
            glm::vec2 p = a + (b - a) * (static_cast<float>(k) / n);
            // Under a screen pixel either way: less than any hand wobbles.
            if (k < n) p.x += (out.size() % 2 ? 0.01f : -0.01f);
            out.push_back(p);
        }
    }
    return out;
}

std::vector<glm::vec2> DrawlinePathSolver::LinePoints(const DrawlineLevelData& level,
                                                      const std::vector<glm::vec2>& pointer) {
    std::vector<glm::vec2> line;
    // The car pulses a little while it waits; its collider grows with it.
    Box car = CarBox(level.car, Dir(level.carHeading), 1.1f);
    Box sign = BayPart(level, kSignAlong, kSignHalf);
    for (glm::vec2 p : pointer) {
        if (Inside(p, sign)) break;  // the drawing ends here
        bool covered = Inside(p, car);
        for (glm::vec2 c : level.coins) covered = covered || glm::length(p - c) <= kCoinRadius;
        // Hurdles cover the ground only at their starting place here, whereas SimulateDrive tests
        // their whole travel.
        for (const auto& h : level.hurdles) covered = covered || Inside(p, HurdleBox(h, 0.0f));
        // The comparison is with the last point kept, not the last sample, so skipped samples do
        // not matter.
        if (!covered && (line.empty() || p.x != line.back().x)) line.push_back(p);
    }
    return line;
}

DrawlinePathSolver::Drive DrawlinePathSolver::SimulateDrive(const DrawlineLevelData& level,
                                                            const std::vector<glm::vec2>& line,
                                                            const Options& o) {
    Drive d;
    glm::vec2 pos = level.car;
    glm::vec2 along = Dir(level.carHeading);
    int target = 0;
    float distanceDiff = 0.0f;
    Box zone = BayPart(level, kZoneAlong, kZoneHalf);
    std::vector<std::vector<Box>> sweeps;
    for (const auto& h : level.hurdles) sweeps.push_back(HurdleSweep(h));
    // The real contact happens a hair before the boxes meet: keep a small margin.
    const float margin = 0.05f;
    int n = static_cast<int>(line.size());
    for (int frame = 0; n > 0 && frame * o.dt < o.maxDriveSeconds; ++frame) {
        // `distanceDiff` starts at 0, so the first frame already moves on to the second point.
        // Later it holds the distance before the previous frame's move, and the target advances by
        // at most one point a frame.
        if (distanceDiff < 1.0f && target < n - 1) ++target;
        glm::vec2 goal = line[static_cast<size_t>(target)];
        distanceDiff = glm::length(goal - pos);
        // At the default speed and dt the share is 5/60, so 1.2 m from the goal the car moves 0.1
        // m. The clamp stops a long frame from overshooting.
        pos += (goal - pos) * std::clamp(o.followSpeed * o.dt, 0.0f, 1.0f);
        // On top of the goal there is no direction to normalise, so the last heading stays.
        if (glm::length(goal - pos) > 1e-5f) along = glm::normalize(goal - pos);
        d.seconds = (frame + 1) * o.dt;
        Box car = CarBox(pos, along);
        Box grown = CarBox(pos, along, 1.0f);
        grown.half += glm::vec2(margin);
        for (size_t i = 0; i < level.coins.size(); ++i)
            if (CircleTouches(level.coins[i], kCoinRadius, car) &&
                std::find(d.coins.begin(), d.coins.end(), static_cast<int>(i)) == d.coins.end())
                d.coins.push_back(static_cast<int>(i));
        // The whole sweep is tested on each frame, so a pass does not depend on where a moving
        // hurdle happens to be.
        for (size_t i = 0; i < sweeps.size() && d.hitHurdle < 0; ++i)
            for (const Box& b : sweeps[i])
                if (Overlap(grown, b)) d.hitHurdle = static_cast<int>(i);
        // Tested before arrival: touching a hurdle in the frame that reaches the bay is a failed
        // drive.
        if (d.hitHurdle >= 0) return d;
        if (Overlap(car, zone)) {
            d.arrived = true;
            return d;
        }
        // Uses the half length on both axes whatever the heading, so the limit does not change as
        // the car turns.
        glm::vec2 lo = pos - glm::vec2(kCarHalfLength), hi = pos + glm::vec2(kCarHalfLength);
        if (lo.x < kFieldMin.x - 0.5f || hi.x > kFieldMax.x + 0.5f || lo.y < kFieldMin.y - 1.0f ||
            hi.y > kFieldMax.y + 1.0f) {
            d.leftField = true;
            return d;
        }
    }
    // Reached when time runs out or the line is empty; no flag is set, and Solve reports a stop
    // short of the bay.
    return d;
}

DrawlinePathSolver::Plan DrawlinePathSolver::Solve(const DrawlineLevelData& level,
                                                   const Options& o) {
    Grid grid(level, o.cell);
    glm::vec2 approach = Approach(level);
    glm::vec2 signCentre = level.bay + Dir(level.bayHeading) * kSignAlong;
    Plan best;
    best.why = "no way round the hurdles with room for the car";
    // Roomy first: the more room beside the car, the less a player's wobble matters.
    for (float clearance : {1.2f, 0.9f, 0.65f, 0.45f, 0.3f}) {
        // Room is measured from the stroke, which the car's centre follows, so half its width is
        // added.
        float need = kCarHalfWidth + clearance;
        // Coins in nearest-first order, those with room around them.
        std::vector<glm::vec2> coins;
        // Search fails on a goal without room, so a single cramped coin would spoil the whole coin
        // route.
        for (glm::vec2 c : level.coins)
            if (grid.RoomAt(c) >= need) coins.push_back(c);
        std::vector<glm::vec2> order;
        glm::vec2 at = level.car;
        while (!coins.empty()) {
            // Distances are taken from the last coin chosen: from 0, coins at 3, -4 and 5 are
            // visited as 3, 5, -4.
            auto it = std::min_element(coins.begin(), coins.end(), [&](glm::vec2 a, glm::vec2 b) {
                return glm::length(a - at) < glm::length(b - at);
            });
            at = *it;
            order.push_back(*it);
            coins.erase(it);
        }
        // Coins are given up before clearance is: a roomy route without them is preferred to a
        // tighter one with them.
        for (bool withCoins : {true, false}) {
            if (withCoins && (!o.collectCoins || order.empty())) continue;
            std::vector<glm::vec2> stops{level.car};
            if (withCoins) stops.insert(stops.end(), order.begin(), order.end());
            stops.push_back(approach);
            std::vector<glm::vec2> stroke{level.car};
            bool found = true;
            for (size_t i = 0; i + 1 < stops.size() && found; ++i) {
                // Each leg begins where the stroke already ends, so its first point is dropped
                // when it is appended.
                auto leg = grid.Search(stops[i], stops[i + 1], need);
                if (leg.empty())
                    found = false;
                else
                    stroke.insert(stroke.end(), leg.begin() + 1, leg.end());
            }
            if (!found) continue;
            // Added without a search, since the grid gives cells on the sign no room. The approach
            // and the sign's centre both lie on the bay's axis, so this last piece runs straight
            // along it.
            stroke.push_back(signCentre);
            Plan p;
            p.stroke = stroke;
            p.pointer = PointerSamples(stroke, o.drawStep);
            p.line = LinePoints(level, p.pointer);
            p.drive = SimulateDrive(level, p.line, o);
            p.clearance = clearance;
            if (p.drive.arrived) {
                p.ok = true;
                return p;
            }
            p.why = p.drive.hitHurdle >= 0
                        ? "the car touches hurdle " + std::to_string(p.drive.hitHurdle)
                    : p.drive.leftField ? "the car leaves the ground"
                                        : "the car stops short of the bay";
            // Holds the latest route that was found but failed its drive; the first message stands
            // only if no route was found at any width.
            best = p;
        }
    }
    return best;
}

}  // namespace game
