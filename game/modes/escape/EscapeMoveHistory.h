#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <optional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/modes/escape/EscapeLot.h"
#include "game/modes/escape/EscapeSolver.h"

namespace engine {
class GameObject;
namespace ui {
class Text;
}
}  // namespace engine

namespace game {

class CarEscape;

// The player's moves in the live lot: counts them against par, takes the last one back (undo)
// and points at the next car of a shortest way out from where the cars stand now (hint).
// Neither touches saved progress.
class EscapeMoveHistory : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Text> movesText;     // HUD read-out
    engine::Ref<engine::ui::Text> resultText;    // the complete panel's moves against par
    engine::Ref<engine::GameObject> hintMarker;  // placed over the hinted car
    int moves = 0;
    int par = 0;
    int hintCar = -1;  // index into the lot's cars, -1 when no hint shows
    bool hintForward = true;

    static inline engine::Ref<EscapeMoveHistory> instance;

    // The level manager hands over the lot and its cars, in the lot's order.
    void Setup(const EscapeLot& lot, std::vector<CarEscape*> cars, int parMoves);
    // A car leaves its place on a swipe (or a key); called by the car itself.
    static void Record(CarEscape* car);

    void Undo();
    void Hint();
    // Where the cars of the live lot stand, as the solver sees them.
    EscapeState LiveState() const;
    // No car is driving in the lot and every car on its way out has cleared it.
    bool Settled() const;
    const EscapeLot& lot() const { return lot_; }
    CarEscape* carAt(int index) const;
    int indexOf(const CarEscape* car) const;

    void Awake() override;
    void Update() override;

private:
    struct Step {
        int car;
        glm::vec3 position;
        glm::quat rotation;
    };
    EscapeLot lot_;
    std::vector<engine::Ref<CarEscape>> cars_;
    std::vector<Step> steps_;
    void Refresh();
};

}  // namespace game
