/*
 * Drives the mode's components directly, without the real scene: a test makes the few objects a
 * rule needs, fills in public fields, calls methods such as ChangeScore, createSection or BuyItem,
 * and compares the fields, transforms and stored preferences that result. Table-driven tests run
 * several cases in one scene, so they clear away a case's objects and let a frame pass before the
 * next. Time scale and PlayerPrefs are global rather than held by a component, so a test that
 * depends on them sets them first.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/modes/zigzag/ZIRBlock.h"
#include "game/modes/zigzag/ZIRGameController.h"
#include "game/modes/zigzag/ZIRPlayer.h"
#include "game/modes/zigzag/ZIRShop.h"
#include "game/modes/zigzag/ZIRSwitchObjects.h"
#include "game/modes/zigzag/ZIRToggleSound.h"
#include "tests/support/EngineTest.h"

// The runner's rules on small hand-made scenes: speed steps, road building, the heading snap,
// blocks, the shop, the scene-variant cycler and the sound switch.

using engine::PlayerPrefs;
using engine::Time;
using game::ZIRGameController;

class ZigzagRulesTest : public EngineTest {
protected:
    // Makes a controller with default settings; callers set the fields their rule needs
    // afterwards. It carries the GameController tag, and the block test relies on points reaching
    // it without naming it as a target.
    ZIRGameController* Controller() {
        auto* go = Make("GameController");
        go->tag = "GameController";
        return go->AddComponent<ZIRGameController>();
    }
};

TEST_F(ZigzagRulesTest, PointsStepTheSpeedOncePerCallAndCarryTheRestOver) {
    // A step costs 500 points and adds 0.1 to the speed, and one call takes one step at most. With
    // {1200, 300} the first call leaves 1200 - 500 = 700 at speed 1.1; the second makes 1000,
    // steps to 1.2 and leaves 500, a full step that waits for another call. The call that reaches
    // scoreToWin adds its points to increaseCount but takes no step, so {500, 400} with a goal of
    // 900 ends at 1.1 with 400 left.
    struct Case {
        const char* what;
        std::vector<int> calls;
        int scoreToWin;
        float speed;
        int increaseCount;
        bool over;
    } cases[] = {
        {"1000 one item at a time", std::vector<int>(10, 100), 0, 1.2f, 0, false},
        {"one big jump steps once", {1200}, 0, 1.1f, 700, false},
        {"a step exactly at 500", {499, 1}, 0, 1.1f, 0, false},
        {"short of a step", {499}, 0, 1.0f, 499, false},
        {"the carried rest counts toward the next step", {1200, 300}, 0, 1.2f, 500, false},
        {"winning points win without a step", {500}, 500, 1.0f, 500, true},
        {"points before the win still step", {500, 400}, 900, 1.1f, 400, true},
    };
    for (const Case& c : cases) {
        // The scale is global and the case before has raised it, so it must be put back before a
        // new controller starts to count.
        Time::SetTimeScale(1.0f);
        auto* gc = Controller();
        gc->scoreToWin = c.scoreToWin;
        for (int v : c.calls) gc->ChangeScore(v);
        EXPECT_NEAR(Time::timeScale(), c.speed, 1e-5f) << c.what;
        EXPECT_NEAR(gc->gameSpeed, c.speed, 1e-5f) << c.what;
        EXPECT_EQ(gc->increaseCount, c.increaseCount) << c.what;
        EXPECT_EQ(gc->isGameOver, c.over) << c.what;
        engine::Destroy(gc->gameObject());
        Frames(1);
    }
}

TEST_F(ZigzagRulesTest, ARunOfNoStraightPiecesPutsTwoCornersSideBySide) {
    auto* straight = Make("Straight");
    auto* turn = Make("Turn");
    // The two templates are parked far below the road, out of the way of the pieces copied from
    // them.
    straight->transform()->SetPosition({0, -50, 0});
    turn->transform()->SetPosition({0, -50, 0});
    auto* first = Make("First");
    auto* gc = Controller();
    gc->roadStraight = straight;
    gc->roadTurn = turn;
    gc->nextRoadSection = first;
    gc->defaultRoadSize = 2;
    gc->roadSectionLength = {0.0f, 0.0f};
    gc->createSection(4);  // corner, empty run, corner, empty run

    std::vector<engine::GameObject*> corners;
    // The copies carry the template's name, so the template is left out by its address. The checks
    // by index below expect the corners in the order they were built.
    for (auto& o : rt->activeScene()->objects())
        if (o->name == "Turn" && o.get() != turn) corners.push_back(o.get());
    ASSERT_EQ(corners.size(), 2u);
    // From First at the origin one piece size of 2 along +z gives (0, 0, 2). That corner turns the
    // road toward +x, so the next lies at (2, 0, 2) and turns it back to heading 0.
    EXPECT_EQ(corners[0]->transform()->position(), glm::vec3(0, 0, 2));
    EXPECT_EQ(corners[1]->transform()->position(), glm::vec3(2, 0, 2))
        << "the second corner sits beside the first";
    EXPECT_NEAR(corners[1]->transform()->eulerAngles().y, 180.0f, 1e-3f);
    EXPECT_EQ(gc->roadDirection, 0.0f);
    EXPECT_TRUE(gc->nextRoadSection == corners[1]);

    // Runs of one piece: each straight follows the heading the last corner gave the road.
    gc->roadSectionLength = {1.0f, 1.0f};
    // The road goes on from the corner at (2, 0, 2): the new corner lands at (2, 0, 4) and turns
    // to +x, which puts the straight at (4, 0, 4).
    gc->createSection(2);  // corner (now toward +x), straight
    EXPECT_EQ(gc->nextRoadSection->transform()->position(), glm::vec3(4, 0, 4));
    EXPECT_NEAR(gc->nextRoadSection->transform()->eulerAngles().y, 90.0f, 1e-3f);
}

TEST_F(ZigzagRulesTest, TheHeadingBlendsTowardTheTargetAndSnapsOntoItWithinFiveDegrees) {
    auto* road = Make("Road");
    auto* box = road->AddComponent<engine::BoxCollider>();
    box->size = {100, 1, 100};
    road->transform()->SetPosition({0, -0.5f, 0});
    struct Case {
        // For 350 to 0 the short way is +10 degrees, so a sixth gives about 351.67; blending the
        // raw numbers would swing back by 350 / 6 to about 291.67.
        float start, target, expected;
    } cases[] = {
        {86.0f, 90.0f, 90.0f},                  // 4 degrees off: exactly on
        {94.9f, 90.0f, 90.0f},                  // from the other side
        {84.0f, 90.0f, 84.0f + 6.0f / 6.0f},    // 6 degrees off: a sixth of the way (factor 1/6)
        {350.0f, 0.0f, 350.0f + 10.0f / 6.0f},  // the short way across north
    };
    for (const Case& c : cases) {
        auto* car = Make("Car");
        auto* p = car->AddComponent<game::ZIRPlayer>();
        // Without speed the car stays over the wide road while its heading changes, so no fall can
        // disturb the result.
        p->speed = 0.0f;
        p->turnSpeed = 10.0f;  // 1/60 s x 10 = a sixth per frame
        p->turnDirection = c.target;
        car->transform()->SetEulerAngles({0, c.start, 0});
        Frames(1);
        EXPECT_NEAR(car->transform()->eulerAngles().y, c.expected, 1e-3f)
            << c.start << " -> " << c.target;
        engine::Destroy(car);
        Frames(1);
    }
}

TEST_F(ZigzagRulesTest, ABlockGoesAfterItsTouchesOrNeverWhenItHasNone) {
    auto* gc = Controller();
    struct Case {
        // A count of zero or below means the block is never removed, however often it is touched.
        int removeAfterTouches, touches;
        bool gone;
    } cases[] = {{1, 1, true}, {0, 3, false}, {2, 1, false}, {2, 2, true}, {-1, 2, false}};
    // One controller serves all the cases, so its score is a running total: 100, 400, 500, 700 and
    // 900 after the five cases. Touches score whether or not the block goes.
    int expectedScore = 0;
    for (const Case& c : cases) {
        auto* go = Make("Coin");
        auto* block = go->AddComponent<game::ZIRBlock>();
        block->removeAfterTouches = c.removeAfterTouches;
        block->touchFunctions.push_back({});  // ChangeScore 100 to the controller
        Frames(1);
        // A raw pointer could not tell whether the block is gone. The frame after the touches lets
        // the removal happen before the Ref is read.
        engine::Ref<engine::GameObject> ref(go);
        for (int i = 0; i < c.touches; ++i) block->Touched();
        expectedScore += 100 * c.touches;
        Frames(1);
        EXPECT_EQ(!ref, c.gone) << c.removeAfterTouches << " after " << c.touches;
        EXPECT_EQ(gc->score, expectedScore);
        if (ref) engine::Destroy(ref.get());
    }
}

TEST_F(ZigzagRulesTest, BuyingUnlocksAtExactlyTheBalanceAndAnOwnedCarIsChosenForFree) {
    auto* shopGo = Make("Shop");
    auto* shop = shopGo->AddComponent<game::ZIRShop>();
    // Three items at 500 each; the 1 in the second field marks the first as owned from the start.
    // The last field is the preference key under which a purchase is stored.
    for (int i = 0; i < 3; ++i) {
        auto* button = Make("Item" + std::to_string(i));
        button->AddComponent<engine::ui::Image>();
        Make("TextPrice", button->transform())->AddComponent<engine::ui::Text>();
        shop->shopItems.push_back(
            {button, i == 0 ? 1 : 0, 500, "Car" + std::to_string(i) + "Unlock"});
    }
    // The balance has to be stored before the first frame, when the shop takes it into moneyLeft
    // and fills in the price labels.
    PlayerPrefs::SetInt("Money", 500);
    Frames(1);
    EXPECT_EQ(shop->moneyLeft, 500);
    EXPECT_EQ(shop->shopItems[1]
                  .itemButton->transform()
                  ->Find("TextPrice")
                  ->GetComponent<engine::ui::Text>()
                  ->text,
              "500$");

    shop->BuyItem(1);  // exactly the balance
    EXPECT_EQ(shop->moneyLeft, 0);
    EXPECT_EQ(PlayerPrefs::GetInt("Money"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("Car1Unlock"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("CurrentPlayer"), 1);
    EXPECT_FALSE(
        shop->shopItems[1].itemButton->transform()->Find("TextPrice")->gameObject()->activeSelf());
    EXPECT_EQ(shop->shopItems[1].itemButton->GetComponent<engine::ui::Image>()->color,
              shop->selectedColor);
    EXPECT_EQ(shop->shopItems[0].itemButton->GetComponent<engine::ui::Image>()->color,
              shop->unselectedColor);

    // The balance is now 0 against a price of 500, so neither the unlock nor the chosen car may
    // change.
    shop->BuyItem(2);  // cannot pay: nothing changes
    EXPECT_EQ(PlayerPrefs::GetInt("Car2Unlock"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("CurrentPlayer"), 1);

    // The shop keeps its own copy of the balance, so the preference and moneyLeft are changed
    // together.
    PlayerPrefs::SetInt("Money", 100);
    shop->moneyLeft = 100;
    shop->BuyItem(0);  // owned: free
    EXPECT_EQ(shop->moneyLeft, 100);
    EXPECT_EQ(PlayerPrefs::GetInt("Money"), 100);
    EXPECT_EQ(PlayerPrefs::GetInt("CurrentPlayer"), 0);
}

TEST_F(ZigzagRulesTest,
       SceneVariantsCycleOnePerVisitAndAStoredIndexPastTheEndShowsNoneAndRestarts) {
    const engine::Value doc = engine::Value::parse(R"({"objects": [
        {"name": "Switch", "components": [{"type": "ZIRSwitchObjects",
            "switchObjects": ["Switch/V0", "Switch/V1", "Switch/V2"]}],
         "children": [{"name": "V0"}, {"name": "V1"}, {"name": "V2"}]}]})");
    // Loads the scene afresh and returns the index of the variant shown. If the number shown is
    // not exactly one it returns a negative value, -1 for none, -3 for two and -4 for three, so a
    // wrong count cannot pass for an index.
    auto visit = [&] {
        engine::Scene* scene = Load(doc);
        int shown = -1, count = 0;
        for (int i = 0; i < 3; ++i)
            if (scene->Find("Switch/V" + std::to_string(i))->activeSelf()) shown = i, ++count;
        return count == 1 ? shown : -count - 1;
    };
    // What carries over from one load to the next is the stored TimesOfDay index; the fourth visit
    // wraps round to the first variant.
    std::vector<int> seen;
    for (int i = 0; i < 4; ++i) seen.push_back(visit());
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 0}));
    // 7 lies past the three variants: this visit shows none and stores 0, which is where the next
    // one would start.
    PlayerPrefs::SetInt("TimesOfDay", 7);
    EXPECT_EQ(visit(), -1) << "nothing shown";
    EXPECT_EQ(PlayerPrefs::GetInt("TimesOfDay"), 0);
}

TEST_F(ZigzagRulesTest, TheSoundSwitchTurnsTheTaggedSoundOffAndOnAndShowsHalfTransparentWhileOff) {
    auto* sound = Make("Audio");
    sound->tag = "Sound";
    auto* effects = sound->AddComponent<engine::AudioSource>();
    // The second source sits on a child, so the switch has to reach below the tagged object as
    // well.
    auto* music = Make("Music", sound->transform())->AddComponent<engine::AudioSource>();
    auto* button = Make("SoundBtn");
    auto* image = button->AddComponent<engine::ui::Image>();
    auto* toggle = button->AddComponent<game::ZIRToggleSound>();
    // With no volume stored the switch starts as on, so the first toggle below turns the sound
    // off.
    EXPECT_EQ(toggle->currentState, 1.0f);
    struct Step {
        float state, alpha;
    } steps[] = {{0.0f, 0.5f}, {1.0f, 1.0f}};
    for (const Step& s : steps) {
        toggle->ToggleSound();
        EXPECT_EQ(effects->volume, s.state);
        EXPECT_EQ(music->volume, s.state);
        EXPECT_EQ(image->color.a, s.alpha);
        EXPECT_EQ(PlayerPrefs::GetFloat("SoundVolume"), s.state);
    }
}

TEST_F(ZigzagRulesTest, TheSpeedStepMessageShowsOneOfItsTextsAndClearsTheRoadAgain) {
    auto* gc = Controller();
    auto* msg = Make("Message");
    auto* base = Make("Base", msg->transform());
    auto* text = Make("Text", base->transform())->AddComponent<engine::ui::Text>();
    msg->SetActive(false);
    gc->messageObject = msg;
    gc->levelUpMessages = {"FASTER!", "WOW!"};
    // 500 points are exactly one step, so this call raises the speed to 1.1 and shows the message
    // through the normal scoring path.
    gc->ChangeScore(500);
    EXPECT_TRUE(msg->activeSelf());
    EXPECT_TRUE(text->text == "FASTER!" || text->text == "WOW!") << text->text;
    Seconds(1.0);
    gc->LevelUp();  // a second step shows it afresh
    // Two seconds after the first message its own time would be over; if its timer still ran, it
    // would hide the second message here. The checks put a message's life between 1.0 and 1.6 s
    // from the latest step.
    Seconds(1.0);
    EXPECT_TRUE(msg->activeSelf()) << "the newer message has its own time";
    Seconds(0.6);
    EXPECT_FALSE(msg->activeSelf());
    EXPECT_NEAR(Time::timeScale(), 1.2f, 1e-5f);
}
