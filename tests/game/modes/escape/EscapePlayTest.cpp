#include "engine/anim/Tween.h"
#include "engine/core/Time.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "game/modes/escape/CarEscapeLevelComplete.h"
#include "game/modes/escape/EscapeKeyboardSelect.h"
#include "game/modes/escape/EscapeLevelManager.h"
#include "game/modes/escape/EscapeLot.h"
#include "game/modes/escape/EscapePause.h"
#include "game/services/AdCallLog.h"
#include "game/services/AnalyticsEvents.h"
#include "sdk/analytics/AnalyticsSdk.h"
#include "tests/game/modes/escape/EscapeSceneFixture.h"

using namespace game;

constexpr float kEps = 0.05f;

TEST_F(EscapeSceneTest, ATapWithoutASwipeOnlyArms) {
    Open();
    PastIntro();
    glm::vec3 before = At("Car A");
    Tap("Car A");
    Seconds(1.0);
    EXPECT_TRUE(Car("Car A")->go);
    EXPECT_FALSE(Car("Car A")->driving());
    EXPECT_NEAR(glm::distance(At("Car A"), before), 0.0f, 1e-3f);
    EXPECT_FALSE(Car("Car B")->go);
    EXPECT_EQ(EscapeMoveHistory::instance->moves, 0);
}

struct SwipeCase {
    const char* why;
    int level;
    const char* car;
    glm::vec2 by;
    bool forward;
};

class EscapeSwipe : public EscapeSceneTest, public ::testing::WithParamInterface<SwipeCase> {};

// Screen right or up is forward and left or down backward, whatever the car's axis; across is
// read first, so a diagonal counts as sideways.
TEST_P(EscapeSwipe, DrivesTheWayTheRuleSays) {
    const SwipeCase& c = GetParam();
    Open(c.level);
    PastIntro();
    glm::vec3 before = At(c.car);
    glm::vec3 axis = Car(c.car)->dirVector;
    Swipe(c.car, c.by);
    Frames(4);
    EXPECT_EQ(Car(c.car)->goUp, c.forward) << c.why;
    EXPECT_EQ(Car(c.car)->goDown, !c.forward) << c.why;
    float moved = glm::dot(At(c.car) - before, axis);
    if (c.forward)
        EXPECT_GT(moved, 0.5f) << c.why;
    else
        EXPECT_LT(moved, -0.5f) << c.why;
}

INSTANTIATE_TEST_SUITE_P(
    Swipes, EscapeSwipe,
    ::testing::Values(
        SwipeCase{"right on a car along z: forward, up the lot", 0, "Car A", kRight, true},
        SwipeCase{"down on a car along z", 0, "Car A", kDown, false},
        SwipeCase{"left and up: across wins, backward", 0, "Car A", kLeft + kUp * 1.2f, false},
        SwipeCase{"right and down: across wins, forward", 0, "Car B", kRight + kDown * 1.2f, true},
        // Level 2: the player's car has a free cell ahead, car C a free run left.
        SwipeCase{"up on a car along x: forward, to the right", 1, "Player Car", kUp, true},
        SwipeCase{"down on a car along x: backward", 1, "Car C", kDown, false}));

// A car that backs out through an exit keeps facing the way it did while its path takes it.
TEST_F(EscapeSceneTest, ACarBackingOutKeepsItsNoseAndUndoBringsItBack) {
    Open(1);  // car A lies along x with an exit behind it
    PastIntro();
    engine::GameObject* body = Obj("Escape Lot/Cars/Car A/Body");
    const glm::vec3 facing = body->transform()->forward();
    const glm::vec3 start = At("Car A");
    Swipe("Car A", kLeft);
    UntilSettled();
    ASSERT_TRUE(Leaving("Car A"));
    EXPECT_LT(At("Car A").x, start.x - 10.0f);
    EXPECT_GT(glm::dot(body->transform()->forward(), facing), 0.99f);
    EscapeMoveHistory::instance->Undo();
    Frames(2);
    EXPECT_NEAR(glm::distance(At("Car A"), start), 0.0f, 1e-3f);
    EXPECT_GT(glm::dot(body->transform()->forward(), facing), 0.99f);
}

