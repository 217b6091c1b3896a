#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <string>

#include "engine/backend/gl/ViewFrustum.h"

namespace engine {
namespace {

// Lenses with near far enough from the eye that a box can sit between the two.
struct Lens {
    std::string name;
    glm::mat4 projection;
    float nearPlane, farPlane;
    std::function<float(float)> halfWidth, halfHeight;  // of the view at a forward distance
};

Lens Perspective() {
    const float tanHalf = std::tan(glm::radians(30.0f)), aspect = 16.0f / 9.0f;
    return {"perspective",
            glm::perspective(glm::radians(60.0f), aspect, 8.0f, 120.0f),
            8.0f,
            120.0f,
            [=](float d) { return d * tanHalf * aspect; },
            [=](float d) { return d * tanHalf; }};
}

Lens Orthographic() {
    return {"orthographic",
            glm::ortho(-20.0f, 20.0f, -10.0f, 10.0f, 8.0f, 120.0f),
            8.0f,
            120.0f,
            [](float) { return 20.0f; },
            [](float) { return 10.0f; }};
}

// A camera pose: where the eye is and what it looks at.
struct Pose {
    std::string name;
    glm::vec3 eye, target;
};

// A box placed in the camera's own frame: `side` along its right, `up`, `ahead` metres forward.
struct Case {
    std::string name;
    std::function<glm::vec3(const Lens&)> place;  // (side, up, ahead)
    float half;                                   // world half size on every axis
    bool visible;
};

std::vector<Case> Cases() {
    constexpr float kMid = 60.0f, kOut = 5.0f, kIn = 0.5f;
    // Outside cases sit kOut past a plane (more than the reach of a rotated unit box, sqrt(3));
    // straddling ones have their centre kIn past it, closer than any unit box's reach.
    return {
        {"middle", [](const Lens&) { return glm::vec3(0.0f, 0.0f, kMid); }, 1.0f, true},
        {"past right",
         [](const Lens& l) { return glm::vec3(l.halfWidth(kMid) + kOut, 0.0f, kMid); }, 1.0f,
         false},
        {"past left",
         [](const Lens& l) { return glm::vec3(-l.halfWidth(kMid) - kOut, 0.0f, kMid); }, 1.0f,
         false},
        {"above", [](const Lens& l) { return glm::vec3(0.0f, l.halfHeight(kMid) + kOut, kMid); },
         1.0f, false},
        {"below", [](const Lens& l) { return glm::vec3(0.0f, -l.halfHeight(kMid) - kOut, kMid); },
         1.0f, false},
        {"between eye and near plane",
         [](const Lens& l) { return glm::vec3(0.0f, 0.0f, l.nearPlane - kOut); }, 1.0f, false},
        {"past far", [](const Lens& l) { return glm::vec3(0.0f, 0.0f, l.farPlane + kOut); }, 1.0f,
         false},
        {"behind the camera", [](const Lens&) { return glm::vec3(0.0f, 0.0f, -kMid); }, 1.0f,
         false},
        {"behind, in line with the right edge",
         [](const Lens& l) { return glm::vec3(l.halfWidth(kMid), 0.0f, -kMid); }, 1.0f, false},
        {"straddles right",
         [](const Lens& l) { return glm::vec3(l.halfWidth(kMid) + kIn, 0.0f, kMid); }, 1.0f, true},
        {"straddles left",
         [](const Lens& l) { return glm::vec3(-l.halfWidth(kMid) - kIn, 0.0f, kMid); }, 1.0f, true},
        {"straddles top",
         [](const Lens& l) { return glm::vec3(0.0f, l.halfHeight(kMid) + kIn, kMid); }, 1.0f, true},
        {"straddles bottom",
         [](const Lens& l) { return glm::vec3(0.0f, -l.halfHeight(kMid) - kIn, kMid); }, 1.0f,
         true},
        {"straddles near", [](const Lens& l) { return glm::vec3(0.0f, 0.0f, l.nearPlane - kIn); },
         1.0f, true},
        {"straddles far", [](const Lens& l) { return glm::vec3(0.0f, 0.0f, l.farPlane + kIn); },
         1.0f, true},
        {"big box around the eye", [](const Lens&) { return glm::vec3(0.0f); }, 500.0f, true},
    };
}

TEST(ViewFrustumTest, BoxesInsideOutsideAndAcrossEachPlane) {
    const Pose poses[] = {
        {"at the origin looking +z", {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}},
        {"moved, turned and pitched down", {35.0f, 12.0f, -20.0f}, {-10.0f, 2.0f, 15.0f}}};
    for (const Lens& lens : {Perspective(), Orthographic()})
        for (const Pose& pose : poses) {
            const glm::mat4 view = glm::lookAt(pose.eye, pose.target, glm::vec3(0, 1, 0));
            const ViewFrustum frustum(lens.projection * view);
            // The camera's own axes in the world: view rows are right, up and backward.
            const glm::vec3 right(view[0][0], view[1][0], view[2][0]);
            const glm::vec3 up(view[0][1], view[1][1], view[2][1]);
            const glm::vec3 forward = -glm::vec3(view[0][2], view[1][2], view[2][2]);
            for (const Case& c : Cases()) {
                const glm::vec3 l = c.place(lens);
                const glm::vec3 centre = pose.eye + right * l.x + up * l.y + forward * l.z;
                EXPECT_EQ(frustum.Intersects(centre, glm::vec3(c.half)), c.visible)
                    << lens.name << ", " << pose.name << ": " << c.name;
            }
        }
}

// The exact world box of the eight moved corners, worked out the slow way.
void CornerBox(const glm::vec3& lo, const glm::vec3& hi, const glm::mat4& m, glm::vec3* centre,
               glm::vec3* half) {
    glm::vec3 mn(1e9f), mx(-1e9f);
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 p((i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z);
        const glm::vec3 w(m * glm::vec4(p, 1.0f));
        mn = glm::min(mn, w);
        mx = glm::max(mx, w);
    }
    *centre = (mn + mx) * 0.5f;
    *half = (mx - mn) * 0.5f;
}

TEST(ViewFrustumTest, WorldBoxHoldsTheMovedMeshBoxExactly) {
    // An off-centre, long thin box: a road piece, whose reach swaps axes when turned.
    const glm::vec3 lo(-0.5f, 0.0f, -6.0f), hi(1.5f, 0.2f, 4.0f);
    const glm::mat4 id(1.0f);
    struct Model {
        std::string name;
        glm::mat4 m;
    };
    const Model models[] = {
        {"identity", id},
        {"moved", glm::translate(id, {10.0f, -3.0f, 7.0f})},
        {"turned 90 about y", glm::rotate(id, glm::radians(90.0f), {0, 1, 0})},
        {"turned 30 and stretched", glm::scale(glm::rotate(glm::translate(id, {4.0f, 0.0f, -2.0f}),
                                                           glm::radians(30.0f), {0, 1, 0}),
                                               {3.0f, 1.0f, 0.5f})},
        {"tilted on two axes", glm::rotate(glm::rotate(id, glm::radians(25.0f), {1, 0, 0}),
                                           glm::radians(-40.0f), {0, 0, 1})},
        {"mirrored", glm::scale(glm::translate(id, {-5.0f, 1.0f, 0.0f}), {-1.0f, 2.0f, -1.0f})},
    };
    for (const Model& model : models) {
        glm::vec3 centre, half, wantCentre, wantHalf;
        ViewFrustum::WorldBox(lo, hi, model.m, &centre, &half);
        CornerBox(lo, hi, model.m, &wantCentre, &wantHalf);
        for (int a = 0; a < 3; ++a) {
            EXPECT_NEAR(centre[a], wantCentre[a], 1e-4f) << model.name << " axis " << a;
            EXPECT_NEAR(half[a], wantHalf[a], 1e-4f) << model.name << " axis " << a;
        }
    }
}

}  // namespace
}  // namespace engine
