#include <gtest/gtest.h>

#include "engine/backend/scene/SceneRenderer.h"
#include "engine/camera/Camera.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/QualitySettings.h"
#include "engine/render/Png.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "tests/backend/BackendFixture.h"

using namespace engine;

namespace {

constexpr int kW = 320, kH = 180;

// Where the strongly red pixels of a frame are: their centre, in image pixels (y down).
struct RedBlob {
    int count = 0;
    glm::vec2 centre{0.0f};
};

RedBlob FindRed(const Image& img) {
    RedBlob b;
    for (int y = 0; y < img.Height(); ++y)
        for (int x = 0; x < img.Width(); ++x) {
            const glm::u8vec4 p = img.GetPixel(x, y);
            if (p.r > 60 && p.r > 2 * p.g && p.r > 2 * p.b) {
                ++b.count;
                b.centre += glm::vec2(x, y);
            }
        }
    if (b.count) b.centre /= static_cast<float>(b.count);
    return b;
}

class SceneRendererTest : public OffscreenTest<kW, kH> {
protected:
    Camera* MakeCamera(const glm::vec3& pos, const glm::vec3& eulerDegrees = glm::vec3(0.0f)) {
        GameObject* go = Make("Main Camera");
        go->tag = "MainCamera";
        go->transform()->SetPosition(pos);
        go->transform()->SetEulerAngles(eulerDegrees);
        auto* cam = go->AddComponent<Camera>();
        cam->clearFlags = CameraClearFlags::SolidColor;
        cam->backgroundColor = Color(0.5f, 0.5f, 0.5f, 1.0f);
        return cam;
    }
    MeshRenderer* MakeMesh(const std::string& name, const std::string& mesh, const glm::vec3& pos,
                           const Color& color) {
        GameObject* go = Make(name);
        go->transform()->SetPosition(pos);
        auto* r = go->AddComponent<MeshRenderer>();
        r->mesh = mesh;
        r->SetColor(color);
        return r;
    }
};

// The world is left-handed: with the camera looking down +z, +x must land on the right of the
// picture and +y at the top, never mirrored.
TEST_F(SceneRendererTest, ObjectsLandWhereALeftHandedCameraSeesThem) {
    struct Case {
        glm::vec3 box;
        bool right, top;
    };
    MakeCamera({0.0f, 0.0f, 0.0f});
    auto* box = MakeMesh("Box", "box", {}, Color(0.9f, 0.1f, 0.1f, 1.0f));
    Frames(1);
    for (const Case c :
         {Case{{3.0f, 1.5f, 10.0f}, true, true}, Case{{-3.0f, 1.5f, 10.0f}, false, true},
          Case{{3.0f, -1.5f, 10.0f}, true, false}, Case{{-3.0f, -1.5f, 10.0f}, false, false}}) {
        box->transform()->SetPosition(c.box);
        const RedBlob red = FindRed(Capture());
        SCOPED_TRACE(testing::Message() << "box at " << c.box.x << ", " << c.box.y);
        ASSERT_GT(red.count, 50);
        EXPECT_EQ(red.centre.x > kW / 2, c.right);
        EXPECT_EQ(red.centre.y < kH / 2, c.top);  // image rows run down
    }
}

// Turning the camera by a positive yaw turns +z toward +x: what was on the right comes to the
// middle.
TEST_F(SceneRendererTest, YawTurnsTheViewTowardPlusX) {
    Camera* cam = MakeCamera({0.0f, 0.0f, 0.0f});
    MakeMesh("Box", "box", {5.0f, 0.0f, 5.0f}, Color(0.9f, 0.1f, 0.1f, 1.0f));
    Frames(1);
    const RedBlob before = FindRed(Capture());
    cam->transform()->SetEulerAngles({0.0f, 45.0f, 0.0f});
    const RedBlob after = FindRed(Capture());
    ASSERT_GT(before.count, 0);
    ASSERT_GT(after.count, 0);
    EXPECT_GT(before.centre.x, kW * 0.75f);
    EXPECT_NEAR(after.centre.x, kW / 2, kW * 0.05f);
}

// Single-sided meshes (a ground plane faces +y) show their front: the mirror into the
// renderer's space must not turn faces inside out.
TEST_F(SceneRendererTest, GroundPlaneSeenFromAboveIsDrawn) {
    MakeCamera({0.0f, 6.0f, -6.0f}, {45.0f, 0.0f, 0.0f});
    MakeMesh("Ground", "plane", {0.0f, 0.0f, 0.0f}, Color(0.9f, 0.1f, 0.1f, 1.0f));
    Frames(1);
    const Image img = Capture();
    WritePng("SceneRendererTest_plane.png", img);
    EXPECT_GT(FindRed(img).count, kW * kH / 4);
    // From below the same plane shows its back, which is culled.
    GameObject::Find("Main Camera")->transform()->SetPosition({0.0f, -6.0f, -6.0f});
    GameObject::Find("Main Camera")->transform()->SetEulerAngles({-45.0f, 0.0f, 0.0f});
    EXPECT_EQ(FindRed(Capture()).count, 0);
}

TEST_F(SceneRendererTest, OnlyActiveObjectsAndEnabledRenderersAreListed) {
    MakeCamera({0.0f, 0.0f, -5.0f});
    MakeMesh("Shown", "box", {}, Color::White());
    MakeMesh("Hidden", "box", {}, Color::White())->gameObject()->SetActive(false);
    MakeMesh("Off", "box", {}, Color::White())->SetEnabled(false);
    GameObject* keep = MakeMesh("Survivor", "sphere", {}, Color::White())->gameObject();
    DontDestroyOnLoad(keep);
    MakeMesh("Nameless", "no_such_mesh", {}, Color::White());
    Frames(1);
    SceneRenderer bridge;
    RenderList list;
    bridge.Build(list);
    EXPECT_EQ(list.cameras.size(), 1u);
    EXPECT_EQ(list.items.size(), 2u);  // "Shown" and the survivor in the persistent scene
    EXPECT_EQ(bridge.missingMeshes(), 1);
}

TEST_F(SceneRendererTest, SunShadowsLimitTheQualitySetting) {
    struct Case {
        LightShadows light;
        ShadowQuality setting, expected;
    };
    MakeCamera({0.0f, 0.0f, -5.0f});
    GameObject* sunObject = Make("Sun");
    sunObject->transform()->SetEulerAngles({50.0f, 30.0f, 0.0f});
    auto* sun = sunObject->AddComponent<Light>();
    Frames(1);
    SceneRenderer bridge;
    RenderList list;
    for (const Case c : {Case{LightShadows::Soft, ShadowQuality::Soft, ShadowQuality::Soft},
                         Case{LightShadows::Hard, ShadowQuality::Soft, ShadowQuality::Hard},
                         Case{LightShadows::None, ShadowQuality::Soft, ShadowQuality::Off},
                         Case{LightShadows::Soft, ShadowQuality::Hard, ShadowQuality::Hard},
                         Case{LightShadows::Soft, ShadowQuality::Off, ShadowQuality::Off}}) {
        sun->shadows = c.light;
        QualitySettings::SetShadows(c.setting);
        bridge.Build(list);
        EXPECT_EQ(list.shadows.quality, c.expected);
    }
    QualitySettings::Reset();
    // The sun travels along its forward; the renderer's space has z turned round.
    const glm::vec3 f = sun->direction();
    EXPECT_NEAR(list.sun.direction.x, f.x, 1e-5f);
    EXPECT_NEAR(list.sun.direction.y, f.y, 1e-5f);
    EXPECT_NEAR(list.sun.direction.z, -f.z, 1e-5f);
}

// A camera drawing into a named view, and a raw image naming that view, share one target.
TEST_F(SceneRendererTest, RawImageShowsTheRenderTextureCameraOfTheSameName) {
    MakeCamera({0.0f, 0.0f, -5.0f});
    Camera* mirror = MakeCamera({0.0f, 0.0f, 5.0f}, {0.0f, 180.0f, 0.0f});
    mirror->gameObject()->name = "Mirror Camera";
    mirror->gameObject()->tag = "Untagged";
    mirror->targetTexture = "RearView";
    mirror->targetSize = {256.0f, 128.0f};
    mirror->backgroundColor = Color(0.1f, 0.9f, 0.1f, 1.0f);
    GameObject* canvas = Make("Canvas");
    canvas->AddComponent<ui::Canvas>();
    GameObject* pip = Make("Pip", canvas->transform());
    auto* rt = pip->AddComponent<ui::RectTransform>();
    rt->anchorMin = rt->anchorMax = rt->pivot = {0.0f, 1.0f};
    rt->sizeDelta = {960.0f, 540.0f};
    pip->AddComponent<ui::RawImage>()->texture = "RearView";
    Frames(1);

    SceneRenderer bridge;
    RenderList list;
    bridge.Build(list);
    ASSERT_EQ(list.cameras.size(), 2u);
    const int id = bridge.TargetIdIfKnown("RearView");
    ASSERT_GT(id, 0);
    int shown = 0;
    for (const auto& c : list.cameras) {
        if (c.targetTexture == id) {
            EXPECT_EQ(c.targetSize, glm::ivec2(256, 128));
        }
    }
    for (const auto& layer : list.ui)
        for (const auto& e : layer.elements)
            if (auto* q = std::get_if<UiQuad>(&e); q && q->renderTarget == id) ++shown;
    EXPECT_EQ(shown, 1);

    // On screen: the top-left quarter shows the mirror camera's green clear.
    const Image img = Capture();
    WritePng("SceneRendererTest_rearview.png", img);
    const glm::u8vec4 inPip = img.GetPixel(kW / 8, kH / 8),
                      outside = img.GetPixel(kW * 3 / 4, kH * 3 / 4);
    EXPECT_GT(inPip.g, 180);
    EXPECT_LT(inPip.r, 60);
    EXPECT_LT(outside.g, 160);
}

}  // namespace
