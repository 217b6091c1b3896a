#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/graphics/MaterialRecord.h"

namespace engine {

// Named materials defined in scene data; they enter the MaterialLibrary as the scene loads,
// so renderers and fields naming them share one material each.
//   {"type": "MaterialSet", "materials": [{"name": "BrakeLight", "color": "#800000",
//     "emission": "#FF0000"}]}
class MaterialSet : public Component {
public:
    std::vector<MaterialRecord> materials() const { return materials_; }
    void SetMaterials(const std::vector<MaterialRecord>& list);

private:
    std::vector<MaterialRecord> materials_;
};

}  // namespace engine
