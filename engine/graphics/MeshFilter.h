#pragma once
#include <string>

#include "engine/core/Component.h"

namespace engine {

// Which mesh an object shows, by its MeshLibrary name ("box", "cone", "road_straight" ...).
class MeshFilter : public Component {
public:
    std::string mesh;
};

}  // namespace engine
