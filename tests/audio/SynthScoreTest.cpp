#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/ClipLibrary.h"
#include "engine/audio/ClipPlayhead.h"
#include "engine/audio/MusicRecipes.h"
#include "engine/audio/SoftwareMixer.h"
#include "engine/audio/SynthScore.h"

namespace engine {
namespace {

// A short loop with what makes streaming hard: a release tail and a swept noise burst that wrap
// round the end into the start, a note written with a start past the end, notes out of time
// order (the mix must add them in the order written), and the saturation and normalisation
// that need the whole loop's loudest sample.
SynthScore SmallLoop() {
    SynthScore s(3000, true, 0x51u);
    s.Tone({.start = 0.050f,
            .duration = 0.01f,
            .freq = 330.0f,
            .wave = Wave::Saw,
            .gain = 0.4f,
            .release = 0.02f,
            .filter = FilterKind::Lowpass,
            .cutoff = 2000.0f,
            .cutoffEnd = 500.0f});
    s.Tone({.start = 0.0f,
            .duration = 0.03f,
            .freq = 440.0f,
            .freqEnd = 220.0f,
            .gain = 0.5f,
            .decay = 0.01f,
            .vibratoRate = 6.0f,
            .vibratoDepth = 0.01f});
    s.Noise({.start = 0.055f,
             .duration = 0.02f,
             .gain = 0.3f,
             .release = 0.01f,
             .filter = FilterKind::Bandpass,
             .cutoff = 1500.0f,
             .cutoffEnd = 4000.0f});
    s.Noise({.start = 0.01f, .duration = 0.005f, .gain = 0.2f});
    s.Tone({.start = 0.09f,
            .duration = 0.01f,
            .freq = 990.0f,
            .wave = Wave::Square,
            .gain = 0.3f});  // 3969 frames: past the 3000-frame end, so it sounds at 969
    s.Saturate(1.5f);
    s.Normalize(0.8f);
    return s;
}

// A one-shot: a note starting before its first frame and one ringing past its last, random
// draws between the noise bursts (the second burst's noise depends on them), two filters over
// the mix and a fade-out.
SynthScore SmallOneShot() {
    SynthScore s(2000, false, 0x77u);
    s.Tone({.start = -0.01f, .duration = 0.02f, .freq = 500.0f, .wave = Wave::Triangle});
    s.Noise({.start = 0.02f, .duration = 0.01f, .gain = 0.4f, .filter = FilterKind::Highpass});
    s.Random();
    s.Random();
    s.Noise({.start = 0.01f, .duration = 0.01f, .gain = 0.3f});
    s.Tone({.start = 0.04f, .duration = 0.05f, .freq = 700.0f, .gain = 0.6f});
    s.Filter(FilterKind::Bandpass, 900.0f, 0.7f);
    s.Filter(FilterKind::Lowpass, 3000.0f, 1.2f);
    s.FadeOut(0.01f);
    s.Normalize(0.9f);
    return s;
}

struct ScoreCase {
    std::string name;
    std::function<SynthScore()> make;
};

// The two fixtures and every clip of the game written as notes.
std::vector<ScoreCase> Scores() {
    std::vector<ScoreCase> all = {{"small loop", SmallLoop}, {"small one-shot", SmallOneShot}};
    for (const std::string& name : ClipLibrary::Names())
        if (ClipLibrary::Score(name))
            all.push_back({name, [name] { return *ClipLibrary::Score(name); }});
    return all;
}

// Read sizes that fall on every side of the stream's blocks and of the loop's end.
const int kReads[] = {1, 255, 256, 257, 1000, 4097, 3, 2999};

// What a stream plays for `laps` times the clip's length, read in uneven pieces.
std::vector<int16_t> ReadStream(const AudioClip& clip, int laps) {
    auto stream = clip.stream->Open();
    std::vector<int16_t> out(static_cast<size_t>(clip.Frames()) * laps);
    for (size_t at = 0, k = 0; at < out.size(); ++k) {
        const int n =
            static_cast<int>(std::min<size_t>(kReads[k % std::size(kReads)], out.size() - at));
        stream->Read(out.data() + at, n);
        at += static_cast<size_t>(n);
    }
    return out;
}

// The strong check: a streamed clip, from its start and round its loop point again and again,
// is sample for sample the clip made whole; and it holds no samples of its own.
TEST(SynthScore, StreamsExactlyTheWholeClipRoundAndRound) {
    for (const ScoreCase& c : Scores()) {
        SCOPED_TRACE(c.name);
        const SynthScore score = c.make();
        const AudioClip whole = score.Whole("w");
        const AudioClip streamed = score.Streamed("s");
        ASSERT_TRUE(streamed.Streamed());
        EXPECT_TRUE(streamed.samples.empty());
        ASSERT_EQ(streamed.Frames(), whole.Frames());
        EXPECT_EQ(streamed.length, whole.length);
        const std::vector<int16_t> played = ReadStream(streamed, 3);
        int mismatches = 0, first = -1;
        for (size_t i = 0; i < played.size(); ++i)
            if (played[i] != whole.samples[i % whole.samples.size()] && mismatches++ == 0)
                first = static_cast<int>(i);
        EXPECT_EQ(mismatches, 0) << "first at frame " << first;
        // A second playing starts from the top, whatever the first one read.
        EXPECT_EQ(ReadStream(streamed, 1), std::vector<int16_t>(whole.samples));
    }
}

// What cannot be made note by note is held whole, and still sounds right: a loop with a note
// longer than itself, and a loop filtered round (the filter's state at the start is the one the
// end leaves).
TEST(SynthScore, WhatCannotBeStreamedIsHeldWhole) {
    SynthScore longNote(500, true);
    longNote.Tone({.duration = 0.05f, .freq = 300.0f});
    SynthScore filtered(3000, true);
    filtered.Tone({.duration = 0.01f, .freq = 300.0f});
    filtered.Filter(FilterKind::Lowpass, 800.0f, 0.7f);
    for (const SynthScore* s : {&longNote, &filtered}) {
        const AudioClip clip = s->Streamed("held");
        EXPECT_FALSE(clip.Streamed());
        EXPECT_EQ(clip.samples, s->Whole("held").samples);
    }
}

struct Step {
    float volume;
    float pitch;
    bool loop;
    bool mute;
    bool restart;
};

// One run of frames through the software mixer, a Submit every 735 frames (a game frame).
std::vector<float> MixRun(const std::shared_ptr<const AudioClip>& clip, int ticks,
                          const std::function<Step(int)>& at) {
    SoftwareMixer mixer;
    std::vector<float> out, block(735 * SoftwareMixer::kChannels);
    for (int t = 0; t < ticks; ++t) {
        const Step s = at(t);
        Voice v{.id = 1,
                .clip = clip,
                .volume = s.volume,
                .pitch = s.pitch,
                .loop = s.loop,
                .mute = s.mute,
                .playing = true,
                .restart = s.restart};
        mixer.Submit({{v}, {}});
        mixer.MixInto(block.data(), 735);
        out.insert(out.end(), block.begin(), block.end());
    }
    return out;
}

struct PlayCase {
    const char* what;
    int ticks;
    std::function<Step(int)> at;
};

// Through the mixer the streamed clip sounds as the whole one did: the seam's interpolation,
// a pitch glide, restarts, muting, volume, and a voice that stops looping and runs off the end.
TEST(SynthScore, TheMixerPlaysAStreamedClipAsItPlayedTheWholeOne) {
    const PlayCase plays[] = {
        {"plain loop", 20,
         [](int) {
             return Step{1.0f, 1.0f, true, false, false};
         }},
        {"pitch gliding up and down", 30,
         [](int t) {
             return Step{0.7f, 0.5f + 0.1f * (t % 17), true, false, false};
         }},
        {"restarted and muted", 30,
         [](int t) {
             return Step{1.0f, 1.3f, true, t % 7 == 3, t % 11 == 5};
         }},
        {"stops looping", 12,
         [](int t) {
             return Step{0.9f, 1.1f, t < 5, false, false};
         }},
    };
    const SynthScore small = SmallLoop();
    const auto whole = std::make_shared<const AudioClip>(small.Whole("w"));
    const auto streamed = std::make_shared<const AudioClip>(small.Streamed("s"));
    for (const PlayCase& p : plays) {
        SCOPED_TRACE(p.what);
        EXPECT_EQ(MixRun(streamed, p.ticks, p.at), MixRun(whole, p.ticks, p.at));
    }
    // The menu music over its loop point, a little fast.
    const SynthScore menu = music::MenuScore();
    auto fast = [](int) { return Step{0.8f, 1.25f, true, false, false}; };
    EXPECT_EQ(MixRun(std::make_shared<const AudioClip>(menu.Streamed("s")), 500, fast),
              MixRun(std::make_shared<const AudioClip>(menu.Whole("w")), 500, fast));
}

// A device far slower than the clip steps over more frames each output frame than the window
// holds (or than the loop is long): the playhead reads through the frames it skips and stays
// in step.
TEST(SynthScore, APlayheadSkippingMoreThanItsWindowStaysInStep) {
    const SynthScore small = SmallLoop();
    const auto whole = std::make_shared<const AudioClip>(small.Whole("w"));
    const auto streamed = std::make_shared<const AudioClip>(small.Streamed("s"));
    for (int outRate : {5, 10, 21, 30}) {
        SCOPED_TRACE(outRate);
        ClipPlayhead a, b;
        a.Start(whole, 1.0f, 1.0f, true);
        b.Start(streamed, 1.0f, 1.0f, true);
        std::vector<float> outA(64, 0.0f), outB(64, 0.0f);
        a.MixInto(outA.data(), 64, 1, outRate);
        b.MixInto(outB.data(), 64, 1, outRate);
        EXPECT_EQ(outA, outB);
        EXPECT_EQ(a.Position(), b.Position());
    }
}

}  // namespace
}  // namespace engine