TEST_F(EscapeSceneTest, ASwipeShorterThanTheRangeDoesNothing) {
    Open();
    PastIntro();
    glm::vec3 before = At("Car A");
    Swipe("Car A", glm::vec2(Car("Car A")->swipeRange * 0.8f, Car("Car A")->swipeRange * -0.8f));
    Seconds(0.5);
    EXPECT_TRUE(Car("Car A")->go);
    EXPECT_FALSE(Car("Car A")->driving());
    EXPECT_NEAR(glm::distance(At("Car A"), before), 0.0f, 1e-3f);
}

// The player's car drives into car A: it ends one metre short of touching, which is exactly
// where it stood, and A has not moved. Car A driven down ends against the wall's metre gap,
// on its cells.
TEST_F(EscapeSceneTest, TheBounceEndsOneMetreBackAndTheOtherCarStays) {
    Open();
    PastIntro();
    glm::vec3 player = At("Player Car"), a = At("Car A");
    Swipe("Player Car", kRight);
    UntilSettled();
    EXPECT_NEAR(At("Player Car").x, player.x, kEps);
    EXPECT_NEAR(glm::distance(At("Car A"), a), 0.0f, 1e-3f);
    EXPECT_FALSE(Car("Player Car")->go);
    EXPECT_TRUE(Car("Player Car")->carRigidbody->isKinematic());

    Swipe("Car A", kDown);
    UntilSettled();
    const EscapeLot& lot = EscapeLevelManager::instance->lot();
    int ai = EscapeMoveHistory::instance->indexOf(Car("Car A"));
    EXPECT_NEAR(At("Car A").z, lot.CarCentre(ai, lot.height() - 2).z, kEps);
    EXPECT_FALSE(Car("Car A")->go);
    // After an impact the car must be tapped again: a swipe from elsewhere leaves it.
    SwipeFrom({10, 10}, kUp);
    Frames(10);
    EXPECT_FALSE(Car("Car A")->driving());
}

// Car A armed by a tap, then the player's car driven into it: A stays on its cells and is
// disarmed; the player's car backs off as from any car.
TEST_F(EscapeSceneTest, AnArmedCarThatIsHitStaysAndIsDisarmed) {
    Open();
    PastIntro();
    glm::vec3 player = At("Player Car"), a = At("Car A");
    Tap("Car A");
    ASSERT_TRUE(Car("Car A")->go);
    Car("Player Car")->Arm();  // armed by keys, so the swipe below is read by the player's car
    Car("Player Car")->Drive(true);
    UntilSettled();
    EXPECT_FALSE(Car("Car A")->go);
    EXPECT_NEAR(glm::distance(At("Car A"), a), 0.0f, 1e-3f);
    EXPECT_NEAR(At("Player Car").x, player.x, kEps);
}

TEST_F(EscapeSceneTest, TwoArmedCarsBothDriveOnOneSwipe) {
    Open();
    PastIntro();
    Tap("Car A");
    Swipe("Car B", kUp);
    Frames(3);
    EXPECT_TRUE(Car("Car A")->goUp);
    EXPECT_TRUE(Car("Car B")->goUp);
    UntilSettled();
    EXPECT_TRUE(Leaving("Car A"));
    EXPECT_TRUE(Leaving("Car B"));
    EXPECT_EQ(EscapeMoveHistory::instance->moves, 2);
}

