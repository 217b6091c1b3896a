/*
 * Checks a static table of named meshes: built-in names hand out one shared mesh, a registered
 * mesh takes the place of a built-in with the same name, and a reset drops what was registered.
 * The table outlives each case, so the fixture resets it after every one.
 */
#include <gtest/gtest.h>

#include "engine/render/MeshFactory.h"
#include "engine/render/MeshLibrary.h"

namespace engine {
namespace {

class MeshLibraryTest : public ::testing::Test {
protected:
    void TearDown() override { MeshLibrary::Reset(); }
};

TEST_F(MeshLibraryTest, BuiltinsAreMadeOnceAndShared) {
    auto a = MeshLibrary::Get("cone");
    auto b = MeshLibrary::Get("cone");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a.get(), b.get());
    EXPECT_TRUE(MeshLibrary::Has("road_corner"));
}

TEST_F(MeshLibraryTest, UnknownNamesGiveNull) {
    EXPECT_EQ(MeshLibrary::Get("no_such_mesh"), nullptr);
    EXPECT_FALSE(MeshLibrary::Has("no_such_mesh"));
}

TEST_F(MeshLibraryTest, RegisteredMeshesReplaceAndResetForgets) {
    MeshLibrary::Register("car_body", MeshFactory::BevelBox({1.8f, 0.7f, 4.0f}, 0.15f));
    auto body = MeshLibrary::Get("car_body");
    ASSERT_NE(body, nullptr);
    EXPECT_NEAR(body->bounds.Size().z, 4.0f, 1e-5f);
    MeshLibrary::Register("box", MeshFactory::Box({2.0f, 2.0f, 2.0f}));
    EXPECT_NEAR(MeshLibrary::Get("box")->bounds.Size().x, 2.0f, 1e-5f);
    MeshLibrary::Reset();
    EXPECT_EQ(MeshLibrary::Get("car_body"), nullptr);
    // The built-in box is back at width 1, not null as "car_body" is: a reset undoes a
    // replacement.
    EXPECT_NEAR(MeshLibrary::Get("box")->bounds.Size().x, 1.0f, 1e-5f);
}

}  // namespace
}  // namespace engine
