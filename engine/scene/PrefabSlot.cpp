#include "engine/scene/PrefabSlot.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/scene/PrefabLibrary.h"

namespace engine {

ENGINE_REFLECT(PrefabSlot, Behaviour) {
    r.ENGINE_FIELD(prefab);
    r.op("Place", &PrefabSlot::Place).op("Clear", &PrefabSlot::Clear);
}

void PrefabSlot::Awake() {
    if (!prefab.empty()) Place(prefab);
}

bool PrefabSlot::Place(const std::string& name) {
    Clear();
    auto* library = PrefabLibrary::Get();
    GameObject* tpl = library ? library->Find(name) : nullptr;
    if (!tpl) return false;
    prefab = name;
    placed_ = Instantiate(tpl, transform());
    return true;
}

void PrefabSlot::Clear() {
    if (GameObject* old = placed_.get()) {
        // Off at once, so nothing of the old level plays in the frame it is replaced.
        old->SetActive(false);
        Destroy(old);
    }
    placed_ = nullptr;
}

}  // namespace engine
