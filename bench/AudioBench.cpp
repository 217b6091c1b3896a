#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/audio/ClipLibrary.h"
#include "engine/audio/MusicRecipes.h"
#include "engine/audio/SoftwareMixer.h"

using namespace engine;

namespace {

// One sound device block: what the device's thread asks the mixer for at a time.
constexpr int kDeviceBlock = 1024;

// The two music loops and the busiest one-shots (the most notes sounding at once).
std::shared_ptr<const AudioClip> Streamed(int64_t which) {
    static const char* const kNames[] = {"menu_music", "game_music", "success", "crash"};
    return ClipLibrary::Get(kNames[which]);
}

}  // namespace

// A clip made as it plays, through the mixer as the device's thread mixes it: the cost per
// device block against the block's own length (realtime_share: the fraction of one core it
// takes while it plays; a block is ~23 ms of sound). Looped: a one-shot's quiet end counts too,
// its busiest block is BM_StreamedClipStart's.
static void BM_StreamedClipDeviceBlock(benchmark::State& state) {
    const auto clip = Streamed(state.range(0));
    SoftwareMixer mixer;
    Voice v{.id = 1, .clip = clip, .loop = true, .playing = true};
    mixer.Submit({{v}, {}});
    std::vector<float> out(kDeviceBlock * SoftwareMixer::kChannels);
    for (auto _ : state) {
        mixer.MixInto(out.data(), kDeviceBlock);
        benchmark::DoNotOptimize(out.data());
    }
    const double blockSeconds = static_cast<double>(kDeviceBlock) / mixer.SampleRate();
    state.counters["realtime_share"] =
        benchmark::Counter(blockSeconds * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.SetLabel(clip->name);
}
BENCHMARK(BM_StreamedClipDeviceBlock)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

// A start or restart: opening a stream (from the notes ringing at a loop's point) and mixing
// its first device block, which reads the playhead's whole window ahead.
static void BM_StreamedClipStart(benchmark::State& state) {
    const auto clip = Streamed(state.range(0));
    std::vector<float> out(kDeviceBlock * SoftwareMixer::kChannels);
    for (auto _ : state) {
        ClipPlayhead head;
        head.Start(clip, 1.0f, 1.0f, true);
        head.MixInto(out.data(), kDeviceBlock, SoftwareMixer::kChannels, AudioClip::kDefaultRate);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_StreamedClipStart)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

// Making a music clip: the pass over the notes that finds its level and loop-point state
// (the loading thread's work), against making the samples whole as before.
static void BM_MusicMade(benchmark::State& state) {
    const bool streamed = state.range(1) != 0;
    for (auto _ : state) {
        const SynthScore score = state.range(0) == 0 ? music::MenuScore() : music::GameScore();
        AudioClip clip = streamed ? score.Streamed("m") : score.Whole("m");
        benchmark::DoNotOptimize(clip.length);
    }
    state.SetLabel(streamed ? "streamed" : "whole");
}
BENCHMARK(BM_MusicMade)
    ->Args({0, 1})
    ->Args({0, 0})
    ->Args({1, 1})
    ->Args({1, 0})
    ->Unit(benchmark::kMillisecond);
