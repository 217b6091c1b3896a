/*
 * Checks what playing, stopping, muting and hiding a source do to its own state, to the mixdown
 * and to the log. The mixdown is what AudioSystem gathers from the sources as frames run, so tests
 * step a frame before reading it. The log records each start by clip name and can be read at once,
 * from code or through the console. Clip time also advances with the fixture's frames, except that
 * the last test must wait in real time for the thread that makes the clips.
 */
#include <chrono>
#include <thread>

#include "engine/audio/AudioLog.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/console/ConsoleExpr.h"
#include "engine/core/Time.h"
#include "tests/support/EngineTest.h"

using namespace engine;

class AudioSourceTest : public EngineTest {
protected:
    AudioSource* Source(const std::string& clip, bool playOnAwake = false) {
        GameObject* go = Make("Speaker");
        // The object stays inactive until the source is set up. A component added to an active
        // object would wake with play on awake at its default, on, and before its clip was set.
        // Switching the object on is therefore what starts a source that plays on awake.
        go->SetActive(false);
        auto* s = go->AddComponent<AudioSource>();
        s->playOnAwake = playOnAwake;
        s->SetClip(clip);
        go->SetActive(true);
        return s;
    }
    static AudioSource* FindHidden(const std::string& name) {
        // The true argument brings in sources on inactive objects, which is the state the scene
        // test needs to find its source in.
        for (AudioSource* s : GameObject::FindObjectsOfType<AudioSource>(true))
            if (s->gameObject()->name == name) return s;
        return nullptr;
    }
    // For known clip names only: Get returns null for a name it does not know, and the result is
    // dereferenced here.
    static float Length(const std::string& clip) { return ClipLibrary::Get(clip)->length; }
};

TEST_F(AudioSourceTest, APlayedClipEndsByItselfAfterItsLengthEvenWhenPaused) {
    AudioSource* s = Source("coin");
    ASSERT_GT(Length("coin"), 0.0f);
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    Time::SetTimeScale(0.0f);  // a real mixer keeps going while the game is paused
    Seconds(Length("coin") * 0.5);
    EXPECT_TRUE(s->isPlaying());
    // The two halves add up to the clip's length, and the extra 0.05 s is three frames, so the end
    // has passed whatever the rounding.
    Seconds(Length("coin") * 0.5 + 0.05);
    EXPECT_FALSE(s->isPlaying());
    Time::SetTimeScale(1.0f);
}

TEST_F(AudioSourceTest, LoopingKeepsPlayingAndStopStops) {
    AudioSource* s = Source("coin");
    s->loop = true;
    s->Play();
    Seconds(Length("coin") * 3.0);
    EXPECT_TRUE(s->isPlaying());
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, SwitchingOnASourceThatPlaysOnAwakeStartsItsClip) {
    AudioSource* s = Source("horn", true);
    EXPECT_TRUE(s->isPlaying());
    s->gameObject()->SetActive(false);
    EXPECT_FALSE(s->isPlaying()) << "switching off stops it";
    s->gameObject()->SetActive(true);
    EXPECT_TRUE(s->isPlaying());
    // One start came from the helper switching the object on, the other from switching it back on
    // here.
    EXPECT_EQ(AudioLog::Count("horn"), 2);
}

TEST_F(AudioSourceTest, OneShotsAreLoggedHandedOverOnceAndEnd) {
    AudioSource* s = Source("");
    s->volume = 0.5f;
    s->PlayOneShot("coin", 0.8f);
    EXPECT_TRUE(s->isPlaying());
    Frames(1);
    const Mixdown& mix = AudioSystem::Get()->mixdown();
    ASSERT_EQ(mix.oneShots.size(), 1u);
    EXPECT_EQ(mix.oneShots[0].clip->name, "coin");
    // The source's volume and the one-shot's own scale multiply: 0.5 * 0.8 = 0.4.
    EXPECT_FLOAT_EQ(mix.oneShots[0].volume, 0.4f);
    // One-shots stay in the mixdown for a single frame. If they remained, whatever plays the
    // mixdown would start the same sound again every frame.
    Frames(1);
    EXPECT_TRUE(AudioSystem::Get()->mixdown().oneShots.empty()) << "handed over exactly once";
    Seconds(Length("coin") + 0.05);
    EXPECT_FALSE(s->isPlaying()) << "the one-shot has ended";
    ASSERT_EQ(AudioLog::entries().size(), 1u);
    EXPECT_TRUE(AudioLog::entries()[0].oneShot);
    EXPECT_EQ(AudioLog::entries()[0].source, "Speaker");
}

