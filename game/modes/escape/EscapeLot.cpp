/*
 * Turns a text grid into a checked lot, then converts between its cells, lane coordinates and
 * world positions. Parse checks shape, border, cars and the player's row in that order and throws
 * at the first fault, so later steps can rely on earlier ones. The stored grid keeps its border,
 * while car positions and the query methods count inner cells from 0, hence the shifts by one.
 * Rows run down the text but z runs up, so the placement methods flip rows.
 */
#include "game/modes/escape/EscapeLot.h"

#include <cctype>
#include <cmath>
#include <map>

#include "engine/core/Value.h"

namespace game {

namespace {
[[noreturn]] void Fail(const std::string& where, const std::string& what) {
    throw engine::DataError(where + ": " + what);
}
// Parse passes grid positions with the border counted, so row 0 in a message is the top wall, not
// the first inner row.
std::string At(int row, int col) {
    return "row " + std::to_string(row) + ", column " + std::to_string(col);
}
}  // namespace

EscapeLot EscapeLot::Parse(const std::vector<std::string>& grid, const std::string& where) {
    EscapeLot lot;
    if (grid.size() < 3) Fail(where, "the grid needs a border and at least one row of the lot");
    const size_t w = grid[0].size();
    if (w < 3) Fail(where, "the grid needs a border and at least one column of the lot");
    for (size_t r = 0; r < grid.size(); ++r)
        if (grid[r].size() != w)
            Fail(where, "row " + std::to_string(r) + " has " + std::to_string(grid[r].size()) +
                            " characters; every row needs " + std::to_string(w));
    lot.grid_ = grid;
    // A text of 8 by 8 characters gives a lot of 6 by 6 cells.
    lot.width_ = static_cast<int>(w) - 2;
    lot.height_ = static_cast<int>(grid.size()) - 2;

    // Border: walls and exits only; corners are walls.
    for (int r = 0; r < static_cast<int>(grid.size()); ++r)
        for (int c = 0; c < static_cast<int>(w); ++c) {
            bool border = r == 0 || c == 0 || r == lot.height_ + 1 || c == lot.width_ + 1;
            if (!border) continue;
            char ch = grid[r][c];
            bool corner = (r == 0 || r == lot.height_ + 1) && (c == 0 || c == lot.width_ + 1);
            if (ch != '#' && !(ch == 'E' && !corner))
                Fail(where, At(r, c) +
                                ": the border holds only '#' walls and 'E' exits (not in "
                                "the corners), found '" +
                                std::string(1, ch) + "'");
        }

    // Cars: letters in one row or one column, consecutive.
    std::map<char, std::vector<std::pair<int, int>>> cells;
    for (int r = 1; r <= lot.height_; ++r)
        for (int c = 1; c <= lot.width_; ++c) {
            char ch = grid[r][c];
            if (ch == '.' || ch == '#') continue;
            // 'E' is refused inside the lot, which lets exitAt know an exit by its letter alone.
            if (!std::isupper(static_cast<unsigned char>(ch)) || ch == 'E')
                Fail(where, At(r, c) +
                                ": expected '.', '#', 'P' or a car letter other than 'E', "
                                "found '" +
                                std::string(1, ch) + "'");
            // The scan goes row by row, left to right, so the first cell of each list is the car's
            // top or left end.
            cells[ch].push_back({r - 1, c - 1});
        }
    // The map yields letters in alphabetical order, and that fixes the car indexes: A, C and P
    // become cars 0, 1 and 2.
    for (auto& [letter, list] : cells) {
        EscapeCar car;
        car.letter = letter;
        car.player = letter == 'P';
        car.row = list.front().first;
        car.col = list.front().second;
        car.length = static_cast<int>(list.size());
        // Has to come before list[1] is read below.
        if (car.length < 2)
            Fail(where, "car '" + std::string(1, letter) + "' needs two cells or more");
        // The second cell picks the direction and the loop holds every cell to it. Cells (2,1),
        // (2,2), (2,4) lie along x, but the third should be (2,3), so the gap is refused.
        car.alongX = list[1].first == car.row;
        for (int i = 0; i < car.length; ++i) {
            int er = car.row + (car.alongX ? 0 : i), ec = car.col + (car.alongX ? i : 0);
            if (list[i].first != er || list[i].second != ec)
                Fail(where, "car '" + std::string(1, letter) +
                                "' must be one straight unbroken line of cells");
        }
        if (car.player) lot.player_ = static_cast<int>(lot.cars_.size());
        lot.cars_.push_back(car);
    }
    if (lot.player_ < 0) Fail(where, "no player's car 'P'");
    const EscapeCar& p = lot.cars_[lot.player_];
    if (!p.alongX) Fail(where, "the player's car 'P' must lie along a row");
    if (!lot.exitAt(p.row, lot.width_))
        Fail(where, "the player's row needs an exit 'E' in the right-hand border");
    if (lot.exitAt(p.row, -1))
        Fail(where, "the player's row may not have an exit on the left: that road has no barrier");
    // Only the player's car may reach the barrier road: no other car along the player's row.
    for (const EscapeCar& c : lot.cars_)
        if (!c.player && c.alongX && c.row == p.row)
            Fail(where, "car '" + std::string(1, c.letter) +
                            "' lies along the player's row and could take the player's exit");
    return lot;
}

// Does no range check: callers must stay within the lot or its border.
bool EscapeLot::pillar(int row, int col) const { return grid_[row + 1][col + 1] == '#'; }

bool EscapeLot::exitAt(int row, int col) const {
    // Coordinates from -1 up to the size reach the border; anything further would index outside
    // grid_.
    if (row < -1 || col < -1 || row > height_ || col > width_) return false;
    return grid_[row + 1][col + 1] == 'E';
}

EscapeState EscapeLot::start() const {
    EscapeState s;
    for (const EscapeCar& c : cars_) s.push_back(c.alongX ? c.col : c.row);
    return s;
}

glm::vec3 EscapeLot::CellCentre(int row, int col) const {
    // In a lot 6 rows high, row 0 lies at z = 16.5 and row 5 at z = 1.5.
    return {(col + 0.5f) * kCell, 0.0f, (height_ - 1 - row + 0.5f) * kCell};
}

glm::vec3 EscapeLot::CarCentre(int car, int pos) const {
    const EscapeCar& c = cars_[car];
    int r0 = c.alongX ? c.row : pos, c0 = c.alongX ? pos : c.col;
    int r1 = c.alongX ? c.row : pos + c.length - 1, c1 = c.alongX ? pos + c.length - 1 : c.col;
    return (CellCentre(r0, c0) + CellCentre(r1, c1)) * 0.5f;
}

// Rounding lets a car that stands slightly off its cells still map to one. Height 6, length 2, z =
// 12: 12 / 3 - 0.5 = 3.5, then 5 - 3.5 - 0.5 gives row 1.
int EscapeLot::LaneOf(int car, const glm::vec3& centre) const {
    const EscapeCar& c = cars_[car];
    float half = (c.length - 1) * 0.5f;
    if (c.alongX) return static_cast<int>(std::lround(centre.x / kCell - 0.5f - half));
    return static_cast<int>(std::lround(height_ - 1 - (centre.z / kCell - 0.5f) - half));
}

}  // namespace game
