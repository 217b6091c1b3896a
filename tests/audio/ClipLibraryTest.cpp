#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "engine/audio/ClipLibrary.h"

namespace engine {
namespace {

struct Expected {
    const char* name;
    float minLength;  // seconds
    float maxLength;
};

// Rough lengths a player would expect: clicks are blips, jingles a second or two, music loops
// long enough not to nag.
const Expected kClips[] = {
    {"engine", 0.5f, 2.0f},      {"horn", 0.3f, 1.5f},     {"tyre_squeal", 0.5f, 2.0f},
    {"crash", 0.6f, 2.0f},       {"click", 0.01f, 0.1f},   {"coin", 0.2f, 0.8f},
    {"checkpoint", 0.3f, 1.2f},  {"success", 1.0f, 3.0f},  {"fail", 1.0f, 3.0f},
    {"whoosh", 0.3f, 1.0f},      {"beep", 0.05f, 0.3f},    {"indicator_tick", 0.02f, 0.15f},
    {"seatbelt", 0.1f, 0.5f},    {"door", 0.2f, 0.8f},     {"countdown", 3.0f, 4.5f},
    {"unlock", 0.4f, 1.5f},      {"purchase", 0.4f, 1.2f}, {"menu_music", 8.0f, 16.0f},
    {"game_music", 8.0f, 16.0f},
};

const char* const kLoops[] = {"engine", "tyre_squeal", "menu_music", "game_music"};

float Peak(const AudioClip& c) {
    float p = 0.0f;
    for (float s : c.Floats()) p = std::max(p, std::fabs(s));
    return p;
}

// How far the sample after the end (the first one) is from where the last two point. A clean
// loop is no worse at the seam than inside; a cut one jumps in level or slope.
float SeamError(const std::vector<float>& s) {
    const size_t n = s.size();
    return std::fabs(s[0] - (2.0f * s[n - 1] - s[n - 2]));
}

float InteriorError(const std::vector<float>& s, double quantile) {
    std::vector<float> e;
    for (size_t i = 2; i < s.size(); ++i)
        e.push_back(std::fabs(s[i] - (2.0f * s[i - 1] - s[i - 2])));
    std::sort(e.begin(), e.end());
    return e[static_cast<size_t>(quantile * (e.size() - 1))];
}

bool Seamless(const std::vector<float>& s) { return SeamError(s) <= InteriorError(s, 0.999); }

TEST(ClipLibrary, KnowsExactlyTheGameSounds) {
    std::vector<std::string> expected;
    for (const Expected& e : kClips) expected.emplace_back(e.name);
    EXPECT_EQ(ClipLibrary::Names(), expected);
}

TEST(ClipLibrary, EveryClipIsAudibleUnclippedAndOfItsLength) {
    for (const Expected& e : kClips) {
        SCOPED_TRACE(e.name);
        auto clip = ClipLibrary::Get(e.name);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->name, e.name);
        EXPECT_EQ(clip->sampleRate, 44100);
        EXPECT_EQ(clip->channels, 1);
        EXPECT_NEAR(clip->length, static_cast<float>(clip->Frames()) / 44100.0f, 1e-6f);
        EXPECT_GE(clip->length, e.minLength);
        EXPECT_LE(clip->length, e.maxLength);
        EXPECT_LE(Peak(*clip), 1.0f);
        EXPECT_GE(Peak(*clip), 0.5f) << "too quiet to be heard over the music";
    }
}

TEST(ClipLibrary, SynthesisIsDeterministicAndCached) {
    for (const Expected& e : kClips) {
        SCOPED_TRACE(e.name);
        auto a = ClipLibrary::Generate(e.name);
        auto b = ClipLibrary::Generate(e.name);
        ASSERT_NE(a, nullptr);
        EXPECT_NE(a, b);
        EXPECT_EQ(a->Floats(), b->Floats());
        EXPECT_EQ(ClipLibrary::Get(e.name), ClipLibrary::Get(e.name));
        EXPECT_EQ(ClipLibrary::Get(e.name)->Floats(), a->Floats());
    }
}

// The window makes its sounds on a loading thread: what it hands over is what the main thread
// would have made, under the right name, once, and a clip asked for before it is done waits.
TEST(ClipLibrary, LoadingThreadHandsOverTheSameClips) {
    ClipLibrary::Clear();
    ClipLibrary::StartLoading();
    for (const Expected& e : kClips) {
        SCOPED_TRACE(e.name);
        auto loaded = ClipLibrary::Get(e.name);
        ASSERT_NE(loaded, nullptr);
        EXPECT_EQ(loaded->name, e.name);
        EXPECT_EQ(loaded->Floats(), ClipLibrary::Generate(e.name)->Floats());
        EXPECT_EQ(ClipLibrary::Get(e.name), loaded);
    }
    ClipLibrary::StartLoading();  // everything is made: nothing is made again
    ClipLibrary::Clear();
    ClipLibrary::StartLoading();
    ClipLibrary::Clear();  // waits for the thread; the cache starts empty
    EXPECT_NE(ClipLibrary::Get("coin"), nullptr);
}

// Clips written as notes (the music, the jingles, every one-shot) are made as they play and
// hold no samples; only the two loops made sample by sample and filtered round are held.
TEST(ClipLibrary, OnlyTheLoopsMadeSampleBySampleAreHeld) {
    const std::vector<std::string> held = {"engine", "tyre_squeal"};
    for (const std::string& name : ClipLibrary::Names()) {
        SCOPED_TRACE(name);
        auto clip = ClipLibrary::Get(name);
        ASSERT_NE(clip, nullptr);
        const bool isHeld = std::find(held.begin(), held.end(), name) != held.end();
        EXPECT_EQ(clip->Streamed(), !isHeld);
        EXPECT_EQ(clip->samples.empty(), !isHeld);
        EXPECT_EQ(ClipLibrary::Score(name).has_value(), !isHeld);
    }
}

TEST(ClipLibrary, UnknownNameGivesNoClip) {
    EXPECT_EQ(ClipLibrary::Get("no_such_sound"), nullptr);
    EXPECT_EQ(ClipLibrary::Generate(""), nullptr);
}

TEST(ClipLibrary, LoopsJoinWithoutASeam) {
    for (const char* name : kLoops) {
        SCOPED_TRACE(name);
        auto clip = ClipLibrary::Get(name);
        ASSERT_NE(clip, nullptr);
        const std::vector<float> s = clip->Floats();
        EXPECT_TRUE(Seamless(s)) << "seam " << SeamError(s) << " vs interior "
                                 << InteriorError(s, 0.999);
        EXPECT_LE(std::fabs(s.front() - s.back()), 0.1f);
    }
}

TEST(ClipLibrary, SeamCheckCatchesABadlyCutLoop) {
    // A tone with half a cycle left over: the loop flips from +1 to -1 at the seam.
    std::vector<float> cut(44100);
    for (size_t i = 0; i < cut.size(); ++i)
        cut[i] = std::cos(2.0f * std::numbers::pi_v<float> * 440.5f * i / 44100.0f);
    EXPECT_FALSE(Seamless(cut));
    // The engine loop cut a third short no longer joins either.
    auto engineClip = ClipLibrary::Get("engine");
    std::vector<float> shortEngine = engineClip->Floats();
    shortEngine.resize(shortEngine.size() - engineClip->Frames() / 3);
    EXPECT_FALSE(Seamless(shortEngine));
}

}  // namespace
}  // namespace engine
