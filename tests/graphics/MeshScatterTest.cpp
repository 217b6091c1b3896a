#include <algorithm>

#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/MeshScatter.h"
#include "engine/render/MeshLibrary.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

void Field(MeshScatter& s) {
    s.zones = {{-10, 10, -5, 5}};  // 200 m2
    s.keepOut = {{-3, 3, -2, 2}};  // 24 m2 of it left bare
    s.perSquareMetre = 0.5f;       // 100 drawn, about 12 of them inside the bare patch
    s.width = {0.4f, 0.8f};
    s.tints = {Color(1, 0, 0, 1), Color(0, 1, 0, 1)};
    s.seed = 11;
}

}  // namespace

class MeshScatterTest : public EngineTest {};

// Tufts stand on the zones only: none in a bare rectangle (a bay, an exit), none off the
// zones, and about area x density of them, each a whole copy of the piece.
TEST_F(MeshScatterTest, CopiesFillTheZonesAtTheDensityAndLeaveTheBareRectanglesBare) {
    MeshScatter s;
    Field(s);
    const Mesh m = s.Build();
    const size_t piece = MeshLibrary::Get("grass_tuft")->positions.size();
    ASSERT_GT(s.count(), 70);
    EXPECT_LT(s.count(), 100) << "some fell in the bare patch and were left out";
    EXPECT_EQ(m.positions.size(), piece * static_cast<size_t>(s.count()));
    // A copy reaches at most half its width (0.4 m) beyond its root.
    const float reach = 0.45f;
    for (const glm::vec3& p : m.positions) {
        EXPECT_LE(std::abs(p.x), 10.0f + reach);
        EXPECT_LE(std::abs(p.z), 5.0f + reach);
        const bool deepInBare = std::abs(p.x) < 3.0f - reach && std::abs(p.z) < 2.0f - reach;
        EXPECT_FALSE(deepInBare) << "a tuft in the bare patch at " << p.x << ", " << p.z;
    }
    // Tints come from the list (a red and a green piece), baked into the vertex colours.
    bool red = false, green = false;
    for (const glm::vec4& c : m.colors) {
        EXPECT_TRUE((c.g == 0.0f && c.r > 0.0f) || (c.r == 0.0f && c.g > 0.0f));
        red = red || c.r > 0.0f;
        green = green || c.g > 0.0f;
    }
    EXPECT_TRUE(red && green);
}

// The same settings bake the same mesh under the same name (a reload or a second patch reuses
// it); any change of setting gets its own name, so no stale mesh is picked up.
TEST_F(MeshScatterTest, TheNameFollowsEverySettingAndStartHandsItToTheRenderer) {
    MeshScatter a, b;
    Field(a);
    Field(b);
    EXPECT_EQ(a.MeshName(), b.MeshName());
    EXPECT_EQ(a.Build().positions, b.Build().positions);
    b.seed = 12;
    EXPECT_NE(a.MeshName(), b.MeshName());
    Field(b);
    b.keepOut.clear();
    EXPECT_NE(a.MeshName(), b.MeshName());
    Field(b);
    b.perSquareMetre = 0.25f;
    EXPECT_NE(a.MeshName(), b.MeshName());

    auto* go = Make("Tufts");
    auto* r = go->AddComponent<MeshRenderer>();
    auto* s = go->AddComponent<MeshScatter>();
    s->zones = {{0, 4, 0, 4}};
    s->perSquareMetre = 1.0f;
    Frames(1);
    ASSERT_EQ(r->meshName(), s->MeshName());
    auto baked = MeshLibrary::Get(r->meshName());
    ASSERT_NE(baked, nullptr);
    EXPECT_EQ(baked->TriangleCount(), 16u * MeshLibrary::Get("grass_tuft")->TriangleCount());
}
