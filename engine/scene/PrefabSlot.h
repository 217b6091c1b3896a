#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {

// Holds one template placed as its child: a level file ("levels/drawline/03"), a HUD, a panel.
// A mode scene stays small: it carries a slot, and the level manager (or the scene data itself,
// through `prefab`) says what goes in it. Placing again replaces what was there.
class PrefabSlot : public Behaviour {
public:
    std::string prefab;  // placed when the slot wakes; empty: nothing until Place

    void Awake() override;
    // Destroys what the slot holds and places a copy of the template `name`; false (with the
    // library's reason logged) when there is no such template.
    bool Place(const std::string& name);
    void Clear();
    GameObject* placed() const { return placed_.get(); }

private:
    Ref<GameObject> placed_;
};

}  // namespace engine
