#pragma once
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace game {

// One parked car of a lot: the cells it covers start at (row, col) and run `length` cells to
// the right (along x) or downwards in the text (along z).
struct EscapeCar {
    char letter = 'A';
    bool alongX = true;
    int length = 2;
    int row = 0, col = 0;  // first cell, inner grid, row 0 at the top of the text
    bool player = false;
};

// Where every car of a lot stands: the lane coordinate of its first cell (the column of a car
// along x, the row of a car along z), or kGone once it has driven out through an exit.
using EscapeState = std::vector<int>;

// A jammed lot read from the text grid a designer edits. The grid carries its border:
//   '#' wall (a pillar when inside), 'E' an exit opening in the border, '.' free,
//   'P' the player's car, any other capital letter one car (its cells in one row or column).
// The player's car lies along x and leaves through the exit at the right end of its row.
class EscapeLot {
public:
    static constexpr int kGone = -1000;
    // World layout: cells of 3 m; every car and pillar stands 0.5 m inside its cells and the
    // walls 0.5 m outside the lot, so neighbours are 1 m apart. A car that drives into
    // something and backs off 1 m therefore ends exactly on its cells.
    static constexpr float kCell = 3.0f;
    static constexpr float kInset = 0.5f;

    // Throws engine::DataError naming `where` and the row/column at fault.
    static EscapeLot Parse(const std::vector<std::string>& grid, const std::string& where);

    int width() const { return width_; }  // inner cells
    int height() const { return height_; }
    const std::vector<EscapeCar>& cars() const { return cars_; }
    int playerIndex() const { return player_; }
    // Inner cell holds a pillar.
    bool pillar(int row, int col) const;
    // The border cell at inner coordinates just outside the lot (row or col = -1 or size) is
    // an exit opening.
    bool exitAt(int row, int col) const;
    EscapeState start() const;

    // World placement (x right, z up the screen, y up).
    glm::vec3 CellCentre(int row, int col) const;
    // The centre of car i with its first cell at lane coordinate `pos`.
    glm::vec3 CarCentre(int car, int pos) const;
    // The inverse of CarCentre along the car's lane, rounded to the nearest cell.
    int LaneOf(int car, const glm::vec3& centre) const;
    // Metres from the back of a car to its front.
    float CarLength(int car) const { return cars_[car].length * kCell - 2.0f * kInset; }

private:
    int width_ = 0, height_ = 0;
    std::vector<std::string> grid_;  // with the border
    std::vector<EscapeCar> cars_;
    int player_ = -1;
};

}  // namespace game
