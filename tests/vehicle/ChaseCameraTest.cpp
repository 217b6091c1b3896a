/*
 * Checks where the chase camera stands and looks in its different modes, and how gear, drags,
 * keys, walls and the car's own settings change that. A rig is made for a spawned car, and the
 * first frame copies that car's camera settings into it. Tests that tune the camera's distance or
 * height therefore run a frame first and write afterwards. Positions are judged relative to the
 * car, so most checks hold wherever it stands.
 */
#include <vector>

#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"
#include "tests/vehicle/VehicleTestScene.h"
#include "vehicle/CameraDragArea.h"
#include "vehicle/CameraWallClip.h"
#include "vehicle/ChaseCamera.h"
#include "vehicle/VehicleCameraSettings.h"

using vehicle::CameraMode;
using vehicle::ChaseCamera;

class ChaseCameraTest : public VehicleTest {
protected:
    // The camera lives on an object of its own and is tied to the car only through SetTarget.
    ChaseCamera* MakeRig(vehicle::CarController* car) {
        auto* rig = Make("PlayerCameraRig");
        auto* cam = rig->AddComponent<ChaseCamera>();
        cam->SetTarget(car->gameObject());
        return cam;
    }
    // The camera finds this control by its tag, and only when FindGearControl is called, so making
    // it is not enough to turn the view.
    engine::ui::Scrollbar* MakeGear() {
        auto* g = Make("Gear");
        g->tag = "gear";
        return g->AddComponent<engine::ui::Scrollbar>();
    }
    // Compares headings only: 1 means the camera looks where the car points and -1 straight back.
    // Dropping y keeps the camera's downward tilt out of the result. 0.95 allows about 18 degrees
    // of error. Neither direction may be vertical, as nothing would be left to normalize.
    static float Facing(ChaseCamera* cam, vehicle::CarController* car) {
        glm::vec3 a = cam->transform()->forward(), b = car->transform()->forward();
        a.y = b.y = 0.0f;
        return glm::dot(glm::normalize(a), glm::normalize(b));
    }
};

TEST_F(ChaseCameraTest, LooksBackWhileTheGearReadsReverse) {
    MakeGround();
    auto* car = SpawnCar("Sedan", {0, 0, 0}, 30.0f);
    auto* cam = MakeRig(car);
    auto* gear = MakeGear();
    gear->value = 1.0f;
    Seconds(1.0);
    EXPECT_GT(Facing(cam, car), 0.95f) << "the gear control is not looked up yet";
    cam->FindGearControl();
    Seconds(2.0);
    EXPECT_TRUE(cam->lookingBack());
    EXPECT_LT(Facing(cam, car), -0.95f);
    glm::vec3 toCam = cam->transform()->position() - Pos(car);
    EXPECT_GT(glm::dot(toCam, car->transform()->forward()), 4.0f) << "now in front of the nose";
    gear->value = 0.4f;  // 0.5 and below is forward
    Seconds(2.0);
    EXPECT_GT(Facing(cam, car), 0.95f);
}

// The third-person view stands `heightFrom` + `tpsHeight` over the car and looks at the point
// `aimAhead` in front of it at `aimHeight`: the parking scene counts its height from the body's
// middle and aims low and far, so the camera looks down past the roof at the bay ahead.
TEST_F(ChaseCameraTest, TheViewStandsOverTheCarAndLooksAtItsAimPoint) {
    struct Row {
        float heightFrom, aimAhead, aimHeight;
    } rows[] = {{0.0f, 2.0f, 1.0f}, {1.0f, 4.0f, 0.5f}, {0.5f, 0.0f, 0.0f}};
    MakeGround();
    std::vector<std::pair<vehicle::CarController*, ChaseCamera*>> rigs;
    for (size_t i = 0; i < std::size(rows); ++i) {
        // The rows run side by side in one scene, far enough apart that the cars do not meet. The
        // 30 degree turn shows that the aim follows the car's heading rather than the world's z
        // axis.
        auto* car = SpawnCar("Sedan", {40.0f * i, 0, 0}, 30.0f);  // 40 m apart, turned
        auto* cam = MakeRig(car);
        rigs.push_back({car, cam});
    }
    Frames(1);  // the car's own camera settings arrive on the first late update
    for (size_t i = 0; i < std::size(rows); ++i) {
        auto* cam = rigs[i].second;
        // Written after the first frame, since the settings copied from the car in that frame
        // would overwrite an earlier value.
        cam->tpsDistance = 6.5f;
        cam->tpsHeight = 2.0f;
        cam->heightFrom = rows[i].heightFrom;
        cam->aimAhead = rows[i].aimAhead;
        cam->aimHeight = rows[i].aimHeight;
    }
    Settle();
    for (size_t i = 0; i < std::size(rows); ++i) {
        const Row& r = rows[i];
        auto [car, cam] = rigs[i];
        SCOPED_TRACE("heightFrom " + std::to_string(r.heightFrom));
        const glm::vec3 eye = cam->transform()->position(), at = Pos(car);
        // The second row expects 1.0 + 2.0 = 3 m over the car.
        EXPECT_NEAR(eye.y - at.y, r.heightFrom + 2.0f, 0.05f);
        glm::vec3 fwd = car->transform()->forward();
        fwd.y = 0.0f;
        fwd = glm::normalize(fwd);
        const glm::vec3 aim = at + glm::vec3(0.0f, r.aimHeight, 0.0f) + fwd * r.aimAhead;
        // Both vectors have unit length, so the dot product is the cosine of the angle between
        // them. 0.9995 allows about 1.8 degrees off the aim point.
        EXPECT_GT(glm::dot(cam->transform()->forward(), glm::normalize(aim - eye)), 0.9995f);
    }
}

