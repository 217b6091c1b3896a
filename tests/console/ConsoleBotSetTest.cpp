/*
 * Drives the console's `bot` and `set` commands against a tiny race component and checks both the
 * printed text and the fields they change. A bot registered at start-up presses a key, the host
 * steps the runtime one frame at a time, the race turns held time into a win or a failure, and the
 * bot reports that outcome back. The `set` tests write to the same component through its reflected
 * field names.
 */
#include <sstream>

#include "engine/console/Console.h"
#include "engine/console/ConsoleHost.h"
#include "engine/core/Behaviour.h"
#include "engine/core/LevelBot.h"
#include "engine/core/Reflect.h"
#include "tests/support/ConsoleLine.h"
#include "tests/support/EngineTest.h"

namespace engine {

// A level in miniature: holding "Up" for `needed` seconds of frames wins it, "Down" fails it.
class BotRace : public Behaviour {
public:
    static inline int laps = 3;
    float held = 0, needed = 1.0f;
    int lane = 0;
    Ref<GameObject> flag;
    bool won = false, failed = false;
    void Update() override {
        // Adds a fixed 1/60 s per update, so needed = 1.0 takes about 60 frames with the key down.
        // Letting go does not reset the total.
        if (Input::GetKey("Up")) held += 1.0f / 60.0f;
        if (Input::GetKey("Down")) failed = true;
        if (held >= needed) won = true;
    }
};

// The scene JSON and the console reach these fields by the names given here, so renaming one
// breaks the scripts in the tests below.
ENGINE_REFLECT(BotRace, Behaviour) {
    r.field("held", &BotRace::held).field("needed", &BotRace::needed).field("lane", &BotRace::lane);
    r.field("flag", &BotRace::flag).field("won", &BotRace::won).field("failed", &BotRace::failed);
    r.staticField("laps", &BotRace::laps);
}

namespace {

// Presses the key it was made with and reads the race's outcome as a player sees it.
class KeyBot : public LevelBot {
public:
    KeyBot(BotRace* race, std::string key) : race_(race), key_(std::move(key)) {}
    void Tick(float) override { Input::InjectKey(key_, true); }
    Outcome outcome() const override {
        // Failure is tested first, so a race with both flags set counts as failed.
        if (race_->failed) return Outcome::Failed;
        return race_->won ? Outcome::Won : Outcome::Playing;
    }
    void Stop() override { Input::InjectKey(key_, false); }

private:
    // Not owned: the race must outlive the bot.
    BotRace* race_;
    std::string key_;
};

// Read when a bot is created, so a test sets it before running `bot play`.
std::string g_botKey = "Up";
// Initialising this constant runs the registration before any test body starts.
const bool kRegistered = [] {
    LevelBots::Register("test race", []() -> std::unique_ptr<LevelBot> {
        auto races = GameObject::FindObjectsOfType(TypeOf<BotRace>());
        // With no race in the scene there is nothing to play, and null says so.
        if (races.empty()) return nullptr;
        return std::make_unique<KeyBot>(static_cast<BotRace*>(races.front()), g_botKey);
    });
    return true;
}();

class Host : public ConsoleHost {
public:
    explicit Host(Runtime& r) : rt(r) {}
    void StepFrame() override { rt.Step(Runtime::kHeadlessFrame); }
    void LoadScene(const std::string&) override {}
    void Restart() override {}
    bool Screenshot(const std::string&) override { return false; }
    Runtime& rt;
};

class ConsoleBotSetTest : public EngineTest {
protected:
    void SetUp() override {
        Load(Value::parse(R"({"objects": [
            {"name": "Race", "components": [{"type": "BotRace", "needed": 1.0}]},
            {"name": "Finish"}]})"));
        // front() needs at least one race, which the scene just loaded provides.
        race = static_cast<BotRace*>(GameObject::FindObjectsOfType(TypeOf<BotRace>()).front());
    }
    // Runs one line; "" when it held, else the script error.
    std::string Run(const std::string& line) { return RunConsoleLine(console, line); }
    // Members are built in the order declared: host needs the runtime from the base class, and
    // console needs both host and out.
    Host host{*rt};
    std::ostringstream out;
    Console console{host, out};
    BotRace* race = nullptr;
};

TEST_F(ConsoleBotSetTest, BotPlayRunsUntilTheOutcomeAndSaysHowLongItTook) {
    g_botKey = "Up";
    EXPECT_EQ(Run("bot play 5"), "");
    // One second of held key wins; the bot stops on the frame that shows it, not at the limit.
    EXPECT_NE(out.str().find("bot: won after 1.0 s"), std::string::npos) << out.str();
    EXPECT_EQ(ConsoleExpr().Evaluate("bot.result"), "won");
    // The bot let go of its key when it stopped.
    EXPECT_FALSE(Input::GetKey("Up"));
}

TEST_F(ConsoleBotSetTest, BotPlayReportsAFailureAndATimeout) {
    g_botKey = "Down";
    EXPECT_EQ(Run("bot play 5"), "");
    EXPECT_NE(out.str().find("bot: failed after"), std::string::npos) << out.str();
    g_botKey = "Up";
    // The flag stays set after the first run, and the next bot would report failure at once if it
    // were not cleared. Half a second of held key is far short of the 100 now needed, so only the
    // time limit can end the run.
    race->failed = false;
    race->needed = 100;
    EXPECT_EQ(Run("bot play 0.5"), "");
    EXPECT_NE(out.str().find("bot: timeout after 0.5 s"), std::string::npos) << out.str();
    EXPECT_EQ(ConsoleExpr().Evaluate("bot.result"), "timeout");
}

TEST_F(ConsoleBotSetTest, BotPlayWithoutAPlayableSceneIsAScriptError) {
    race->gameObject()->SetActive(false);
    Destroy(race->gameObject());
    // After this frame the bot's search for a race has to come back empty. The race pointer must
    // not be used from here on.
    Frames(1);
    EXPECT_NE(Run("bot play 1").find("no bot can play"), std::string::npos);
    EXPECT_NE(Run("bot play -1").find("positive"), std::string::npos);
    EXPECT_NE(Run("bot run 1").find("usage"), std::string::npos);
}

// The forms are TYPE.FIELD, "Object".TYPE.FIELD, "Object".FIELD and TYPE::FIELD for a static. As
// values, @"Object" stores a reference and none clears it.
TEST_F(ConsoleBotSetTest, SetWritesFieldsByEveryTargetForm) {
    EXPECT_EQ(Run("set BotRace.needed 2.5"), "");
    EXPECT_FLOAT_EQ(race->needed, 2.5f);
    EXPECT_EQ(Run("set \"Race\".BotRace.lane 3"), "");
    EXPECT_EQ(race->lane, 3);
    EXPECT_EQ(Run("set \"Race\".won true"), "");
    EXPECT_TRUE(race->won);
    EXPECT_EQ(Run("set BotRace::laps 9"), "");
    EXPECT_EQ(BotRace::laps, 9);
    EXPECT_EQ(Run("set BotRace.flag @\"Finish\""), "");
    EXPECT_EQ(race->flag.get(), GameObject::Find("Finish"));
    EXPECT_EQ(Run("set BotRace.flag none"), "");
    EXPECT_EQ(race->flag.get(), nullptr);
}

// Each row breaks one part of the command: the type, the field, the object, the value or the shape
// of the target.
TEST_F(ConsoleBotSetTest, SetRefusesWhatItCannotWrite) {
    struct Case {
        const char* line;
        const char* says;
    } cases[] = {
        {"set Nothing.field 1", "unknown type Nothing"},
        {"set BotRace.speed 1", "has no field speed"},
        {"set BotRace::speed 1", "no class-wide field speed"},
        {"set \"Nowhere\".lane 1", "no object at"},
        {"set \"Finish\".lane 1", "has no field lane"},
        {"set BotRace.lane \"fast\"", "cannot set BotRace.lane"},
        {"set BotRace.flag @\"Nowhere\"", "cannot set BotRace.flag"},
        {"set BotRace.held.x 1", "one field"},
        {"set lane 1", "expected TYPE.FIELD"},
    };
    for (const auto& c : cases) {
        std::string err = Run(c.line);
        EXPECT_NE(err.find(c.says), std::string::npos) << c.line << " said: " << err;
    }
    // A refused write leaves the field as it was, even when the target was valid and only the
    // value was wrong.
    EXPECT_EQ(race->lane, 0);
}

}  // namespace
}  // namespace engine
