/*
 * Exposes the mesh name to scene data as the field "mesh".
 */
#include "engine/graphics/MeshFilter.h"

#include "engine/core/Reflect.h"

namespace engine {

ENGINE_REFLECT(MeshFilter, Component) { r.field("mesh", &MeshFilter::mesh); }

}  // namespace engine