// Without a touch the player's car pulses every ten seconds; a touch starts the count again.
TEST_F(EscapeSceneTest, TheIdlePunchComesEveryTenSecondsWithoutATouch) {
    Open();
    engine::GameObject* body = Obj("Escape Lot/Cars/Player Car/Body");
    auto pulsing = [&] {
        return glm::length(body->transform()->localScale() - glm::vec3(1.0f)) > 0.02f;
    };
    Seconds(3.0);  // the intro's own pop-up is over
    std::vector<double> onsets;
    bool was = false;
    double t = 3.0, touchedAt = 0.0;
    for (int i = 0; i < 60 * 34; ++i) {
        if (i == 60 * 22) {  // a tap at 25 s
            touchedAt = t;
            Tap("Car A");
            t += 2.0 / 60.0;
        }
        Frames(1);
        t += 1.0 / 60.0;
        bool now = pulsing();
        // A punch wobbles through its rest size: count a pulse once.
        if (now && !was && (onsets.empty() || t - onsets.back() > 1.5)) onsets.push_back(t);
        was = now;
    }
    ASSERT_EQ(onsets.size(), 3u);
    EXPECT_NEAR(onsets[0], 10.0, 0.1);
    EXPECT_NEAR(onsets[1], 20.0, 0.1);
    EXPECT_NEAR(onsets[2], touchedAt + 10.0, 0.15);
}

TEST_F(EscapeSceneTest, TheTutorialPointerShowsOnceAfterTheIntro) {
    Open();
    engine::GameObject* pointer = Obj("Canvas/TutorialPointer");
    const int props =
        static_cast<int>(Obj("Escape Lot")->GetComponent<CarEscapeLevelAnimator>()->props.size());
    const double introEnds = 0.5 + 0.05 * props + 1.0;
    Seconds(introEnds - 0.1);
    EXPECT_FALSE(CarEscapeLevelAnimator::throwRay);
    EXPECT_FALSE(pointer->activeSelf());
    Seconds(0.2);
    EXPECT_TRUE(CarEscapeLevelAnimator::throwRay);
    EXPECT_TRUE(pointer->activeSelf());
    EXPECT_EQ(engine::PlayerPrefs::GetInt("TutorialEP", 0), 1);
    Seconds(2.2);  // 2.3 s after the intro
    EXPECT_TRUE(pointer->activeSelf());
    Seconds(0.2);  // 2.5 s
    EXPECT_FALSE(pointer->activeSelf());

    Open();
    pointer = Obj("Canvas/TutorialPointer");
    for (int i = 0; i < 6 * 60; ++i) {
        Frames(1);
        ASSERT_FALSE(pointer->activeSelf()) << "frame " << i;
    }
}

TEST_F(EscapeSceneTest, AnIntroWithoutPropsEndsAfterOneAndAHalfSeconds) {
    engine::PlayerPrefs::SetInt("TutorialEP", 1);
    Load({{"objects",
           {{{"name", "Intro"}, {"components", {{{"type", "CarEscapeLevelAnimator"}}}}}}}});
    Seconds(1.45);
    EXPECT_FALSE(CarEscapeLevelAnimator::throwRay);
    Seconds(0.1);
    EXPECT_TRUE(CarEscapeLevelAnimator::throwRay);
}

TEST_F(EscapeSceneTest, TheHeadlightsComeOnOnceTheWayOutIsFree) {
    Open();
    PastIntro();
    engine::GameObject* light = Obj("Escape Lot/Cars/Player Car/Body/Headlight L");
    Frames(5);
    EXPECT_FALSE(light->activeSelf());
    Swipe("Car A", kUp);
    UntilSettled();
    EXPECT_FALSE(light->activeSelf());  // B still stands in the way
    Swipe("Car B", kUp);
    UntilSettled();
    EXPECT_TRUE(light->activeSelf());
}

