/*
 * Supplies a component that tests attach to an object to observe physics callbacks as text. The
 * callbacks share one log, so the relative order of trigger and collision events can be checked as
 * well as their content.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"

namespace engine {

// Writes every trigger and collision callback it hears as "Kind Other", in order, and keeps
// the collisions themselves.
class PhysicsProbe : public Behaviour {
public:
    std::vector<std::string> log;
    // Copies in arrival order; an exit adds a log line but no entry here.
    std::vector<Collision> enters, stays;

    void OnTriggerEnter(Collider* c) override {
        // Needs a live collider with a game object: neither pointer is checked before the name is
        // read.
        log.push_back("TriggerEnter " + c->gameObject()->name);
    }
    void OnTriggerStay(Collider* c) override {
        log.push_back("TriggerStay " + c->gameObject()->name);
    }
    void OnTriggerExit(Collider* c) override {
        log.push_back("TriggerExit " + c->gameObject()->name);
    }
    void OnCollisionEnter(const Collision& c) override {
        log.push_back("CollisionEnter " + c.gameObject->name);
        enters.push_back(c);
    }
    void OnCollisionStay(const Collision& c) override {
        log.push_back("CollisionStay " + c.gameObject->name);
        stays.push_back(c);
    }
    void OnCollisionExit(const Collision& c) override {
        log.push_back("CollisionExit " + c.gameObject->name);
    }
};

}  // namespace engine
