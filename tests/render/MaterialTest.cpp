/*
 * Checks two material rules: the emission colour takes effect only while its keyword is enabled,
 * and edits reach every holder of a shared material but not a copy made earlier.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/Material.h"

namespace engine {
namespace {

TEST(Material, EmissionCountsOnlyWithTheKeyword) {
    Material m("glow", {1, 1, 1, 1});
    m.emissionColor = {0.2f, 0.4f, 0.6f, 1.0f};
    EXPECT_FALSE(m.IsKeywordEnabled("_EMISSION"));
    // Switched off means black with alpha 1, not all zeros, even though emissionColor is still
    // set.
    EXPECT_EQ(m.EffectiveEmission(), glm::vec4(0, 0, 0, 1));
    m.EnableKeyword("_EMISSION");
    EXPECT_TRUE(m.IsKeywordEnabled(Material::kEmissionKeyword));
    EXPECT_EQ(m.EffectiveEmission(), m.emissionColor);
    m.DisableKeyword("_EMISSION");
    EXPECT_EQ(m.EffectiveEmission(), glm::vec4(0, 0, 0, 1));
    m.DisableKeyword("_EMISSION");  // twice is harmless
    EXPECT_TRUE(m.Keywords().empty());
}

TEST(Material, SharedInstancesChangeTogetherCopiesDoNot) {
    auto shared = std::make_shared<Material>("road", glm::vec4(1.0f));
    std::shared_ptr<const Material> a = shared, b = shared;
    // Copied before the edits below, so it must keep the zero offset and the disabled keyword.
    Material copy = *shared;
    shared->mainTextureOffset = {0.5f, 0.0f};
    shared->EnableKeyword("_EMISSION");
    EXPECT_EQ(a->mainTextureOffset, glm::vec2(0.5f, 0.0f));
    EXPECT_TRUE(b->IsKeywordEnabled("_EMISSION"));
    EXPECT_EQ(copy.mainTextureOffset, glm::vec2(0.0f));
    EXPECT_FALSE(copy.IsKeywordEnabled("_EMISSION"));
}

}  // namespace
}  // namespace engine
