// The heaviest parking level as heard: its music and engine come from the real scene's audio
// sources, and every clip made as it plays must sound exactly as the same clip made whole did,
// through the mixer, over the music's loop point, while the player revs the engine over it.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/audio/SoftwareMixer.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"
#include "game/core/MenuSession.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::AudioClip;
using engine::ClipLibrary;

class DrivingSceneSoundTest : public EngineTest {};

// The same clip made whole, once per name.
std::shared_ptr<const AudioClip> WholeOf(const std::shared_ptr<const AudioClip>& clip) {
    static std::map<std::string, std::shared_ptr<const AudioClip>> whole;
    if (!clip || !clip->Streamed()) return clip;
    auto& w = whole[clip->name];
    if (!w)
        w = std::make_shared<const AudioClip>(ClipLibrary::Score(clip->name)->Whole(clip->name));
    return w;
}

TEST_F(DrivingSceneSoundTest, StreamedClipsSoundAsTheirWholeClipsInTheHeaviestLevel) {
    game::MenuSession::modeName = "Advanced Parking";
    game::MenuSession::LevelNum = 19;
    engine::SceneManager::SetFlow("mode");
    engine::SceneManager::Get()->LoadNow("Driving School+Pakring");

    constexpr int kFramesPerStep = engine::AudioClip::kDefaultRate / 60;
    engine::SoftwareMixer streamed, whole;
    std::vector<float> a(kFramesPerStep * 2), b(kFramesPerStep * 2);
    std::map<std::string, int> heard;  // streamed clips, by frames they sounded in
    int differing = 0, firstDiffering = -1;
    // 20 s: the game music's 16 s loop comes round; the throttle is held for a while.
    for (int frame = 0; frame < 20 * 60; ++frame) {
        if (frame == 8 * 60) engine::Input::InjectKey("w", true);
        if (frame == 12 * 60) engine::Input::InjectKey("w", false);
        Frames(1);
        engine::Mixdown mix = engine::AudioSystem::Get()->mixdown();
        streamed.Submit(mix);
        for (auto& v : mix.voices) {
            if (v.clip && v.clip->Streamed() && v.playing && !v.mute) ++heard[v.clip->name];
            v.clip = WholeOf(v.clip);
        }
        for (auto& s : mix.oneShots) {
            if (s.clip && s.clip->Streamed()) ++heard[s.clip->name];
            s.clip = WholeOf(s.clip);
        }
        whole.Submit(mix);
        streamed.MixInto(a.data(), kFramesPerStep);
        whole.MixInto(b.data(), kFramesPerStep);
        if (a != b && differing++ == 0) firstDiffering = frame;
    }
    EXPECT_EQ(differing, 0) << "first on frame " << firstDiffering;
    EXPECT_GT(heard["game_music"], 17 * 60) << "the level's music plays past its loop point";
}

}  // namespace
