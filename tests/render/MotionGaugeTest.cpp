#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/CameraMotion.h"
#include "engine/render/Mesh.h"
#include "engine/render/MotionGauge.h"

TEST(CameraMotion, OnlyAFastCameraCountsAsMoreThanADrift) {
    auto camera = [](float yawDegrees, glm::vec3 at) {
        engine::RenderCamera c;
        c.position = at;
        const glm::mat4 turn =
            glm::rotate(glm::mat4(1.0f), glm::radians(yawDegrees), glm::vec3(0, 1, 0));
        c.view = glm::inverse(glm::translate(glm::mat4(1.0f), at) * turn);
        return c;
    };
    const struct {
        float yaw;
        glm::vec3 to;
        double dt;
        bool rushes;
    } rows[] = {
        {0.6f, {0.09f, 0, 0}, 0.1, false},  // the menu's orbit: 6 degrees and 0.9 m a second
        {0.6f, {0.09f, 0, 0}, 0.0, false},  // no time passed: nothing to judge
        {3.0f, {0, 0, 0}, 0.1, true},       // a 30 degree/s pan
        {-3.0f, {0, 0, 0}, 0.1, true},      // either way round
        {0.0f, {0, 0, 0.5f}, 0.1, true},    // a chase at 5 m/s
        {0.0f, {0, 0.25f, 0}, 0.1, false},  // 2.5 m/s
    };
    const engine::RenderCamera from = camera(0.0f, glm::vec3(0));
    for (const auto& r : rows)
        EXPECT_EQ(engine::CameraRushes(from, camera(r.yaw, r.to), r.dt), r.rushes)
            << r.yaw << " degrees, " << r.to.x + r.to.y + r.to.z << " m in " << r.dt << " s";
}

// Anything drawn that travels fast (a car following a drawn line under a still camera) keeps
// the full rate; still or slow things, things that appear, and a different mesh taking an
// item's place in the list do not.
TEST(MotionGauge, AnythingDrawnTravellingFastCountsAsMoreThanADrift) {
    engine::Mesh car, wall;
    auto listOf = [](std::vector<std::pair<const engine::Mesh*, glm::vec3>> items) {
        engine::RenderList list;
        list.cameras.emplace_back();
        for (const auto& [mesh, at] : items) {
            engine::DrawItem item;
            item.mesh = mesh;
            item.model = glm::translate(glm::mat4(1.0f), at);
            list.items.push_back(item);
        }
        return list;
    };
    const engine::RenderList before = listOf({{&wall, {0, 0, 0}}, {&car, {0, 0, 0}}});
    const struct {
        const char* what;
        engine::RenderList after;
        double dt;
        bool rushes;
    } rows[] = {
        {"all still", listOf({{&wall, {0, 0, 0}}, {&car, {0, 0, 0}}}), 0.1, false},
        {"a car at 5 m/s", listOf({{&wall, {0, 0, 0}}, {&car, {0, 0, 0.5f}}}), 0.1, true},
        {"the same move over a second", listOf({{&wall, {0, 0, 0}}, {&car, {0, 0, 0.5f}}}), 1.0,
         false},
        {"another mesh in its place", listOf({{&wall, {0, 0, 0}}, {&wall, {0, 0, 9}}}), 0.1, false},
        {"a new item", listOf({{&wall, {0, 0, 0}}, {&car, {0, 0, 0}}, {&car, {5, 0, 0}}}), 0.1,
         false},
        {"an item gone, the rest still", listOf({{&wall, {0, 0, 0}}}), 0.1, false},
    };
    engine::RenderList flying = listOf({{&wall, {0, 0, 0}}, {&car, {0, 0, 0}}});
    flying.cameras[0].position = {0, 0, 1};  // 10 m/s
    for (const auto& r : rows) {
        engine::MotionGauge gauge;
        EXPECT_FALSE(gauge.Rushes(before, 0.1)) << "nothing to compare the first frame with";
        EXPECT_EQ(gauge.Rushes(r.after, r.dt), r.rushes) << r.what;
    }
    engine::MotionGauge gauge;
    gauge.Rushes(before, 0.1);
    EXPECT_TRUE(gauge.Rushes(flying, 0.1)) << "the camera flying past still things";
}
