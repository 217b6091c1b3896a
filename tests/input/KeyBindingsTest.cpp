/*
 * Checks remapping of the driving controls: how keys and pad buttons are bound, traded, refused,
 * saved and loaded, and what the game then reads from them. KeyBindings and Input are reached
 * through static calls, so their state outlives a test and the fixture resets both around each
 * one. The first tests and the loading test read the bindings back directly, while the others
 * inject presses and ask Input or DriverControls. There the order matters: inject, then
 * BeginFrame, then query, because presses and releases are judged frame by frame.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/input/Input.h"
#include "engine/input/KeyBindings.h"
#include "vehicle/DriverControls.h"

using namespace engine;
using Outcome = KeyBindings::Outcome;

namespace {

// The driving table the game defines (vehicle/KeyMap.cpp) is what the player remaps; each test
// starts and ends on its defaults.
class KeyBindingsTest : public ::testing::Test {
protected:
    KeyBindingsTest() {
        KeyBindings::ResetToDefaults();
        Input::Reset();
    }
    // Also runs after a failed check, so a moved binding or a key left down does not reach the
    // next test in the same process.
    ~KeyBindingsTest() override {
        KeyBindings::ResetToDefaults();
        Input::Reset();
    }
    // Joins both key slots with a comma, and an empty slot leaves nothing on its side: "r," is R
    // in slot 0 alone, ",t" is T in slot 1 alone, and "," is an action without keys.
    static std::string Keys(const std::string& id) {
        return KeyBindings::Key(id, 0) + "," + KeyBindings::Key(id, 1);
    }
};

TEST_F(KeyBindingsTest, BindingAKeyFreeTakenKeptOrOwnFollowsTheRules) {
    ASSERT_NE(KeyBindings::Find("gear"), nullptr);
    struct Row {
        const char* action;
        // Slots are 0 and 1; the row with slot 2 expects a refusal.
        int slot;
        const char* key;
        Outcome outcome;
        const char* gear;   // the gear's keys afterwards
        const char* brake;  // the brake's keys afterwards
        const char* handbrake;
    };
    // The defaults are "r," for the gear, "down,s" for the brake and "space," for the handbrake.
    // Putting S in gear slot 0 sends R to the slot S came from, so the brake reads "down,r".
    // Handbrake slot 1 is empty, so when it takes R there is nothing to hand back and the gear
    // ends as ",".
    const Row rows[] = {
        {"gear", 0, "t", Outcome::Bound, "t,", "down,s", "space,"},
        {"gear", 1, "G", Outcome::Bound, "r,g", "down,s", "space,"},        // any case
        {"gear", 0, "s", Outcome::Swapped, "s,", "down,r", "space,"},       // the brake takes R
        {"handbrake", 1, "r", Outcome::Swapped, ",", "down,s", "space,r"},  // gear left empty
        {"throttle", 0, "w", Outcome::Swapped, "r,", "down,s", "space,"},   // within one action
        {"gear", 0, "r", Outcome::Unchanged, "r,", "down,s", "space,"},
        {"gear", 0, "escape", Outcome::Refused, "r,", "down,s", "space,"},
        {"gear", 0, "Return", Outcome::Refused, "r,", "down,s", "space,"},
        {"gear", 0, "f11", Outcome::Refused, "r,", "down,s", "space,"},
        {"gear", 0, "not a key", Outcome::Refused, "r,", "down,s", "space,"},
        {"gear", 2, "t", Outcome::Refused, "r,", "down,s", "space,"},
        {"no such action", 0, "t", Outcome::Refused, "r,", "down,s", "space,"},
    };
    for (const Row& r : rows) {
        // Resetting per row keeps the expected keys independent of the rows before, so rows can be
        // added or reordered.
        KeyBindings::ResetToDefaults();
        const auto result = KeyBindings::BindKey(r.action, r.slot, r.key);
        const std::string what = std::string(r.action) + " " + std::to_string(r.slot) + " " + r.key;
        EXPECT_EQ(result.outcome, r.outcome) << what;
        EXPECT_EQ(Keys("gear"), r.gear) << what;
        EXPECT_EQ(Keys("brake"), r.brake) << what;
        EXPECT_EQ(Keys("handbrake"), r.handbrake) << what;
        if (r.outcome == Outcome::Refused) {
            EXPECT_FALSE(result.message.empty()) << what;
        }
    }
    // The last row reset the table and was then refused, so this sees the throttle's defaults, not
    // the swap from the earlier throttle row.
    EXPECT_EQ(Keys("throttle"), "up,w");
    // The first call moves S to the gear; the second finds it already there, and an unchanged
    // binding has no message.
    KeyBindings::BindKey("gear", 0, "s");
    EXPECT_EQ(KeyBindings::BindKey("gear", 0, "s").message, "");
    // S sits on the gear at this point. Only from the defaults does brake slot 1 hold S and the
    // gear R, which is the trade the message below describes.
    KeyBindings::ResetToDefaults();
    EXPECT_EQ(KeyBindings::BindKey("brake", 1, "r").message,
              "R taken from Gear forward / reverse, which gets S.");
}

TEST_F(KeyBindingsTest, PadButtonsSwapAndTheMenuButtonsAreRefused) {
    EXPECT_EQ(KeyBindings::BindPad("gear", "x").outcome, Outcome::Swapped);
    EXPECT_EQ(KeyBindings::Pad("gear"), "x");
    EXPECT_EQ(KeyBindings::Pad("handbrake"), "y") << "the handbrake takes the gear's old button";
    // LB comes from the left indicator. Taking it counts as Swapped, not Bound, even though
    // nothing goes back in return.
    EXPECT_EQ(KeyBindings::BindPad("hazards", "lb").outcome, Outcome::Swapped);
    EXPECT_EQ(KeyBindings::Pad("indicator left"), "") << "the hazards had no button to give";
    // The empty name is refused as well, so this call cannot be used to clear the gear's button.
    for (const char* refused : {"a", "b", "dpad up", ""})
        EXPECT_EQ(KeyBindings::BindPad("gear", refused).outcome, Outcome::Refused) << refused;
    EXPECT_FALSE(KeyBindings::AtDefaults());
    KeyBindings::ResetToDefaults();
    EXPECT_TRUE(KeyBindings::AtDefaults());
    EXPECT_EQ(KeyBindings::Pad("gear"), "y");
    EXPECT_EQ(KeyBindings::Pad("handbrake"), "x");
}

// What the game reads follows the bindings; what a bot injects does not depend on them.
TEST_F(KeyBindingsTest, ActionsReadTheBoundKeysAndInjectedActionsAlwaysCount) {
    KeyBindings::BindKey("gear", 0, "t");
    Input::InjectKey("r", true);
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetActionDown("gear")) << "the old key no longer shifts";
    Input::InjectKey("t", true);
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetActionDown("gear"));
    EXPECT_TRUE(Input::GetAction("gear"));
    Input::InjectKey("t", false);
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetActionUp("gear"));
    Input::InjectAction("gear", true);
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetActionDown("gear")) << "a bot's press means the gear whatever the keys";
    KeyBindings::BindPad("gear", "lb");
    Input::InjectPadButton("lb", true);
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetPadButtonDown("lb"));
    // The list names the physical button, not the action it is bound to.
    EXPECT_EQ(Input::padButtonsDown(), std::vector<std::string>{"lb"});
    EXPECT_FALSE(Input::GetActionDown("indicator left")) << "LB moved to the gear";
    // The injected gear action and LB are both still down, so only the modal hold can make the
    // action read false. The fixture's address stands for the holder, and the release passes the
    // same one.
    Input::HoldModal(this);
    EXPECT_FALSE(Input::GetAction("gear")) << "a modal screen holds the actions too";
    Input::ReleaseModal(this);
}

TEST_F(KeyBindingsTest, SavedBindingsLoadWhatFitsAndKeepDefaultsForTheRest) {
    KeyBindings::BindKey("gear", 0, "t");
    // X is the handbrake's by default, so the horn's LS goes there in trade; the load below has to
    // restore both sides.
    KeyBindings::BindPad("horn", "x");
    const Value saved = KeyBindings::ToJson();
    // Without this reset the checks would pass even if FromJson did nothing.
    KeyBindings::ResetToDefaults();
    KeyBindings::FromJson(saved);
    EXPECT_EQ(Keys("gear"), "t,");
    EXPECT_EQ(KeyBindings::Pad("horn"), "x");
    EXPECT_EQ(KeyBindings::Pad("handbrake"), "ls");

    struct Row {
        const char* json;
        const char* gear;
        const char* brake;
        bool complains;
    };
    // Each load starts from the defaults, not from the row before: the null row follows a load
    // that put T on the gear, yet expects R. A bad entry costs only its own slot, so 7 leaves slot
    // 0 empty and T stays in slot 1. A list with nothing usable falls back to R, but a key the
    // brake also lists goes to the brake and leaves the gear empty, whichever is written first.
    const Row rows[] = {
        {"null", "r,", "down,s", false},
        {R"({"gear": {"keys": ["g"]}})", "g,", "down,s", false},  // partial: the rest default
        {R"({"gear": {"keys": ["g", "h2"]}})", "g,", "down,s", true},
        {R"({"gear": {"keys": ["escape"]}})", "r,", "down,s", true},
        {R"({"gear": {"keys": ["s"]}, "brake": {"keys": ["down", "s"]}})", ",", "down,s", true},
        {R"({"brake": {"keys": ["down", "s"]}, "gear": {"keys": ["down"]}})", ",", "down,s", true},
        {R"({"gear": "r", "flying": {"keys": ["f"]}})", "r,", "down,s", true},
        {R"({"gear": {"keys": [7, "t"], "pad": "a"}})", ",t", "down,s", true},
        {"[1, 2]", "r,", "down,s", true},
    };
    for (const Row& r : rows) {
        std::string problems;
        KeyBindings::FromJson(Value::parse(r.json), &problems);
        EXPECT_EQ(Keys("gear"), r.gear) << r.json;
        EXPECT_EQ(Keys("brake"), r.brake) << r.json;
        EXPECT_EQ(!problems.empty(), r.complains) << r.json << ": " << problems;
        EXPECT_EQ(KeyBindings::Pad("gear"), "y") << r.json;
    }
}

}  // namespace

namespace {

// A key moved to another control stops driving, even though the arrow keys and WASD also feed
// the menus' axes; the pad's own axes keep driving.
TEST_F(KeyBindingsTest, AKeyMovedAwayStopsDrivingAndThePadStillDrives) {
    // Only slot 1 changes, so the throttle keeps the up arrow and loses W.
    KeyBindings::BindKey("throttle", 1, "t");
    KeyBindings::BindKey("steer right", 1, "k");
    Input::InjectKey("w", true);
    Input::InjectKey("d", true);
    Input::BeginFrame();
    vehicle::DriverControls c = vehicle::DriverControls::KeysAndPad();
    EXPECT_EQ(c.throttle, 0.0f);
    EXPECT_EQ(c.steer, 0.0f);
    Input::InjectKey("t", true);
    Input::InjectKey("k", true);
    Input::BeginFrame();
    c = vehicle::DriverControls::KeysAndPad();
    EXPECT_EQ(c.throttle, 1.0f);
    EXPECT_EQ(c.steer, 1.0f);
    // T and K are still held; without the reset they would keep asking for full throttle and
    // steering and hide the axis values.
    Input::Reset();
    Input::InjectAxis("Vertical", 0.5f);
    Input::InjectAxis("Horizontal", -0.25f);
    Input::BeginFrame();
    c = vehicle::DriverControls::KeysAndPad();
    EXPECT_FLOAT_EQ(c.throttle, 0.5f);
    EXPECT_FLOAT_EQ(c.steer, -0.25f);
}

}  // namespace
