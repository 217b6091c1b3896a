/*
 * Checks the music and effects levels where they take effect, in the mixdown the audio system
 * builds from playing sources, and checks the level store by itself. A source is started, the
 * levels are set, a frame is run, and the voice is then found by its source's voice id. The levels
 * are static state shared by all tests, so both tests put them back.
 */
#include <cmath>
#include <limits>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/VolumeChannels.h"
#include "tests/support/EngineTest.h"

using namespace engine;
using Channel = VolumeChannels::Channel;

class VolumeChannelsTest : public EngineTest {
protected:
    // Done in the destructor so that it also runs when an ASSERT ends the test early.
    ~VolumeChannelsTest() override { VolumeChannels::Reset(); }
    AudioSource* Looping(const std::string& clip, float volume) {
        GameObject* go = Make("Speaker " + clip);
        auto* s = go->AddComponent<AudioSource>();
        s->playOnAwake = false;
        s->SetClip(clip);
        s->volume = volume;
        s->loop = true;
        s->Play();
        return s;
    }
    static float VoiceVolume(const AudioSource* s) {
        for (const Voice& v : AudioSystem::Get()->mixdown().voices)
            if (v.id == s->voiceId()) return v.volume;
        // No real volume is negative, so a voice missing from the mixdown cannot pass for one
        // scaled to 0, as the last row expects.
        return -1.0f;
    }
};

// The music level scales the music loops only, the effects level every other source and every
// one-shot; each multiplies what the source itself asks for.
TEST_F(VolumeChannelsTest, EachLevelScalesItsOwnSoundsInTheMixdown) {
    AudioSource* music = Looping("menu_music", 0.6f);
    AudioSource* engineLoop = Looping("engine", 0.5f);
    struct Row {
        float musicLevel, effectsLevel;
        float musicHeard, engineHeard, shotHeard;
    };
    const Row rows[] = {
        // The one-shot is 0.8 of its source's 0.5 before the effects level.
        {1.0f, 1.0f, 0.6f, 0.5f, 0.4f},
        {0.5f, 1.0f, 0.3f, 0.5f, 0.4f},
        {1.0f, 0.25f, 0.6f, 0.125f, 0.1f},
        {0.0f, 0.0f, 0.0f, 0.0f, 0.0f},
    };
    for (const Row& r : rows) {
        VolumeChannels::Set(Channel::Music, r.musicLevel);
        VolumeChannels::Set(Channel::Effects, r.effectsLevel);
        // Queued after the levels are set and before the frame that builds the mixdown. With
        // effects at 0.25 it is heard at 0.5 * 0.8 * 0.25 = 0.1.
        engineLoop->PlayOneShot("coin", 0.8f);
        Frames(1);
        EXPECT_FLOAT_EQ(VoiceVolume(music), r.musicHeard) << r.musicLevel << " " << r.effectsLevel;
        EXPECT_FLOAT_EQ(VoiceVolume(engineLoop), r.engineHeard)
            << r.musicLevel << " " << r.effectsLevel;
        const auto& shots = AudioSystem::Get()->mixdown().oneShots;
        // Exactly one: the shot from the row before must not linger into this frame's mixdown. It
        // also guards the shots[0] below.
        ASSERT_EQ(shots.size(), 1u);
        EXPECT_FLOAT_EQ(shots[0].volume, r.shotHeard) << r.musicLevel << " " << r.effectsLevel;
        EXPECT_FLOAT_EQ(music->volume, 0.6f) << "the source keeps its own volume";
    }
}

TEST(VolumeChannels, LevelsAreClampedAndClipsSortedByName) {
    struct Row {
        float set, got;
    };
    // NaN compares false with both bounds, so a plain clamp would let it through; it has to come
    // back as 0.
    for (const Row r : {Row{-0.5f, 0.0f}, Row{0.4f, 0.4f}, Row{7.0f, 1.0f},
                        Row{std::numeric_limits<float>::quiet_NaN(), 0.0f}}) {
        VolumeChannels::Set(Channel::Effects, r.set);
        EXPECT_FLOAT_EQ(VolumeChannels::Get(Channel::Effects), r.got) << r.set;
    }
    // This test has no fixture to restore the level the loop leaves behind.
    VolumeChannels::Reset();
    EXPECT_EQ(VolumeChannels::Of("menu_music"), Channel::Music);
    EXPECT_EQ(VolumeChannels::Of("game_music"), Channel::Music);
    EXPECT_EQ(VolumeChannels::Of("music"), Channel::Effects) << "only the loops' suffix counts";
    EXPECT_EQ(VolumeChannels::Of("horn"), Channel::Effects);
}