// During the barrier's two seconds the player's car stands still although its path follower
// had been moving it; then it drives on and the level is won.
TEST_F(EscapeSceneTest, TheBarrierHoldsThePlayersCarThenTheLevelIsWon) {
    Open();
    PastIntro();
    DriveOut();
    auto* follower = CarObject("Player Car")->GetComponent<engine::PathFollower>();
    int frames = 0;
    while (!follower->pause && frames++ < 600) Frames(1);
    ASSERT_TRUE(follower->pause);
    glm::vec3 held = At("Player Car");
    Seconds(1.9);
    EXPECT_NEAR(glm::distance(At("Player Car"), held), 0.0f, 0.02f);
    EXPECT_FALSE(CarEscapeLevelComplete::carEscapeCompleted);
    Seconds(0.5);
    EXPECT_FALSE(follower->pause);
    EXPECT_GT(glm::distance(At("Player Car"), held), 1.0f);
    Seconds(6.0);
    EXPECT_TRUE(CarEscapeLevelComplete::carEscapeCompleted);
    EXPECT_TRUE(Obj("Canvas/Complete")->activeSelf());
    EXPECT_TRUE(Obj("Canvas/Complete/NextBtn")->activeSelf());
    EXPECT_FALSE(Obj("Escape Lot/Traffic")->activeSelf());
}

// Undo puts the last moved car back where it stood; once the player's car is out, it does
// nothing. Hint names the first car of a shortest way out from where the cars stand now.
TEST_F(EscapeSceneTest, UndoAndHintOnTheSmallLot) {
    Open();
    PastIntro();
    auto* h = EscapeMoveHistory::instance.get();
    const EscapeLot& lot = h->lot();
    const int a = h->indexOf(Car("Car A")), b = h->indexOf(Car("Car B"));

    h->Hint();
    EXPECT_TRUE(h->hintCar == a || h->hintCar == b) << h->hintCar;
    EXPECT_TRUE(Obj("Escape Lot/Hint Marker")->activeSelf());

    glm::vec3 start = At("Car A");
    Swipe("Car A", kUp);
    UntilSettled();
    ASSERT_TRUE(Leaving("Car A"));
    EXPECT_EQ(h->moves, 1);
    h->Hint();
    EXPECT_EQ(h->hintCar, b);
    EXPECT_TRUE(h->hintForward);

    h->Undo();
    EXPECT_EQ(h->moves, 0);
    EXPECT_FALSE(Leaving("Car A"));
    EXPECT_NEAR(glm::distance(At("Car A"), start), 0.0f, 1e-3f);
    EXPECT_EQ(h->LiveState(), lot.start());
    Frames(30);
    EXPECT_NEAR(glm::distance(At("Car A"), start), 0.0f, 1e-3f);  // stays put
    // Driven down and undone: back on its first cells.
    Swipe("Car A", kDown);
    UntilSettled();
    EXPECT_NE(h->LiveState(), lot.start());
    h->Undo();
    EXPECT_EQ(h->LiveState(), lot.start());

    DriveOut();
    UntilSettled();
    ASSERT_TRUE(Leaving("Player Car"));
    h->Undo();
    EXPECT_EQ(h->moves, 3);
    EXPECT_TRUE(Leaving("Player Car"));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("EPLevelsUnlocked", 0), 0);  // not yet won
}

TEST_F(EscapeSceneTest, TheKeyboardSelectsArmsAndDrivesCars) {
    Open();
    PastIntro();
    auto key = [&](const char* k) {
        engine::Input::InjectKey(k, true);
        Frames(1);
        engine::Input::InjectKey(k, false);
        Frames(1);
    };
    engine::GameObject* marker = Obj("Escape Lot/Select Marker");
    key("right");  // the first press picks the player's car
    EXPECT_TRUE(marker->activeSelf());
    EXPECT_NEAR(marker->transform()->position().x, At("Player Car").x, kEps);
    key("right");  // the nearest car to the right: A
    EXPECT_NEAR(marker->transform()->position().x, At("Car A").x, kEps);
    // Seen from above, chosen and armed differ by the marker's colour.
    auto* select = engine::GameObject::FindObjectOfType<EscapeKeyboardSelect>();
    ASSERT_NE(select, nullptr);
    auto markerColour = [&] {
        auto* r = marker->GetComponentInChildren<engine::MeshRenderer>();
        return r && r->color() ? *r->color() : engine::Color();
    };
    EXPECT_EQ(markerColour(), select->chosenColor);
    key("return");
    EXPECT_TRUE(Car("Car A")->go);
    EXPECT_EQ(markerColour(), select->armedColor);
    key("up");
    Frames(2);
    EXPECT_TRUE(Car("Car A")->goUp);
    UntilSettled();
    key("right");
    key("return");
    key("up");
    UntilSettled();
    EXPECT_TRUE(Leaving("Car B"));
    key("left");
    key("return");
    key("right");
    UntilSettled();
    EXPECT_TRUE(Leaving("Player Car"));
    Seconds(9.0);
    EXPECT_TRUE(CarEscapeLevelComplete::carEscapeCompleted);
    EXPECT_EQ(EscapeMoveHistory::instance->moves, 3);
}