TEST_F(ChaseCameraTest, DragAreaAddsAFifthOfTheDragToTheYawOffset) {
    MakeGround();
    auto* car = SpawnCar("Hatchback");
    auto* cam = MakeRig(car);
    auto* canvas = Make("Canvas");
    canvas->AddComponent<engine::ui::Canvas>();
    auto* area = Make("DragArea", canvas->transform());
    auto* rt = area->AddComponent<engine::ui::RectTransform>();
    // Anchors at opposite corners with no extra size stretch the area over the whole canvas, so
    // the pointer at (800, 500) lands on it.
    rt->anchorMin = {0.0f, 0.0f};
    rt->anchorMax = {1.0f, 1.0f};
    rt->sizeDelta = {0.0f, 0.0f};
    // Alpha 0 keeps the area invisible, yet it still has to receive the drag below.
    area->AddComponent<engine::ui::Image>()->color = engine::Color{1, 1, 1, 0};
    auto* drag = area->AddComponent<vehicle::CameraDragArea>();
    Frames(2);
    engine::Input::InjectPointerDown(0, {800.0f, 500.0f});
    Frames(1);
    for (int i = 1; i <= 10; ++i) {
        engine::Input::InjectPointerMove(0, {800.0f + 30.0f * i, 500.0f + 5.0f * i});
        Frames(1);
    }
    EXPECT_TRUE(drag->dragging);
    engine::Input::InjectPointerUp(0);
    Frames(1);
    // Ten moves of 30 add up to 300 sideways, and a fifth of that is 60. The 50 of vertical travel
    // must not leak into the yaw.
    EXPECT_NEAR(cam->yawOffset, 0.2f * 300.0f, 1e-3f);
    EXPECT_FALSE(drag->dragging);
    // Leftward drags take it back.
    cam->OnDragDelta({-100.0f, 40.0f});
    // 60 - 0.2 * 100 = 40, again whatever the vertical part is.
    EXPECT_NEAR(cam->yawOffset, 40.0f, 1e-3f);
}

namespace {
// Switches for the optional modes and the modes expected after each press. Third person has no
// switch here because the cycle always comes back to it. The length of seen also sets how many
// times the camera is changed.
struct CycleCase {
    const char* name;
    bool hood, wheel, cinematic, top, orbit;
    std::vector<CameraMode> seen;  // after each press, from third person
};
class CameraCycleTest : public ChaseCameraTest, public ::testing::WithParamInterface<CycleCase> {};
}  // namespace

TEST_P(CameraCycleTest, DefaultCycleVisitsOnlyEnabledModes) {
    const CycleCase& c = GetParam();
    MakeGround();
    auto* car = SpawnCar("Jeep");
    auto* cam = MakeRig(car);
    // Set before the first change, since the cycle skips a mode whose switch is off.
    cam->useHoodCameraMode = c.hood;
    cam->useWheelCameraMode = c.wheel;
    cam->useCinematicCameraMode = c.cinematic;
    cam->useTopCameraMode = c.top;
    cam->useOrbitMode = c.orbit;
    Frames(1);
    std::vector<CameraMode> seen;
    for (size_t i = 0; i < c.seen.size(); ++i) {
        cam->ChangeCamera();
        Frames(1);
        seen.push_back(cam->cameraMode);
    }
    EXPECT_EQ(seen, c.seen);
    // The counter follows presses, not modes: with third person only, two presses give 2 although
    // the view never changes. It wraps at 7.
    EXPECT_EQ(cam->cameraSwitchCount, static_cast<int>(c.seen.size()) % 7);
}

