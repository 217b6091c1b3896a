#include "engine/physics/ContactTracker.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

void ContactTracker::Touch(Report report) {
    if (report.a > report.b) {
        std::swap(report.a, report.b);
        std::swap(report.rbA, report.rbB);
        std::swap(report.velocityA, report.velocityB);
        for (ContactPoint& p : report.contacts) {
            p.normal = -p.normal;
            std::swap(p.thisCollider, p.otherCollider);
        }
    }
    Key key{report.a, report.b};
    auto [it, added] = pairs_.try_emplace(key);
    Pair& pair = it->second;
    // A pair whose kind changed (a collider became a trigger) starts over.
    bool fresh = added || pair.last.trigger != report.trigger;
    if (pair.seen == step_ + 1) {  // a second report in one step: keep both contact sets
        for (Event& e : events_)
            if (e.report.a == key.a && e.report.b == key.b)
                e.report.contacts.insert(e.report.contacts.end(), report.contacts.begin(),
                                         report.contacts.end());
        return;
    }
    pair.seen = step_ + 1;
    // An exit reports who and how fast, not where: the contacts are over by then.
    pair.last.a = report.a;
    pair.last.b = report.b;
    pair.last.rbA = report.rbA;
    pair.last.rbB = report.rbB;
    pair.last.trigger = report.trigger;
    pair.last.velocityA = report.velocityA;
    pair.last.velocityB = report.velocityB;
    if (added) {
        pair.order = nextOrder_++;
        partners_[key.a].insert(key.b);
        partners_[key.b].insert(key.a);
    }
    events_.push_back({fresh ? Phase::Enter : Phase::Stay, std::move(report)});
}

// Exits in the order the pairs first touched, so that runs repeat exactly.
void ContactTracker::QueueExits() {
    std::sort(exits_.begin(), exits_.end(), [](auto& x, auto& y) { return x.first < y.first; });
    for (auto& [order, r] : exits_) events_.push_back({Phase::Exit, std::move(r)});
    exits_.clear();
}

void ContactTracker::Deliver(const std::function<bool(Collider*)>& live) {
    // Callbacks may drop pairs, which edits events_; the ones being delivered stay put.
    std::swap(events_, delivering_);
    events_.clear();
    for (const Event& e : delivering_) {
        for (bool sideA : {true, false}) {
            if (!live(e.report.a) || !live(e.report.b)) break;
            DeliverSide(e.report, sideA, e.phase);
        }
    }
    delivering_.clear();
}

void ContactTracker::DeliverSide(const Report& r, bool sideA, Phase phase) {
    Collider* self = sideA ? r.a : r.b;
    Collider* other = sideA ? r.b : r.a;
    Rigidbody* selfBody = sideA ? r.rbA : r.rbB;
    // The collider's own object hears it, and so does its body's object when that is another.
    GameObject* objects[2] = {self->gameObject(), nullptr};
    if (selfBody && selfBody->gameObject() != objects[0]) objects[1] = selfBody->gameObject();

    Collision& c = collision_;
    if (!r.trigger) {
        c.collider = other;
        c.gameObject = other->gameObject();
        c.rigidbody = sideA ? r.rbB : r.rbA;
        c.contacts.assign(r.contacts.begin(), r.contacts.end());
        if (!sideA)
            for (ContactPoint& p : c.contacts) {
                p.normal = -p.normal;
                std::swap(p.thisCollider, p.otherCollider);
            }
        c.relativeVelocity = sideA ? r.velocityB - r.velocityA : r.velocityA - r.velocityB;
    }
    for (GameObject* go : objects) {
        if (!go || !go->activeInHierarchy()) continue;
        // Taken before any callback runs, which may add or remove components. Callbacks never
        // deliver contacts themselves, so one scratch list serves.
        std::vector<Behaviour*>& targets = scratch_;
        targets.clear();
        for (const auto& comp : go->components())
            if (comp->isBehaviour() && comp->alive())
                targets.push_back(static_cast<Behaviour*>(comp.get()));
        for (Behaviour* b : targets) {
            if (!b->isActiveAndEnabled()) continue;
            if (r.trigger) {
                if (phase == Phase::Enter)
                    b->OnTriggerEnter(other);
                else if (phase == Phase::Stay)
                    b->OnTriggerStay(other);
                else
                    b->OnTriggerExit(other);
            } else {
                if (phase == Phase::Enter)
                    b->OnCollisionEnter(c);
                else if (phase == Phase::Stay)
                    b->OnCollisionStay(c);
                else
                    b->OnCollisionExit(c);
            }
        }
    }
}

void ContactTracker::Unlink(const Key& k) {
    for (auto [self, other] : {std::pair{k.a, k.b}, std::pair{k.b, k.a}}) {
        auto it = partners_.find(self);
        if (it == partners_.end()) continue;
        it->second.erase(other);
        if (it->second.empty()) partners_.erase(it);
    }
}

void ContactTracker::Drop(Collider* c) {
    if (auto it = partners_.find(c); it != partners_.end()) {
        const std::unordered_set<Collider*> others = std::move(it->second);
        partners_.erase(it);
        for (Collider* o : others) {
            pairs_.erase(c < o ? Key{c, o} : Key{o, c});
            if (auto po = partners_.find(o); po != partners_.end()) {
                po->second.erase(c);
                if (po->second.empty()) partners_.erase(po);
            }
        }
    }
    // Events wait only between a step's reports and their delivery; usually there are none.
    if (!events_.empty())
        std::erase_if(events_, [c](const Event& e) { return e.report.a == c || e.report.b == c; });
}

void ContactTracker::Clear() {
    pairs_.clear();
    partners_.clear();
    events_.clear();
}

}  // namespace engine
