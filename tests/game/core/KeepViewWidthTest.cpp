#include <gtest/gtest.h>

#include <cmath>
#include <glm/trigonometric.hpp>
#include <string>

#include "engine/camera/Camera.h"
#include "engine/scene/SceneManager.h"
#include "tests/support/EngineTest.h"

// A camera keeps the view width its scene was framed for: in a narrower window it shows more
// height, in a wider one it keeps the scene's framing.
namespace {

class KeepViewWidthTest : public EngineTest {};

// The horizontal half-angle's tangent of a perspective camera, or the half width of an
// orthographic one: what "the view's width" is for each.
float ViewWidth(const engine::Camera* cam) {
    if (cam->orthographic) return cam->orthographicSize * cam->aspect();
    return std::tan(glm::radians(cam->fieldOfView * 0.5f)) * cam->aspect();
}

TEST_F(KeepViewWidthTest, ANarrowerWindowShowsMoreHeightAWiderOneKeepsTheFraming) {
    Load(engine::Value::parse(R"({"objects": [
        {"name": "Flat", "components": [{"type": "Camera", "orthographic": true,
            "orthographicSize": 8}, {"type": "KeepViewWidth", "referenceAspect": 1.7777778}]},
        {"name": "Deep", "components": [{"type": "Camera", "fieldOfView": 50},
            {"type": "KeepViewWidth", "referenceAspect": 1.7777778}]}]})"));
    auto* flat = rt->activeScene()->Find("Flat")->GetComponent<engine::Camera>();
    auto* deep = rt->activeScene()->Find("Deep")->GetComponent<engine::Camera>();
    const float flatWidth = 8.0f * 16.0f / 9.0f;
    const float deepWidth = std::tan(glm::radians(25.0f)) * 16.0f / 9.0f;
    const struct {
        int w, h;
        bool narrower;
    } rows[] = {{1920, 1080, false},
                {1280, 1024, true},
                {720, 1280, true},
                {2560, 1080, false},
                {1920, 1080, false}};
    for (const auto& r : rows) {
        SCOPED_TRACE(std::to_string(r.w) + "x" + std::to_string(r.h));
        engine::Device::SetScreenSize(r.w, r.h);
        Frames(1);
        if (r.narrower) {
            EXPECT_NEAR(ViewWidth(flat), flatWidth, 1e-3f);
            EXPECT_NEAR(ViewWidth(deep), deepWidth, 1e-3f);
        } else {
            // The scene's own size and angle, also after a narrower window went back.
            EXPECT_FLOAT_EQ(flat->orthographicSize, 8.0f);
            EXPECT_FLOAT_EQ(deep->fieldOfView, 50.0f);
        }
    }
}

// The menu's showroom car stays whole in a tall window.
TEST_F(KeepViewWidthTest, TheMenuShowroomCarIsInSightInATallWindow) {
    engine::Device::SetScreenSize(720, 1280);
    engine::SceneManager::Get()->LoadNow("Menu");
    Frames(2);
    engine::GameObject* camObj = rt->activeScene()->Find("MenuCamPivot/MenuCam");
    ASSERT_NE(camObj, nullptr);
    auto* cam = camObj->GetComponent<engine::Camera>();
    const glm::vec3 turntable(0.52f, 0.3f, 1.0f);
    const glm::vec3 side = camObj->transform()->right() * 2.4f;  // half a car and a little
    for (glm::vec3 p : {turntable - side, turntable + side}) {
        const glm::vec3 s = cam->WorldToScreenPoint(p);
        EXPECT_GE(s.x, 0.0f);
        EXPECT_LE(s.x, 720.0f);
    }
}

}  // namespace