using M = CameraMode;
INSTANTIATE_TEST_SUITE_P(
    Flags, CameraCycleTest,
    ::testing::Values(
        CycleCase{"ThirdPersonOnly", false, false, false, false, false, {M::TPS, M::TPS}},
        CycleCase{
            "HoodAndWheel", true, true, false, false, false, {M::FPS, M::WHEEL, M::TPS, M::FPS}},
        CycleCase{"WheelCinematicTop",
                  false,
                  true,
                  true,
                  true,
                  false,
                  {M::WHEEL, M::CINEMATIC, M::TOP, M::TPS, M::WHEEL}},
        CycleCase{"Every",
                  true,
                  true,
                  true,
                  true,
                  true,
                  {M::FPS, M::WHEEL, M::CINEMATIC, M::TOP, M::ORBIT, M::TPS}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChaseCameraTest, InstalledSwitcherReplacesTheDefaultCycle) {
    MakeGround();
    auto* car = SpawnCar("Taxi");
    auto* cam = MakeRig(car);
    int calls = 0;
    // Once installed, the switcher does the whole job: it advances the counter, picks the mode and
    // resets the view. It captures calls by reference, so the camera must not use it after this
    // test's locals are gone.
    cam->SetSwitcher([&](ChaseCamera& c) {
        ++calls;
        c.cameraSwitchCount = (c.cameraSwitchCount + 1) % 7;
        c.SetMode(CameraMode::TOP);
        c.ResetCamera();
    });
    Frames(1);
    engine::Input::InjectKey("c", true);  // the camera key presses the same button
    Frames(1);
    engine::Input::InjectKey("c", false);
    Frames(1);
    // Pressing, holding for a frame and releasing must together count as one change.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(cam->cameraMode, CameraMode::TOP);
    EXPECT_NEAR(cam->transform()->position().y, Pos(car).y + cam->topHeight, 1e-3f);
}

TEST_F(ChaseCameraTest, HoodAndWheelViewsSitOnTheCarsMounts) {
    MakeGround();
    auto* car = SpawnCar("Sedan");
    auto* cam = MakeRig(car);
    Frames(1);
    // The mounts are found on the car and are dereferenced below, so a missing one has to stop the
    // test here.
    ASSERT_TRUE(cam->hoodCamera);
    ASSERT_TRUE(cam->wheelCamera);
    cam->SetMode(CameraMode::FPS);
    Frames(1);
    EXPECT_LT(glm::distance(cam->transform()->position(), cam->hoodCamera->transform()->position()),
              1e-4f);
    // Game code moves the wheel mount to the left side; the view follows.
    auto* mount = cam->wheelCamera->transform();
    // Only x changes; the mount's height and its place along the car are kept.
    mount->SetLocalPosition({-1.2f, mount->localPosition().y, mount->localPosition().z});
    cam->SetMode(CameraMode::WHEEL);
    Frames(1);
    // Measured in the car's own space, where negative x is its left side.
    EXPECT_LT(car->transform()->InverseTransformPoint(cam->transform()->position()).x, -1.0f);
}

TEST_F(ChaseCameraTest, TakesTheVehiclesCameraSettingsSetInTheSameFrame) {
    MakeGround();
    auto* car = SpawnCar("Minibus");
    auto* cam = MakeRig(car);
    auto* settings = car->GetComponent<vehicle::VehicleCameraSettings>();
    EXPECT_FLOAT_EQ(settings->distance, 8.5f);
    // Written after SetTarget but before any frame has run. The camera must take 3.5, so it may
    // not copy the settings already when the target is set.
    settings->height = 3.5f;  // as the chapter set-up does right after choosing the car
    Frames(1);
    EXPECT_FLOAT_EQ(cam->tpsDistance, 8.5f);
    EXPECT_FLOAT_EQ(cam->tpsHeight, 3.5f);
    // The copy happens once. If it were repeated each frame, the distance would return to 8.5.
    cam->tpsDistance = 1.6f;  // later writes to the camera stay
    Frames(3);
    EXPECT_FLOAT_EQ(cam->tpsDistance, 1.6f);
    // Uses x and z only, because the distance setting is horizontal. With the height of 3.5
    // included it would come to about 3.8 instead of 1.6.
    EXPECT_NEAR(
        glm::distance(glm::vec2(cam->transform()->position().x, cam->transform()->position().z),
                      glm::vec2(Pos(car).x, Pos(car).z)),
        1.6f, 0.05f);
}

TEST_F(ChaseCameraTest, WallClipKeepsTheCameraOnTheCarsSideUntilSwitchedOff) {
    MakeGround();
    auto* car = SpawnCar("Sedan");
    auto* cam = MakeRig(car);
    auto* clip = cam->gameObject()->AddComponent<vehicle::CameraWallClip>();
    auto* wall = Make("Wall");
    wall->transform()->SetPosition({0.0f, 2.0f, -4.0f});
    wall->AddComponent<engine::BoxCollider>()->size = {10.0f, 4.0f, 0.3f};
    Frames(2);
    // The wall is 0.3 m thick around z = -4, so its face on the car's side is at -3.85, and the
    // camera has to stay in front of that.
    EXPECT_GT(cam->transform()->position().z, -4.0f + 0.15f) << "in front of the wall";
    clip->SetEnabled(false);
    Frames(2);
    EXPECT_LT(cam->transform()->position().z, -5.5f) << "back at its distance, behind the wall";
}
