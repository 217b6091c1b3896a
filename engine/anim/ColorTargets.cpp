/*
 * Lets callers read and write colours without knowing the component types: each registered entry
 * supplies a test, a getter and a setter. Collect returns slots pairing a component with its
 * entry's index, so entries must keep their positions while slots are held.
 */
#include "engine/anim/ColorTargets.h"

#include "engine/core/GameObject.h"

namespace engine {

std::vector<ColorTargets::Entry>& ColorTargets::Entries() {
    // Built on first call, so it is ready for whichever static initialiser asks first.
    static std::vector<Entry> entries;
    return entries;
}

std::vector<ColorTargets::Slot> ColorTargets::Collect(GameObject* go, bool includeChildren) {
    std::vector<Slot> out;
    if (go) CollectInto(go, includeChildren, out);
    return out;
}

void ColorTargets::CollectInto(GameObject* go, bool includeChildren, std::vector<Slot>& out) {
    const auto& entries = Entries();
    for (const auto& c : go->components()) {
        if (!c->alive()) continue;
        for (size_t i = 0; i < entries.size(); ++i)
            if (entries[i].accepts(c.get())) {
                out.push_back(Slot{c.get(), static_cast<int>(i)});
                // The first accepting entry wins, giving each component at most one slot.
                break;
            }
    }
    if (!includeChildren) return;
    for (Transform* child : go->transform()->children())
        CollectInto(child->gameObject(), true, out);
}

Color ColorTargets::Get(const Slot& slot) {
    Component* c = slot.component.get();
    if (!c || slot.entry < 0) return Color::White();
    return Entries()[slot.entry].get(c);
}

void ColorTargets::Set(const Slot& slot, const Color& color) {
    Component* c = slot.component.get();
    if (!c || slot.entry < 0) return;
    Entries()[slot.entry].set(c, color);
}

}  // namespace engine