// Esc and the pad's Start pause the lot: time stands still, a car on its way stops where it is,
// taps, swipes and keys reach no car, and no ad is asked for. RESUME (Return on it) goes on
// without arming a car with the same press; RETRY leaves as the HUD's own RETRY does.
TEST_F(EscapeSceneTest, EscPausesTheLotAndResumeGoesOnWhereItWas) {
    Open();
    PastIntro();
    auto press = [&](auto inject, const char* name) {
        inject(name, true);
        Frames(1);
        inject(name, false);
        Frames(1);
    };
    auto key = [](const char* k, bool down) { engine::Input::InjectKey(k, down); };
    auto pad = [](const char* b, bool down) { engine::Input::InjectPadButton(b, down); };
    auto* pause = Obj("LevelManager")->GetComponent<EscapePause>();
    engine::GameObject* panel = Obj("Canvas/Pause");
    auto* ads = AdCallLog::Get();
    const size_t adCalls = ads ? ads->calls().size() : 0;

    auto* picker = Obj("LevelManager")->GetComponent<EscapeKeyboardSelect>();
    press(key, "right");  // the keys pick the player's car
    const int picked = picker->selected;
    ASSERT_GE(picked, 0);
    Swipe("Car A", kUp);  // on its way out
    ASSERT_TRUE(Car("Car A")->goUp);
    Tap("Car B");  // armed: a swipe would drive it
    ASSERT_TRUE(Car("Car B")->go);
    press(key, "escape");
    EXPECT_TRUE(pause->paused);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
    Frames(2);
    EXPECT_EQ(engine::ui::EventSystem::current()->currentSelectedGameObject(),
              Obj("Canvas/Pause/ResumeBtn"))
        << "RESUME is chosen, for the keys and the pad";
    const glm::vec3 stoppedAt = At("Car A");
    Swipe("Car B", kUp);
    Tap("Player Car");
    press(key, "right");
    Frames(30);
    EXPECT_NEAR(glm::distance(At("Car A"), stoppedAt), 0.0f, kEps) << "time stands still";
    EXPECT_FALSE(Car("Car B")->driving()) << "a swipe over the pause panel drives no car";
    EXPECT_FALSE(Car("Player Car")->go) << "a tap over the pause panel arms no car";
    EXPECT_EQ(ads ? ads->calls().size() : 0, adCalls) << "the pause asks for no ad";
    EXPECT_EQ(picker->selected, picked) << "the arrows move the panel's choice, not the picker";
    press(key, "up");
    ASSERT_EQ(engine::ui::EventSystem::current()->currentSelectedGameObject(),
              Obj("Canvas/Pause/ResumeBtn"));

    // Return presses RESUME; the same Return must not also arm the car the keys picked.
    press(key, "return");
    EXPECT_FALSE(pause->paused);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    Frames(2);
    EXPECT_FALSE(picker->armed);
    UntilSettled();
    EXPECT_GT(glm::distance(At("Car A"), stoppedAt), 1.0f) << "the car drives on after resume";

    // Start pauses and resumes as Esc does; Esc twice leaves everything as it was.
    for (bool byPad : {true, false}) {
        SCOPED_TRACE(byPad ? "pad Start" : "Esc");
        byPad ? press(pad, "start") : press(key, "escape");
        EXPECT_TRUE(pause->paused);
        byPad ? press(pad, "start") : press(key, "escape");
        EXPECT_FALSE(pause->paused);
        EXPECT_FALSE(panel->activeSelf());
    }

    // RETRY from the pause: the HUD's reload, with its replay event; no pause while it loads.
    const int replays = sdk::AnalyticsSdk::Count(events::EPLevelReplay + std::string("1"));
    press(key, "escape");
    Frames(2);
    pause->Retry();
    EXPECT_FALSE(pause->paused);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(sdk::AnalyticsSdk::Count(events::EPLevelReplay + std::string("1")), replays + 1);
    press(key, "escape");
    EXPECT_FALSE(pause->paused) << "the scene is on its way out";
}

