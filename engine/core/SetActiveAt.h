#pragma once
#include <cstddef>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {

// Scene data lists objects by position (a lock per level, a control per hand); a list that is
// shorter than expected, or holds an empty slot, leaves that position alone rather than failing.
inline void SetActiveAt(const std::vector<Ref<GameObject>>& list, std::size_t i, bool on) {
    if (i < list.size())
        if (auto* go = list[i].get()) go->SetActive(on);
}

}  // namespace engine
