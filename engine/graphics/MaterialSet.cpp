/*
 * Stores the records it is given and defines each named one in the MaterialLibrary; unnamed
 * records are kept but define nothing.
 */
#include "engine/graphics/MaterialSet.h"

#include "engine/core/Reflect.h"
#include "engine/graphics/MaterialLibrary.h"

namespace engine {

void MaterialSet::SetMaterials(const std::vector<MaterialRecord>& list) {
    materials_ = list;
    for (const auto& r : materials_)
        if (!r.name.empty()) MaterialLibrary::Define(r.ToMaterial());
}

ENGINE_REFLECT(MaterialSet, Component) {
    r.property("materials", &MaterialSet::materials, &MaterialSet::SetMaterials);
}

}  // namespace engine