// Once the lot is won Esc offers no pause, and the result panel's NEXT is chosen for the keys
// and the pad, so Return (or A) goes on to the next lot; HOME shows beside it (the HUD's own
// HOME is under the panel's shade) and takes the player to the menu.
TEST_F(EscapeSceneTest, AWonLevelOffersNoPauseAndItsPanelGoesOnOrHome) {
    Open();
    PastIntro();
    DriveOut();
    UntilSettled();
    Seconds(9.0);
    ASSERT_TRUE(CarEscapeLevelComplete::carEscapeCompleted);
    engine::Input::InjectKey("escape", true);
    Frames(1);
    engine::Input::InjectKey("escape", false);
    Frames(1);
    EXPECT_FALSE(Obj("LevelManager")->GetComponent<EscapePause>()->paused);
    EXPECT_FALSE(Obj("Canvas/Pause")->activeSelf());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    Seconds(1.0);
    auto chosen = [] { return engine::ui::EventSystem::current()->currentSelectedGameObject(); };
    auto key = [&](const char* k) {
        engine::Input::InjectKey(k, true);
        Frames(1);
        engine::Input::InjectKey(k, false);
        Frames(1);
    };
    EXPECT_EQ(chosen(), Obj("Canvas/Complete/NextBtn"));
    EXPECT_TRUE(Obj("Canvas/Complete/HomeBtn")->activeSelf()) << "HOME shows with NEXT";
    key("right");
    EXPECT_EQ(chosen(), Obj("Canvas/Complete/HomeBtn"));
    key("left");
    EXPECT_EQ(chosen(), Obj("Canvas/Complete/NextBtn"));
    ASSERT_FALSE(EscapeLevelManager::instance->loading);
    key("return");
    EXPECT_TRUE(EscapeLevelManager::instance->loading) << "NEXT reloads the scene";
}

TEST_F(EscapeSceneTest, HomeOnTheWonPanelGoesToTheMenu) {
    Open();
    PastIntro();
    EXPECT_FALSE(Obj("Canvas/Complete/HomeBtn")->activeInHierarchy());
    DriveOut();
    UntilSettled();
    // HOME shows on the frame NEXT does, never before: the win sequence decides when.
    engine::GameObject* next = Obj("Canvas/Complete/NextBtn");
    engine::GameObject* home = Obj("Canvas/Complete/HomeBtn");
    bool captionAlone = false;
    for (int i = 0; i < 12 * 60 && !next->activeSelf(); ++i) {
        Frames(1);
        captionAlone |= Obj("Canvas/Complete")->activeSelf() && !next->activeSelf();
        ASSERT_EQ(home->activeSelf(), next->activeSelf()) << "frame " << i;
    }
    EXPECT_TRUE(captionAlone) << "the caption shows a while before the buttons";
    ASSERT_TRUE(home->activeSelf());
    home->GetComponent<engine::ui::Button>()->Press();
    Seconds(2.0);
    EXPECT_EQ(rt->activeScene()->name(), "Menu");
}
