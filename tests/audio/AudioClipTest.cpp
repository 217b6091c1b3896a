#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {
namespace {

// Clips keep 16-bit samples: half the memory of floats, and what the sound device plays.
// Levels survive within a step; anything past full scale is clipped, never wrapped round to
// the other side (a click at full volume), and a broken sample plays as silence.
TEST(AudioClip, StoresSixteenBitSamplesClippedAndRounded) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::vector<float> in = {0.0f, 0.5f, -0.25f, 1.0f, -1.0f, 1.5f, -3.0f, nan};
    const std::vector<float> want = {0.0f, 0.5f, -0.25f, 1.0f, -1.0f, 1.0f, -1.0f, 0.0f};
    AudioClip clip("t", 22050, 2, in);
    static_assert(sizeof(clip.samples[0]) == 2);
    ASSERT_EQ(clip.samples.size(), in.size());
    EXPECT_EQ(clip.Frames(), 4);
    EXPECT_FLOAT_EQ(clip.length, 4.0f / 22050.0f);
    const std::vector<float> out = clip.Floats();
    for (size_t i = 0; i < in.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(clip.Sample(i), want[i], 0.5f / AudioClip::kFullScale);
        EXPECT_EQ(out[i], clip.Sample(i));
    }
}

}  // namespace
}  // namespace engine
