/*
 * Presses on-screen pedals, arrows and a steering wheel through injected pointer events and checks
 * the throttle, brake and steer values that reach the driver. Each widget keeps its own state,
 * such as pressed or wheelAngle, and DriverControls combines them according to the selected
 * control scheme. Read shares one result for the whole frame, so tests run a frame after a change,
 * or call ReadNow to see it at once.
 */
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/vehicle/VehicleTestScene.h"
#include "vehicle/ArrowButton.h"
#include "vehicle/ControlSettings.h"
#include "vehicle/DriverControls.h"
#include "vehicle/PedalButton.h"
#include "vehicle/SteeringWheelControl.h"

using vehicle::ControlSettings;
using vehicle::DriverControls;

// The on-screen controls of a driving HUD, on a 1920x1080 canvas (one unit per pixel).
class DriverControlsTest : public VehicleTest {
protected:
    void SetUp() override {
        auto* canvas = Make("Canvas");
        canvas->AddComponent<engine::ui::Canvas>();
        gas = Widget<vehicle::PedalButton>("Gas", canvas, {1700, 150});
        brake = Widget<vehicle::PedalButton>("Brake", canvas, {1500, 150});
        brake->pedal = vehicle::PedalKind::Brake;
        wheel = Widget<vehicle::SteeringWheelControl>("Wheel", canvas, {300, 300}, 300.0f);
        left = Widget<vehicle::ArrowButton>("Left", canvas, {150, 150});
        left->direction = -1;
        right = Widget<vehicle::ArrowButton>("Right", canvas, {400, 150});
        Frames(1);
    }
    template <class T>
    T* Widget(const char* name, engine::GameObject* canvas, glm::vec2 centre, float size = 160.0f) {
        // Both anchors sit in the canvas's bottom-left corner, so the centre given here is in the
        // same pixels as the pointer positions the tests press.
        auto* go = Make(name, canvas->transform());
        auto* rt = go->AddComponent<engine::ui::RectTransform>();
        rt->anchorMin = rt->anchorMax = {0.0f, 0.0f};
        rt->anchoredPosition = centre;
        rt->sizeDelta = {size, size};
        go->AddComponent<engine::ui::Image>();
        return go->AddComponent<T>();
    }
    // The pointer stays down until Release, so moves injected in between act as a drag.
    void Press(glm::vec2 p) {
        engine::Input::InjectPointerDown(0, p);
        Frames(1);
    }
    void Release() {
        engine::Input::InjectPointerUp(0);
        Frames(1);
    }
    vehicle::PedalButton *gas = nullptr, *brake = nullptr;
    vehicle::SteeringWheelControl* wheel = nullptr;
    vehicle::ArrowButton *left = nullptr, *right = nullptr;
};

TEST_F(DriverControlsTest, PedalsAreHeldWhileTouched) {
    Press({1700, 150});
    EXPECT_TRUE(gas->pressed);
    EXPECT_FALSE(brake->pressed);
    EXPECT_EQ(DriverControls::Read().throttle, 1.0f);
    Release();
    EXPECT_FALSE(gas->pressed);
    EXPECT_EQ(DriverControls::Read().throttle, 0.0f);
    Press({1500, 150});
    EXPECT_EQ(DriverControls::Read().brake, 1.0f);
    Release();
}

TEST_F(DriverControlsTest, WheelTurnsByDragAndSpringsBack) {
    ControlSettings::UseSteeringWheel();
    // From the top of the wheel a quarter turn clockwise to its right side.
    Press({300, 420});
    for (int i = 1; i <= 9; ++i) {
        // Angles count anticlockwise from the right, so going from 80 down to 0 degrees moves
        // clockwise. Step 3 is at 60 degrees, the point (360, 404), and step 9 ends at (420, 300).
        float a = glm::radians(90.0f - 10.0f * i);
        engine::Input::InjectPointerMove(0, {300 + 120 * std::cos(a), 300 + 120 * std::sin(a)});
        Frames(1);
    }
    EXPECT_NEAR(wheel->wheelAngle, 90.0f, 0.5f);
    EXPECT_NEAR(DriverControls::Read().steer, 90.0f / wheel->maximumSteeringAngle, 0.01f);
    // A clockwise turn is negative about z, and -90 reads back as 270.
    EXPECT_NEAR(wheel->transform()->localEulerAngles().z, 270.0f, 0.5f) << "drawn turned clockwise";
    Release();
    Seconds(0.5);
    // Exactly 0, so the spring must finish at the centre and not merely come near it.
    EXPECT_EQ(wheel->wheelAngle, 0.0f);
    EXPECT_EQ(DriverControls::Read().steer, 0.0f);
}

TEST_F(DriverControlsTest, SchemeDecidesWhichOnScreenControlSteers) {
    // All three controls are active at once with different values, so the steer that comes out
    // shows which one was used.
    left->pressed = true;
    wheel->wheelAngle = 135.0f;
    wheel->pressed = true;  // held where it is
    engine::Input::InjectTilt({0.45f, 0.0f, -1.0f});
    Frames(1);
    struct Case {
        void (*select)();
        float steer;
    };
    const Case cases[] = {{&ControlSettings::UseButtons, -1.0f},
                          {&ControlSettings::UseSteeringWheel, 0.5f},
                          {&ControlSettings::UseTilt, 1.0f}};
    for (const Case& c : cases) {
        c.select();
        // Read would repeat one answer for all three schemes, because they are switched within a
        // single frame.
        EXPECT_NEAR(DriverControls::ReadNow().steer, c.steer, 1e-3f);
    }
    // The keyboard works whatever the scheme.
    engine::Input::InjectKey("a", true);
    Frames(1);
    // Tilt is still selected and still gives 1, so the key has to override it.
    EXPECT_EQ(DriverControls::Read().steer, -1.0f);
}

// Every reader of a frame (the car's Update, each fixed step, every car) shares one reading;
// what changes after it shows from the next frame.
TEST_F(DriverControlsTest, OneReadingServesTheWholeFrame) {
    ControlSettings::UseButtons();
    Frames(1);
    EXPECT_EQ(DriverControls::Read().steer, 0.0f);
    left->pressed = true;
    EXPECT_EQ(DriverControls::Read().steer, 0.0f) << "read again within the frame";
    EXPECT_EQ(DriverControls::ReadNow().steer, -1.0f);
    Frames(1);
    EXPECT_EQ(DriverControls::Read().steer, -1.0f) << "the next frame reads afresh";
    left->pressed = false;
    // No frame has passed since -1 was read, so only the restart can make the next Read look at
    // the released arrow.
    rt->Restart();
    EXPECT_EQ(DriverControls::Read().steer, 0.0f) << "a restart forgets the reading";
}

TEST_F(DriverControlsTest, ArrowsSteerInButtonScheme) {
    ControlSettings::UseButtons();
    Press({400, 150});
    EXPECT_TRUE(right->pressed);
    EXPECT_EQ(DriverControls::Read().steer, 1.0f);
    Release();
    EXPECT_EQ(DriverControls::Read().steer, 0.0f);
}
