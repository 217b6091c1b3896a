/*
 * Checks the mixer by its output alone: a test submits a Mixdown of voices and one-shots, pulls a
 * block of interleaved stereo samples and compares them with levels worked out by hand. Submit
 * says what should sound, and mixing is what moves time on, so the order of these calls and the
 * block sizes decide where a playhead stands. Constant clips expose gain and summing, while ramps
 * expose position.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/SoftwareMixer.h"

namespace engine {
namespace {

// Clips hold 16-bit samples: a level comes back within a step of it, two when voices add up.
constexpr float kStep = 2.0f / AudioClip::kFullScale;

std::shared_ptr<const AudioClip> Constant(float level, int frames) {
    return std::make_shared<const AudioClip>("dc", 44100, 1, std::vector<float>(frames, level));
}

// 0, 0.01, 0.02 ... so every output sample tells where the playhead was.
std::shared_ptr<const AudioClip> Ramp(int frames) {
    // Keep ramps to about 100 frames: frame 99 holds 0.99, and a longer one would climb past full
    // scale.
    std::vector<float> s(frames);
    for (int i = 0; i < frames; ++i) s[i] = 0.01f * i;
    return std::make_shared<const AudioClip>("ramp", 44100, 1, std::move(s));
}

// Volume and pitch stay at Voice's defaults, which the ramp tests need to be 1: they expect
// unscaled levels and one clip frame per output frame.
Voice Playing(VoiceId id, std::shared_ptr<const AudioClip> clip, bool loop = false) {
    Voice v;
    v.id = id;
    v.clip = std::move(clip);
    v.loop = loop;
    v.playing = true;
    return v;
}

std::vector<float> Mix(SoftwareMixer& mixer, int frames) {
    // The fill lies outside the mixer's output range, so a sample that MixInto skips, or adds to
    // instead of overwriting, fails the check.
    std::vector<float> out(static_cast<size_t>(frames) * SoftwareMixer::kChannels, -9.0f);
    mixer.MixInto(out.data(), frames);
    return out;
}

float Left(const std::vector<float>& out, int frame) { return out[frame * 2]; }
float Right(const std::vector<float>& out, int frame) { return out[frame * 2 + 1]; }

TEST(SoftwareMixer, SilentWithNothingToPlay) {
    SoftwareMixer mixer;
    for (float s : Mix(mixer, 256)) ASSERT_EQ(s, 0.0f);
    mixer.Submit(Mixdown{});
    for (float s : Mix(mixer, 256)) ASSERT_EQ(s, 0.0f);
}

struct LevelCase {
    const char* what;
    float volume;
    bool mute;
    bool playing;
    float expected;  // on both speakers, for a clip held at 0.5
};

TEST(SoftwareMixer, AppliesVolumeMuteAndStop) {
    const LevelCase cases[] = {
        {"full", 1.0f, false, true, 0.5f},     {"half", 0.5f, false, true, 0.25f},
        {"zero", 0.0f, false, true, 0.0f},     {"muted", 1.0f, true, true, 0.0f},
        {"stopped", 1.0f, false, false, 0.0f},
    };
    for (const LevelCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh mixer for each case: a volume change on a known voice glides, while a new voice
        // must have its level from frame 0.
        SoftwareMixer mixer;
        Voice v = Playing(1, Constant(0.5f, 1000));
        v.volume = c.volume;
        v.mute = c.mute;
        v.playing = c.playing;
        mixer.Submit({{v}, {}});
        auto out = Mix(mixer, 64);
        for (int f = 0; f < 64; ++f) {
            ASSERT_NEAR(Left(out, f), c.expected, kStep);
            ASSERT_NEAR(Right(out, f), c.expected, kStep);
        }
    }
}

TEST(SoftwareMixer, MutedVoiceKeepsTime) {
    SoftwareMixer mixer;
    Voice v = Playing(1, Ramp(100));
    v.mute = true;
    mixer.Submit({{v}, {}});
    Mix(mixer, 40);
    v.mute = false;
    mixer.Submit({{v}, {}});
    Mix(mixer, 40);  // the unmute glides in over this block
    EXPECT_NEAR(Left(Mix(mixer, 1), 0), 0.80f, kStep) << "heard at frame 80, not frame 40";
}

TEST(SoftwareMixer, LoopingRepeatsAndOneShotVoiceEnds) {
    SoftwareMixer mixer;
    const auto ramp = Ramp(100);
    Voice looped = Playing(1, ramp, true), once = Playing(2, ramp, false);
    looped.volume = once.volume = 0.5f;
    mixer.Submit({{looped, once}, {}});
    auto out = Mix(mixer, 250);
    for (int f = 0; f < 250; ++f) {
        // Each voice plays at half volume, so together they give the full ramp until the one-shot
        // voice ends: frame 30 is 0.15 + 0.15 = 0.30, but frame 130 is the loop's 0.15 alone.
        const float level = 0.5f * 0.01f * (f % 100);
        ASSERT_NEAR(Left(out, f), f < 100 ? 2.0f * level : level, kStep) << f;
    }
    EXPECT_EQ(mixer.SoundingVoices(), 1);
    // Still flagged playing, the finished voice stays quiet instead of starting over.
    mixer.Submit({{looped, once}, {}});
    EXPECT_EQ(mixer.SoundingVoices(), 1);
    // 250 frames into a 100-frame loop leaves the playhead at 50, where the ramp is 0.50, halved
    // by the volume.
    EXPECT_NEAR(Left(Mix(mixer, 1), 0), 0.5f * 0.5f, kStep);
}

TEST(SoftwareMixer, FinishedVoiceWaitsForRestart) {
    SoftwareMixer mixer;
    Voice v = Playing(7, Ramp(50));
    mixer.Submit({{v}, {}});
    // Ten frames more than the clip holds, so the voice has ended before it is submitted again.
    Mix(mixer, 60);
    mixer.Submit({{v}, {}});
    for (float s : Mix(mixer, 60)) ASSERT_EQ(s, 0.0f);
    v.restart = true;
    mixer.Submit({{v}, {}});
    auto out = Mix(mixer, 10);
    EXPECT_NEAR(Left(out, 0), 0.0f, kStep);
    EXPECT_NEAR(Left(out, 9), 0.09f, kStep);
}

TEST(SoftwareMixer, PlayheadCarriesAcrossFramesAndStopsWhenVoiceVanishes) {
    SoftwareMixer mixer;
    const auto ramp = Ramp(100);
    // Each Submit gets a newly built Voice, so the playhead can carry over only through what the
    // two share, the id and the clip.
    mixer.Submit({{Playing(3, ramp)}, {}});
    Mix(mixer, 30);
    mixer.Submit({{Playing(3, ramp)}, {}});
    EXPECT_NEAR(Left(Mix(mixer, 1), 0), 0.30f, kStep);
    mixer.Submit({{}, {}});
    // Exact zeros from the first frame: a voice missing from the mixdown is cut at once, with no
    // glide down.
    for (float s : Mix(mixer, 30)) ASSERT_EQ(s, 0.0f);
    mixer.Submit({{Playing(3, ramp)}, {}});
    EXPECT_NEAR(Left(Mix(mixer, 1), 0), 0.0f, kStep) << "a voice that comes back starts over";
}

TEST(SoftwareMixer, PitchIsPlaybackRate) {
    SoftwareMixer mixer;
    Voice v = Playing(1, Ramp(100));
    v.pitch = 2.0f;
    mixer.Submit({{v}, {}});
    auto out = Mix(mixer, 60);
    // At double rate the 100-frame clip lasts 50 output frames; frame 49 reads clip frame 98, or
    // 0.98.
    for (int f = 0; f < 50; ++f) ASSERT_NEAR(Left(out, f), 0.02f * f, kStep);
    EXPECT_EQ(Left(out, 55), 0.0f);

    SoftwareMixer half;
    v.pitch = 0.5f;
    half.Submit({{v}, {}});
    auto slow = Mix(half, 20);
    // Output frame 3 sits at clip position 1.5, halfway between 0.01 and 0.02.
    EXPECT_NEAR(Left(slow, 3), 0.015f, kStep) << "in between frames it interpolates";
}

TEST(SoftwareMixer, VolumeChangeGlidesInsteadOfStepping) {
    SoftwareMixer mixer;
    Voice v = Playing(1, Constant(1.0f, 10000));
    mixer.Submit({{v}, {}});
    Mix(mixer, 100);
    v.volume = 0.0f;
    mixer.Submit({{v}, {}});
    auto out = Mix(mixer, 100);
    EXPECT_GT(Left(out, 0), 0.95f);
    // The gain falls in a line across the 100-frame block, so it is near half at frame 50; the
    // wider tolerance allows for which frame the line ends on.
    EXPECT_NEAR(Left(out, 50), 0.5f, 0.02f);
    EXPECT_LT(Left(out, 99), 0.02f);
    EXPECT_EQ(Left(Mix(mixer, 10), 5), 0.0f);
}

TEST(SoftwareMixer, OneShotsPlayOnceEachAndSum) {
    SoftwareMixer mixer;
    const auto clip = Constant(0.25f, 40);
    mixer.Submit({{}, {{clip, 1.0f}, {clip, 0.5f}}});
    auto out = Mix(mixer, 50);
    // 0.25 at full volume plus 0.25 at half is 0.25 + 0.125 = 0.375, up to frame 39, the clips'
    // last.
    EXPECT_NEAR(Left(out, 0), 0.375f, kStep);
    EXPECT_NEAR(Right(out, 39), 0.375f, kStep);
    EXPECT_EQ(Left(out, 40), 0.0f);
    EXPECT_EQ(mixer.SoundingOneShots(), 0);
    mixer.Submit({{}, {}});
    for (float s : Mix(mixer, 50)) ASSERT_EQ(s, 0.0f);
}

TEST(SoftwareMixer, LoudSumIsLimitedNotWrapped) {
    SoftwareMixer mixer;
    const auto loud = Constant(0.9f, 100);
    mixer.Submit({{Playing(1, loud), Playing(2, loud)}, {{Constant(-0.5f, 10), 1.0f}}});
    auto out = Mix(mixer, 20);
    // The sum is 0.9 + 0.9 - 0.5 = 1.3, held at 1. Limiting the voices before adding the one-shot
    // would give 1 - 0.5 = 0.5, so this also pins the limit to the end of the mix.
    EXPECT_EQ(Left(out, 0), 1.0f);
    EXPECT_EQ(Left(out, 15), 1.0f);
}

}  // namespace
}  // namespace engine
