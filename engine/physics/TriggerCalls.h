#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Call.h"

namespace engine {

// Designer-wired events of a trigger: its call lists run when a collider enters or leaves the
// trigger on this object (a goal zone, a checkpoint, a sign zone), so world objects need no
// code of their own to tell a level manager. A call without "arg" is passed the object that
// entered or left.
class TriggerCalls : public Behaviour {
public:
    std::string tag;    // only colliders whose object has this tag; empty: any
    bool once = false;  // the enter list runs the first time only
    std::vector<Call> onEnter;
    std::vector<Call> onExit;

    void OnTriggerEnter(Collider* other) override;
    void OnTriggerExit(Collider* other) override;

private:
    bool Accepts(Collider* other) const;
    bool entered_ = false;
};

}  // namespace engine
