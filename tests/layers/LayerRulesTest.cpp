/*
 * Applies the include rules to the real source tree, to single file and include pairs, and to a
 * small set of entries where a library arrives through a header. All of them go through
 * layers::Violations, which works on paths and include names alone, so the hand-written entries
 * need no files on disk.
 */
#include <gtest/gtest.h>

#include "tests/layers/LayerRules.h"

namespace {

// Violations returns its lines without line breaks, so each gets one here to keep a failure
// message readable.
std::string Joined(const std::vector<std::string>& lines) {
    std::string s;
    for (const auto& l : lines) s += l + "\n";
    return s;
}

TEST(LayerRules, TheTreeIncludesOnlyDownward) {
    auto files = layers::ReadTree(CURBSIDE_SOURCE_DIR);
    // A wrong root would read nothing and pass.
    ASSERT_GT(files.size(), 300u);
    auto bad = layers::Violations(files);
    EXPECT_TRUE(bad.empty()) << Joined(bad);
}

struct Case {
    // Its folder picks the rule, the longest matching one winning: a file in game/modes/escape
    // falls under "game/modes", not "game".
    const char* file;
    const char* include;  // quoted, or <angle> for a library
    bool allowed;
};

// One file with one include, checked against the rules; the cases name the loops that were
// cut and the libraries that stay behind their folder.
const Case kCases[] = {
    {"game/gameplay/LevelManager.cpp", "vehicle/CarController.h", true},
    {"game/modes/escape/EscapeCar.cpp", "game/world/GoalZone.h", true},
    {"game/modes/escape/EscapeCar.cpp", "game/modes/escape/Grid.h", true},
    {"game/modes/escape/EscapeCar.cpp", "game/modes/zigzag/ZIRPlayer.h", false},
    {"vehicle/CarController.cpp", "game/core/PrefKeys.h", false},
    {"sdk/ads/AdNetwork.cpp", "vehicle/VehicleDef.h", false},
    {"engine/ui/Button.cpp", "vehicle/CarController.h", false},
    {"game/frontend/MainMenu.cpp", "engine/backend/gl/GlRenderer.h", false},
    {"engine/audio/AudioSystem.cpp", "engine/console/ConsoleExpr.h", false},
    {"engine/graphics/GraphicsSystem.cpp", "engine/console/ConsoleExpr.h", false},
    {"engine/camera/Camera.h", "engine/physics/Physics.h", true},
    {"engine/physics/Collider.cpp", "engine/camera/Camera.h", false},
    {"engine/physics/Collider.cpp", "engine/input/PointerRouter.h", false},
    {"engine/core/Runtime.cpp", "engine/scene/SceneManager.h", false},
    {"engine/ui/Graphic.cpp", "engine/anim/ColorTargets.h", true},
    {"engine/anim/TweenSystem.cpp", "engine/ui/Graphic.h", false},
    {"engine/backend/platform/WindowSession.h", "engine/backend/scene/SceneView.h", true},
    {"engine/backend/scene/OffscreenView.cpp", "engine/backend/platform/Inspector.h", false},
    {"engine/core/Time.cpp", "<SDL2/SDL.h>", false},
    {"engine/render/Mesh.cpp", "<epoxy/gl.h>", false},
    {"engine/backend/gl/GlShader.cpp", "<epoxy/gl.h>", true},
    {"engine/physics/PhysicsWorld.cpp", "<btBulletDynamicsCommon.h>", true},
    {"vehicle/CarController.cpp", "<btBulletDynamicsCommon.h>", false},
    {"game/core/PrefKeys.cpp", "<sqlite3.h>", false},
};

TEST(LayerRules, EachPairFollowsTheTable) {
    for (const Case& c : kCases) {
        // The file is checked alone, so a quoted header cannot bring in libraries of its own and
        // only the direct pair is judged.
        layers::SourceFile f{c.file, {}, {}};
        std::string inc = c.include;
        // The library patterns match names without brackets: "<sqlite3.h>" has 11 characters, and
        // the 9 from index 1 give "sqlite3.h". An include must not be empty, since front() needs a
        // character.
        if (inc.front() == '<')
            f.system.push_back(inc.substr(1, inc.size() - 2));
        else
            f.includes.push_back(inc);
        auto bad = layers::Violations({f});
        EXPECT_EQ(bad.empty(), c.allowed) << c.file << " -> " << c.include << "\n" << Joined(bad);
    }
}

// A library leaks when one of our headers that includes it is included from elsewhere.
TEST(LayerRules, ALibraryReachedThroughOurHeaderCountsForTheIncluder) {
    // Only Rigidbody.cpp includes NativeBody.h at first, and nothing includes a .cpp, so the
    // library stays inside engine/physics.
    std::vector<layers::SourceFile> files = {
        {"engine/physics/NativeBody.h", {}, {"btBulletDynamicsCommon.h"}},
        {"engine/physics/Rigidbody.h", {}, {}},
        {"engine/physics/Rigidbody.cpp", {"engine/physics/NativeBody.h"}, {}},
        {"vehicle/CarController.cpp", {"engine/physics/Rigidbody.h"}, {}},
    };
    EXPECT_TRUE(layers::Violations(files).empty()) << Joined(layers::Violations(files));
    // Index 1 is Rigidbody.h, so this depends on the order of the list above.
    files[1].includes.push_back("engine/physics/NativeBody.h");
    auto bad = layers::Violations(files);
    // The physics files may reach the library and vehicle may include engine/physics, which leaves
    // the car's reach as the single violation.
    ASSERT_EQ(bad.size(), 1u) << Joined(bad);
    // The line names the header the car itself includes, not NativeBody.h further down the chain.
    EXPECT_EQ(
        bad[0],
        "vehicle/CarController.cpp reaches the physics library through engine/physics/Rigidbody.h");
}

}  // namespace
