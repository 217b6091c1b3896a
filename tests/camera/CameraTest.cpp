/*
 * Checks that the camera's conversions between world and screen agree with each other, with
 * physics raycasts and with the matrices used for drawing. Each test stages the same small scene,
 * takes the main camera from it and compares results with values worked out by hand from a 60
 * degree field of view and a 1920 by 1080 screen, or its portrait counterpart.
 */
#include <glm/gtc/quaternion.hpp>

#include "engine/camera/Camera.h"
#include "engine/physics/Physics.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

class CameraTest : public EngineTest {
protected:
    // Spare comes first and has the higher depth but no tag, so finding Main Camera proves the
    // choice goes by tag. Target sits on the camera's axis, 10 m ahead, and Decoy 3 m to its
    // right.
    void Stage() {
        Load(Value::parse(R"({"objects": [
            {"name": "Spare", "position": [0, 0, 0], "components": [{"type": "Camera", "depth": 5}]},
            {"name": "Main Camera", "tag": "MainCamera", "position": [0, 1, -10],
             "components": [{"type": "Camera", "fieldOfView": 60}]},
            {"name": "Target", "position": [0, 1, 0], "components": [{"type": "BoxCollider"}]},
            {"name": "Decoy", "position": [3, 1, 0], "components": [{"type": "BoxCollider"}]}]})"));
    }
};

}  // namespace

TEST_F(CameraTest, ARayThroughTheScreenCentreHitsWhatTheMainCameraLooksAt) {
    struct Case {
        const char* name;
        ScreenOrientation orientation;
        glm::vec2 centre;
    };
    for (Case c : {Case{"landscape", ScreenOrientation::LandscapeLeft, {960.0f, 540.0f}},
                   Case{"portrait", ScreenOrientation::Portrait, {540.0f, 960.0f}}}) {
        SCOPED_TRACE(c.name);
        Device::SetOrientation(c.orientation);
        // The old runtime is destroyed before the next is built, so two never exist at once. The
        // orientation is set beforehand, so the new runtime and its scene start with it.
        rt.reset();
        rt = std::make_unique<Runtime>();
        Stage();
        Camera* cam = Camera::main();
        ASSERT_NE(cam, nullptr);
        EXPECT_EQ(cam->gameObject()->name, "Main Camera") << "the tagged one, not the first";
        Ray ray = cam->ScreenPointToRay(c.centre);
        EXPECT_NEAR(ray.direction.z, 1.0f, 1e-5f);
        EXPECT_NEAR(ray.origin.z, -10.0f + cam->nearClipPlane, 1e-5f) << "starts on the near plane";
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(ray, hit));
        EXPECT_EQ(hit.gameObject()->name, "Target");
        // The box is centred on z = 0 and one unit deep, so a ray coming from -z meets its face at
        // -0.5.
        EXPECT_NEAR(hit.point.z, -0.5f, 1e-3f);
    }
}

TEST_F(CameraTest, WorldToScreenKeepsRightRightAndUpUpAndRoundTrips) {
    Stage();
    Camera* cam = Camera::main();
    glm::vec3 centre = cam->WorldToScreenPoint({0.0f, 1.0f, 0.0f});
    EXPECT_NEAR(centre.x, 960.0f, 1e-3f);
    EXPECT_NEAR(centre.y, 540.0f, 1e-3f);
    // The z of a screen point is the distance along the view axis in metres: 0 - (-10) = 10.
    EXPECT_NEAR(centre.z, 10.0f, 1e-5f);
    // The top edge of the view at 10 m is tan(30°)·10 = 5.77 m above the axis.
    glm::vec3 top = cam->WorldToScreenPoint({0.0f, 1.0f + 5.7735f, 0.0f});
    EXPECT_NEAR(top.y, 1080.0f, 0.1f);
    glm::vec3 right = cam->WorldToScreenPoint({3.0f, 1.0f, 0.0f});
    // 3 m against a half height of 5.77 m is 3 / 5.7735 * 540, about 281 pixels right of centre,
    // well past the margin of 100.
    EXPECT_GT(right.x, 960.0f + 100.0f);
    EXPECT_NEAR(right.y, 540.0f, 1e-3f);
    EXPECT_LT(cam->WorldToScreenPoint({0.0f, 1.0f, -20.0f}).z, 0.0f) << "behind the camera";

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(cam->ScreenPointToRay({right.x, right.y}), hit));
    EXPECT_EQ(hit.gameObject()->name, "Decoy");
    // The depth kept in right.z is what lets one pixel map back to a single world point.
    glm::vec3 back = cam->ScreenToWorldPoint(right);
    EXPECT_NEAR(glm::distance(back, glm::vec3(3.0f, 1.0f, 0.0f)), 0.0f, 1e-3f);

    // The view and projection the renderer draws with put the same point in the same place.
    glm::vec4 clip =
        cam->projectionMatrix() * cam->worldToCameraMatrix() * glm::vec4(3.0f, 1.0f, 0.0f, 1.0f);
    // Dividing by w gives -1 to 1 across the view; the lines below rescale that to pixels.
    glm::vec2 ndc = glm::vec2(clip) / clip.w;
    EXPECT_NEAR((ndc.x * 0.5f + 0.5f) * 1920.0f, right.x, 0.01f);
    EXPECT_NEAR((ndc.y * 0.5f + 0.5f) * 1080.0f, right.y, 0.01f);
    EXPECT_GT(clip.z / clip.w, -1.0f);
    EXPECT_LT(clip.z / clip.w, 1.0f);

    // Turned to face +x (positive yaw), the decoy sits dead ahead.
    cam->transform()->SetPosition({-10.0f, 1.0f, 0.0f});
    // From x = -10 the decoy at x = 3 is 13 m ahead.
    cam->transform()->SetEulerAngles({0.0f, 90.0f, 0.0f});
    glm::vec3 ahead = cam->WorldToScreenPoint({3.0f, 1.0f, 0.0f});
    EXPECT_NEAR(ahead.x, 960.0f, 1e-2f);
    EXPECT_NEAR(ahead.z, 13.0f, 1e-4f);
}
