/*
 * Returns the emission colour while its keyword is enabled, else opaque black.
 */
#include "engine/render/Material.h"

namespace engine {

glm::vec4 Material::EffectiveEmission() const {
    if (!IsKeywordEnabled(kEmissionKeyword)) return {0.0f, 0.0f, 0.0f, 1.0f};
    return emissionColor;
}

}  // namespace engine
