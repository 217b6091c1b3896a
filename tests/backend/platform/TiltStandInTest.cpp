/*
 * Checks how held keys and a stick become a lean and a gravity vector, and how raw axis readings
 * are scaled. Each tilt test steps one object, so later expectations depend on the lean earlier
 * updates left.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>

#include "engine/backend/platform/GamepadManager.h"
#include "engine/backend/platform/TiltStandIn.h"

using namespace engine;

TEST(TiltStandIn, KeysLeanGraduallyAndSettleBackFlat) {
    TiltStandIn t;
    EXPECT_FALSE(t.Update(0.0f, false, false, 0.1f));  // flat stays flat: nothing to report
    EXPECT_TRUE(t.Update(0.0f, false, true, 0.1f));
    EXPECT_NEAR(t.lean(), TiltStandIn::kKeyRate * 0.1f, 1e-5f);
    // Two more seconds of holding must stop at exactly 1, not run past it.
    for (int i = 0; i < 20; ++i) t.Update(0.0f, false, true, 0.1f);
    EXPECT_FLOAT_EQ(t.lean(), 1.0f);
    EXPECT_NEAR(t.acceleration().x, TiltStandIn::kMaxLean, 1e-5f);
    EXPECT_NEAR(glm::length(t.acceleration()), 1.0f, 1e-5f);  // still one g of gravity
    for (int i = 0; i < 20; ++i) t.Update(0.0f, false, false, 0.1f);
    EXPECT_FLOAT_EQ(t.lean(), 0.0f);
    EXPECT_EQ(t.acceleration(), glm::vec3(0.0f, 0.0f, -1.0f));
}

TEST(TiltStandIn, TheStickLeansAtOnceAndItsCentreIsIgnored) {
    TiltStandIn t;
    EXPECT_TRUE(t.Update(-0.5f, false, false, 0.016f));
    EXPECT_FLOAT_EQ(t.lean(), -0.5f);
    EXPECT_LT(t.acceleration().x, 0.0f);
    // The 10 second step leaves ample time to settle from -0.5, so only a counted stick reading
    // could keep the lean off zero.
    t.Update(TiltStandIn::kDeadZone * 0.5f, false, false, 10.0f);
    EXPECT_FLOAT_EQ(t.lean(), 0.0f);
}

TEST(GamepadManager, AxisValuesDropTheDeadZoneAndStillReachFullTravel) {
    struct Case {
        int raw;
        float value;
    };
    for (const Case c : {Case{0, 0.0f}, Case{3000, 0.0f}, Case{-3000, 0.0f}, Case{32767, 1.0f},
                         Case{-32768, -1.0f}})
        EXPECT_NEAR(GamepadManager::AxisValue(c.raw), c.value, 1e-4f) << c.raw;
    // Stretching what lies past the dead zone puts half travel below 0.5: with a dead zone of 0.1,
    // a linear stretch gives (0.5 - 0.1) / 0.9 = 0.44.
    const float half = GamepadManager::AxisValue(16384);
    EXPECT_GT(half, 0.3f);
    EXPECT_LT(half, 0.5f);
}
