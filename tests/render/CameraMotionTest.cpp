#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/CameraMotion.h"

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
