/*
 * Keeps a stack of the poses cars had before they moved and uses it for the move count, undo and
 * the HUD lines. Setup must run first, since cars are known by their index in the lot it stores.
 * Record pushes a pose and Undo pops one, while Hint turns the live positions into a solver state
 * and marks the first car of the solution. Undo and Hint do nothing until the lot has settled, and
 * changes to the count or the hint end in Refresh, which rewrites the texts and the marker.
 */
#include "game/modes/escape/EscapeMoveHistory.h"

#include "engine/anim/PathFollower.h"
#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Text.h"
#include "game/modes/escape/CarEscape.h"

namespace game {

namespace {
// Metres above the hinted car's centre: clear of its roof, in view of the camera.
constexpr float kMarkerHeight = 3.4f;
}  // namespace

void EscapeMoveHistory::Awake() { instance = this; }

// The order of cars must match lot.cars(): LiveState and the solver use one index for both. Steps
// and hint of an earlier lot are dropped, as their indexes would point at the wrong cars.
void EscapeMoveHistory::Setup(const EscapeLot& lot, std::vector<CarEscape*> cars, int parMoves) {
    lot_ = lot;
    cars_.clear();
    for (CarEscape* c : cars) cars_.push_back(c);
    par = parMoves;
    moves = 0;
    steps_.clear();
    hintCar = -1;
    Refresh();
}

CarEscape* EscapeMoveHistory::carAt(int index) const {
    if (index < 0 || index >= static_cast<int>(cars_.size())) return nullptr;
    return cars_[index].get();
}

// Gives -1 for a car that is not in this lot, which Record takes as a reason to ignore the call.
int EscapeMoveHistory::indexOf(const CarEscape* car) const {
    for (size_t i = 0; i < cars_.size(); ++i)
        if (cars_[i].get() == car) return static_cast<int>(i);
    return -1;
}

// Stores the pose as it is at the moment of the call, so it has to run before the car starts to
// move; otherwise Undo would put the car back somewhere along its drive.
void EscapeMoveHistory::Record(CarEscape* car) {
    EscapeMoveHistory* self = instance.get();
    if (!self) return;
    int i = self->indexOf(car);
    if (i < 0) return;
    engine::Transform* t = car->car->transform();
    self->steps_.push_back({i, t->position(), t->rotation()});
    self->moves = static_cast<int>(self->steps_.size());
    // Moving the hinted car uses the hint up, in whichever direction it went; moving another car
    // leaves the hint showing.
    if (self->hintCar == i) self->hintCar = -1;
    self->Refresh();
}

namespace {
// An enabled PathFollower is the sign that a car has left through an exit. Undo relies on this
// when it switches the follower off.
bool Leaving(const CarEscape* c) {
    auto* f = c->car->GetComponent<engine::PathFollower>();
    return f && f->enabled();
}
}  // namespace

bool EscapeMoveHistory::Settled() const {
    // In a lot 6 cells wide W is 18, so a car leaving to the right has cleared the walls once its
    // box starts at x = 18.5 or beyond.
    const float W = lot_.width() * EscapeLot::kCell, H = lot_.height() * EscapeLot::kCell;
    for (const auto& r : cars_) {
        const CarEscape* c = r.get();
        if (!c) continue;
        if (!Leaving(c)) {
            if (c->driving()) return false;
            continue;
        }
        // A car on its way out still counts until it has cleared the lot's walls.
        auto* box = c->car->GetComponent<engine::Collider>();
        // With no collider there is nothing to measure, so the car does not hold up Undo or Hint.
        if (!box) continue;
        engine::Bounds b = box->bounds();
        bool inside = b.max.x > -EscapeLot::kInset && b.min.x < W + EscapeLot::kInset &&
                      b.max.z > -EscapeLot::kInset && b.min.z < H + EscapeLot::kInset;
        if (inside) return false;
    }
    return true;
}

// One entry is pushed per car, even for a missing one, because the solver finds a car's state by
// its index. Positions are rounded to cells, so the result is meaningful only once Settled is
// true.
EscapeState EscapeMoveHistory::LiveState() const {
    EscapeState s;
    for (size_t i = 0; i < cars_.size(); ++i) {
        const CarEscape* c = cars_[i].get();
        if (!c || Leaving(c))
            s.push_back(EscapeLot::kGone);
        else
            s.push_back(lot_.LaneOf(static_cast<int>(i), c->car->transform()->position()));
    }
    return s;
}

// Takes back only the last recorded car; the others stay where they stand. Repeated calls walk
// back move by move until the stack is empty.
void EscapeMoveHistory::Undo() {
    if (steps_.empty() || !Settled()) return;
    // Once the player's car is on its way out the level is as good as won.
    if (const CarEscape* p = carAt(lot_.playerIndex()); p && Leaving(p)) return;
    Step last = steps_.back();
    steps_.pop_back();
    CarEscape* c = carAt(last.car);
    if (c) {
        // A car that had left is taken off its path first, or the follower could go on moving it
        // after the pose is restored. The distance is zeroed so a later exit starts at the
        // beginning of the path.
        if (auto* f = c->car->GetComponent<engine::PathFollower>()) {
            f->SetEnabled(false);
            f->distanceTravelled = 0.0f;
            f->pause = false;
        }
        if (auto* rb = c->carRigidbody.get()) {
            rb->SetKinematic(true);
            rb->SetVelocity(glm::vec3(0.0f));
        }
        c->go = c->goUp = c->goDown = c->stopTouch = false;
        if (auto* body = c->target.get()) {
            // The tween is stopped before the rotation is reset, as a running one could overwrite
            // it.
            engine::Tween::Stop(body);
            body->transform()->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        }
        c->car->transform()->SetPositionAndRotation(last.position, last.rotation);
    }
    moves = static_cast<int>(steps_.size());
    // The hint was worked out for the position before the undo, so it no longer holds.
    hintCar = -1;
    Refresh();
}

void EscapeMoveHistory::Hint() {
    if (!Settled()) return;
    EscapeSolution s = EscapeSolver::Solve(lot_, LiveState());
    hintCar = -1;
    // A lot that is already won is solved with no moves, and then front() must not be called.
    if (s.solved && !s.moves.empty()) {
        hintCar = s.moves.front().car;
        hintForward = s.moves.front().forward;
        if (CarEscape* c = carAt(hintCar))
            if (auto* body = c->target.get())
                engine::Tween::PunchScale(body, glm::vec3(0.3f), 0.6f);
    }
    Refresh();
}

void EscapeMoveHistory::Update() {
    // The marker rides on the hinted car until that car moves.
    if (auto* m = hintMarker.get()) {
        CarEscape* c = carAt(hintCar);
        if (c && m->activeSelf())
            m->transform()->SetPosition(c->car->transform()->position() +
                                        glm::vec3(0.0f, kMarkerHeight, 0.0f));
    }
}

void EscapeMoveHistory::Refresh() {
    std::string line = "Moves " + std::to_string(moves) + "   Par " + std::to_string(par);
    if (auto* t = movesText.get()) t->text = line;
    if (auto* t = resultText.get())
        t->text = "Moves " + std::to_string(moves) + " / par " + std::to_string(par) +
                  (moves <= par ? "  Perfect!" : "");
    if (auto* m = hintMarker.get()) {
        CarEscape* c = carAt(hintCar);
        // carAt returns null for hintCar -1, so clearing the hint also hides the marker here.
        m->SetActive(c != nullptr);
        if (c)
            m->transform()->SetPosition(c->car->transform()->position() +
                                        glm::vec3(0.0f, kMarkerHeight, 0.0f));
    }
}

ENGINE_REFLECT(EscapeMoveHistory, engine::Behaviour) {
    r.field("movesText", &EscapeMoveHistory::movesText)
        .field("resultText", &EscapeMoveHistory::resultText)
        .field("hintMarker", &EscapeMoveHistory::hintMarker)
        .field("moves", &EscapeMoveHistory::moves)
        .field("par", &EscapeMoveHistory::par)
        .field("hintCar", &EscapeMoveHistory::hintCar)
        .field("hintForward", &EscapeMoveHistory::hintForward);
    r.staticField("instance", &EscapeMoveHistory::instance);
    r.op("Undo", &EscapeMoveHistory::Undo).op("Hint", &EscapeMoveHistory::Hint);
}

}  // namespace game
