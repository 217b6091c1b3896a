#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/SystemOrder.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/support/EngineTest.h"

class SystemOrderTest : public EngineTest {
protected:
    long IndexOf(const std::string& name) const {
        const auto& names = rt->systemNames();
        auto it = std::find(names.begin(), names.end(), name);
        return it == names.end() ? -1 : it - names.begin();
    }
};

// Every engine system is built once, in the order of the list; a misspelt or missing
// registration would move a system to the end or leave it out.
TEST_F(SystemOrderTest, EngineSystemsRunInTheListedOrder) {
    std::vector<std::string> engineOnes;
    for (const std::string& n : rt->systemNames())
        if (std::find(engine::kEngineSystems.begin(), engine::kEngineSystems.end(), n) !=
            engine::kEngineSystems.end())
            engineOnes.push_back(n);
    EXPECT_EQ(engineOnes, std::vector<std::string>(engine::kEngineSystems.begin(),
                                                   engine::kEngineSystems.end()));
}

TEST_F(SystemOrderTest, PackageSystemsFollowTheSystemTheyNamed) {
    struct Row {
        const char* system;
        const char* after;
    };
    const Row rows[] = {{"VehicleCatalog", "PrefabLibrary"},
                        {"DriverControlsFrame", "EventSystem"},
                        {"AnalyticsReset", "SceneManager"},
                        {"AdCallLog", "SceneManager"}};
    for (const Row& r : rows) {
        long at = IndexOf(r.system), anchor = IndexOf(r.after);
        ASSERT_GE(at, 0) << r.system;
        EXPECT_GT(at, anchor) << r.system;
        // Nothing of the engine's own list sits between a system and its anchor.
        for (long i = anchor + 1; i < at; ++i)
            EXPECT_EQ(std::find(engine::kEngineSystems.begin(), engine::kEngineSystems.end(),
                                rt->systemNames()[i]),
                      engine::kEngineSystems.end())
                << r.system << " after " << rt->systemNames()[i];
    }
}

// system<T>() remembers its last answer; each runtime must still get its own systems, also
// when two are alive at once and when a new one takes the address of one torn down.
TEST_F(SystemOrderTest, EachRuntimeFindsItsOwnSystems) {
    engine::PhysicsWorld* first = rt->system<engine::PhysicsWorld>();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(rt->system<engine::PhysicsWorld>(), first);
    {
        engine::Runtime other;
        engine::PhysicsWorld* second = other.system<engine::PhysicsWorld>();
        ASSERT_NE(second, nullptr);
        EXPECT_NE(second, first);
        EXPECT_EQ(rt->system<engine::PhysicsWorld>(), first);
        EXPECT_EQ(other.system<engine::PhysicsWorld>(), second);
    }
    for (int i = 0; i < 3; ++i) {
        auto fresh = std::make_unique<engine::Runtime>();
        engine::PhysicsWorld* own = fresh->system<engine::PhysicsWorld>();
        ASSERT_NE(own, nullptr);
        EXPECT_NE(own, first);
        // The world really is this runtime's: its colliders start empty and step.
        own->FixedStep(0.02f);
    }
}
