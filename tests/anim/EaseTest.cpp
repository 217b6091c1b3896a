/*
 * Pins each listed easing curve by its values at the start, middle and end, with the curve looked
 * up by name as a caller would do it. Separate tests cover what three points cannot show:
 * overshoot, settling, name matching and the swing of a punch.
 */
#include <gtest/gtest.h>

#include "engine/anim/Ease.h"

using namespace engine;

struct EaseCase {
    const char* name;
    float mid;  // value at t = 0.5
};

class EaseCurves : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseCurves, StartsAtZeroPassesItsMiddleAndEndsAtOne) {
    const EaseCase& c = GetParam();
    auto type = Ease::FromName(c.name);
    // Has to be an ASSERT: the lines below dereference the optional, which is undefined when the
    // name was not found.
    ASSERT_TRUE(type.has_value()) << c.name;
    EXPECT_NEAR(Ease::Evaluate(*type, 0.0f), 0.0f, 1e-5f) << c.name;
    EXPECT_NEAR(Ease::Evaluate(*type, 0.5f), c.mid, 2e-3f) << c.name;
    EXPECT_NEAR(Ease::Evaluate(*type, 1.0f), 1.0f, 1e-5f) << c.name;
}

// Middles worked out by hand from each curve's formula.
INSTANTIATE_TEST_SUITE_P(
    Named, EaseCurves,
    ::testing::Values(EaseCase{"linear", 0.5f}, EaseCase{"easeInOutSine", 0.5f},
                      EaseCase{"easeInOutQuad", 0.5f}, EaseCase{"easeInOutCubic", 0.5f},
                      EaseCase{"easeInCirc", 0.133975f},  // 1 - sqrt(0.75)
                      EaseCase{"easeInBack", -0.0876975f}, EaseCase{"easeOutBack", 1.0876975f},
                      EaseCase{"easeInOutBack", 0.5f},
                      EaseCase{"easeOutBounce", 0.765625f},  // 7.5625 (0.5 - 1.5/2.75)^2 + 0.75
                      EaseCase{"spring", 1.051016f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Ease, BackCurvesOvershootAndSpringSettles) {
    float lowest = 1.0f, highest = 0.0f;
    for (int i = 0; i <= 100; ++i) {
        // The middle value of easeInBack, about -0.0877, does not reach the -0.09 bound below. The
        // scan has to find the true dip of about -0.1 near t = 0.42.
        lowest = std::min(lowest, Ease::Evaluate(EaseType::EaseInBack, i / 100.0f));
        highest = std::max(highest, Ease::Evaluate(EaseType::EaseOutBack, i / 100.0f));
    }
    EXPECT_LT(lowest, -0.09f);
    EXPECT_GT(highest, 1.09f);
    EXPECT_NEAR(Ease::Evaluate(EaseType::Spring, 0.99f), 1.0f, 0.02f);
}

TEST(Ease, NamesIgnoreCaseAndUnknownNamesAreRefused) {
    EXPECT_EQ(Ease::FromName("EASEOUTBOUNCE"), EaseType::EaseOutBounce);
    EXPECT_FALSE(Ease::FromName("wobbly").has_value());
    EXPECT_EQ(Ease::LoopFromName("pingpong"), LoopType::PingPong);
}

TEST(Ease, PunchStartsAndEndsAtRestAndSwingsBothWays) {
    EXPECT_EQ(Ease::Punch(0.0f), 0.0f);
    EXPECT_EQ(Ease::Punch(1.0f), 0.0f);
    // The first swing peaks at 0.075; at three times that, 0.225, the value has crossed to the
    // other side.
    EXPECT_NEAR(Ease::Punch(0.075f), 1.0f, 1e-3f);
    EXPECT_LT(Ease::Punch(0.225f), 0.0f);
}
