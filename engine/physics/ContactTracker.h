#pragma once
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/physics/Collision.h"

namespace engine {

class Behaviour;
class Collider;
class Rigidbody;

// Turns the touching pairs of each step into enter, stay and exit callbacks. A pair that is
// dropped (a collider switched off or destroyed) ends without an exit, so it enters again
// if it comes back still touching.
class ContactTracker {
public:
    struct Report {
        Collider* a = nullptr;
        Collider* b = nullptr;
        Rigidbody* rbA = nullptr;
        Rigidbody* rbB = nullptr;
        bool trigger = false;
        std::vector<ContactPoint> contacts;  // seen from a: normals point toward a
        glm::vec3 velocityA{0.0f}, velocityB{0.0f};
    };

    // One step: report every touching pair once, then Finish and Deliver.
    void Touch(Report report);
    // Pairs not reported end, unless both sides are `asleep`: those rest as they are, without
    // callbacks, until something wakes them. A template: it runs over every pair every step.
    template <class Asleep>
    void Finish(Asleep asleep) {
        ++step_;
        exits_.clear();
        for (auto it = pairs_.begin(); it != pairs_.end();) {
            const Key& k = it->first;
            if (it->second.seen != step_ && !(asleep(k.a) && asleep(k.b))) {
                exits_.emplace_back(it->second.order, std::move(it->second.last));
                Unlink(k);
                it = pairs_.erase(it);
            } else {
                ++it;
            }
        }
        if (!exits_.empty()) QueueExits();
    }
    // Calls the behaviours of both objects; `live` says whether a collider still takes part
    // (callbacks may switch colliders off as they go).
    void Deliver(const std::function<bool(Collider*)>& live);
    void Drop(Collider* c);
    void Clear();
    size_t pairCount() const { return pairs_.size(); }

private:
    enum class Phase { Enter, Stay, Exit };
    struct Key {
        Collider* a;
        Collider* b;
        bool operator==(const Key& o) const { return a == o.a && b == o.b; }
    };
    struct KeyHash {
        size_t operator()(const Key& k) const {
            return std::hash<const void*>()(k.a) * 31u ^ std::hash<const void*>()(k.b);
        }
    };
    struct Pair {
        Report last;  // without contacts
        uint64_t seen = 0;
        uint64_t order = 0;
    };
    struct Event {
        Phase phase;
        Report report;
    };
    void DeliverSide(const Report& r, bool sideA, Phase phase);
    void QueueExits();
    void Unlink(const Key& k);

    std::unordered_map<Key, Pair, KeyHash> pairs_;
    // Who touches whom, so that dropping a collider visits only its own pairs (a ground under
    // thousands of bodies would otherwise make tearing a scene down quadratic).
    std::unordered_map<Collider*, std::unordered_set<Collider*>> partners_;
    std::vector<Event> events_;
    std::vector<Event> delivering_;  // swapped with events_ so both keep their capacity
    std::vector<std::pair<uint64_t, Report>> exits_;
    Collision collision_;  // callbacks never deliver contacts themselves, so one serves
    uint64_t step_ = 0;
    uint64_t nextOrder_ = 0;
    std::vector<Behaviour*> scratch_;
};

}  // namespace engine