TEST_F(AudioSourceTest, MutedSourcesKeepTimeButAreNotHeard) {
    AudioSource* s = Source("engine");
    s->mute = true;
    s->loop = true;
    s->Play();
    s->PlayOneShot("coin");
    Frames(1);
    const Mixdown& mix = AudioSystem::Get()->mixdown();
    // The looping clip is the source's voice; the one-shot does not add a second. Muting keeps the
    // voice in the list with a flag, so its clip keeps its place.
    ASSERT_EQ(mix.voices.size(), 1u);
    EXPECT_TRUE(mix.voices[0].mute);
    EXPECT_TRUE(mix.voices[0].playing);
    EXPECT_TRUE(mix.oneShots.empty()) << "a muted source's one-shots are silent";
    EXPECT_EQ(AudioLog::Count("coin"), 1) << "but still logged";
    EXPECT_TRUE(AudioLog::entries().back().muted);
}

TEST_F(AudioSourceTest, MixdownHasOneStableVoicePerSourceWithItsSettings) {
    AudioSource* a = Source("engine");
    AudioSource* b = Source("horn");
    a->volume = 0.25f;
    a->pitch = 1.5f;
    a->loop = true;
    a->Play();
    Frames(1);
    const Mixdown& mix = AudioSystem::Get()->mixdown();
    // Only one of the two sources is playing, yet both have a voice.
    ASSERT_EQ(mix.voices.size(), 2u);
    const Voice* va = nullptr;
    // Looks the voice up by id, so the test does not depend on the order of the list.
    for (const auto& v : mix.voices)
        if (v.id == a->voiceId()) va = &v;
    ASSERT_NE(va, nullptr);
    EXPECT_NE(a->voiceId(), b->voiceId());
    EXPECT_TRUE(va->playing);
    EXPECT_TRUE(va->restart) << "the frame it started";
    EXPECT_FLOAT_EQ(va->volume, 0.25f);
    EXPECT_FLOAT_EQ(va->pitch, 1.5f);
    Frames(1);
    for (const auto& v : AudioSystem::Get()->mixdown().voices)
        if (v.id == a->voiceId()) {
            EXPECT_FALSE(v.restart) << "only for one frame";
        }
}

TEST_F(AudioSourceTest, ConsoleCountsPlaysOfAClip) {
    AudioSource* s = Source("");
    s->PlayOneShot("coin");
    s->PlayOneShot("coin");
    s->PlayOneShot("horn");
    // No frame runs between the calls and the queries: a one-shot is logged when it is asked for,
    // not when it reaches the mixdown.
    ConsoleExpr e;
    EXPECT_EQ(e.Evaluate("audio.count(\"coin\")"), 2);
    EXPECT_EQ(e.Evaluate("audio.last"), "horn");
}

TEST_F(AudioSourceTest, SceneSourceStartsWhenItsObjectIsShown) {
    Load(Value::parse(R"({"objects": [{"name": "Music", "active": false,
        "components": [{"type": "AudioSource", "clip": "menu_music", "loop": true}]}]})"));
    EXPECT_EQ(AudioLog::Count("menu_music"), 0) << "hidden: silent";
    AudioSource* s = FindHidden("Music");
    ASSERT_NE(s, nullptr);
    s->gameObject()->SetActive(true);
    EXPECT_TRUE(s->isPlaying()) << "play on awake is the default";
    EXPECT_EQ(AudioLog::Count("menu_music"), 1);
}

// In a window the clips are made on the loading thread: a source that wakes before its clip is
// made counts as playing and starts the clip from the frame it arrives, instead of holding its
// scene's load (and the first picture) back until it is made.
TEST_F(AudioSourceTest, ASourceWakingBeforeItsClipIsMadePlaysItFromWhenItArrives) {
    // Earlier tests may have left clips in the shared cache. Without clearing it the clip could be
    // there at once, and the wait would go untested.
    ClipLibrary::Clear();
    ClipLibrary::StartLoading();
    AudioSource* s = Source("game_music", true);  // the loading thread makes it last
    // A condition and not an assertion, because the loading thread may win the race and have the
    // clip ready already.
    if (!s->clip()) {
        EXPECT_TRUE(s->isPlaying()) << "waiting for its clip, it plays";
        EXPECT_FALSE(s->voice().clip) << "nothing to mix yet";
    }
    // Frames let the source notice that its clip has arrived; the sleep gives the loading thread
    // real time to make it. The limit of 5000 rounds, at least five seconds, turns a clip that
    // never comes into a failure instead of a hang.
    for (int i = 0; i < 5000 && !s->clip(); ++i) {
        Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_NE(s->clip(), nullptr);
    EXPECT_EQ(s->clip()->name, "game_music");
    EXPECT_TRUE(s->isPlaying());
    const Voice v = s->voice();
    EXPECT_TRUE(v.playing);
    // Compares pointers: the voice must share the library's cached clip, not hold another one with
    // the same sound.
    EXPECT_EQ(v.clip, ClipLibrary::Get("game_music"));
    // Waits for the loading thread to finish and empties the cache, so neither carries over into
    // the next test.
    ClipLibrary::Clear();
}
