#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <map>
#include <tuple>
#include <vector>

#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/RoadMeshFactory.h"

namespace engine {
namespace {

// Signed volume by the divergence theorem: positive only if faces wind outward, and equal to
// the solid's volume only if the surface is closed.
double SignedVolume(const Mesh& m) {
    double v = 0.0;
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const glm::dvec3 a = m.positions[m.indices[i]], b = m.positions[m.indices[i + 1]],
                         c = m.positions[m.indices[i + 2]];
        v += glm::dot(a, glm::cross(b, c)) / 6.0;
    }
    return v;
}

class EveryBuiltinMesh : public ::testing::TestWithParam<std::string> {};

TEST_P(EveryBuiltinMesh, IsValidFlatShadedAndWoundToItsNormals) {
    auto mesh = MeshLibrary::Get(GetParam());
    ASSERT_NE(mesh, nullptr);
    EXPECT_TRUE(mesh->IsValid());
    EXPECT_GT(mesh->TriangleCount(), 0u);
    EXPECT_FALSE(mesh->bounds.empty);
    for (size_t i = 0; i + 2 < mesh->indices.size(); i += 3) {
        const uint32_t a = mesh->indices[i], b = mesh->indices[i + 1], c = mesh->indices[i + 2];
        const glm::vec3 face = glm::normalize(glm::cross(mesh->positions[b] - mesh->positions[a],
                                                         mesh->positions[c] - mesh->positions[a]));
        for (uint32_t k : {a, b, c}) {
            ASSERT_NEAR(glm::length(mesh->normals[k]), 1.0f, 1e-4f) << "vertex " << k;
            // Flat shading: every corner carries the face normal, and the winding agrees with it.
            ASSERT_GT(glm::dot(mesh->normals[k], face), 0.999f) << "triangle " << i / 3;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Library, EveryBuiltinMesh,
                         ::testing::ValuesIn(MeshLibrary::BuiltinNames()),
                         [](const auto& info) { return info.param; });

struct SolidCase {
    const char* name;
    glm::vec3 size;  // expected bounds size
    double volume;   // expected enclosed volume
    double tolerance;
};

class ClosedSolids : public ::testing::TestWithParam<SolidCase> {};

TEST_P(ClosedSolids, HaveExpectedSizeAndEncloseTheirVolumeFacingOut) {
    const SolidCase& c = GetParam();
    auto mesh = MeshLibrary::Get(c.name);
    ASSERT_NE(mesh, nullptr);
    const glm::vec3 size = mesh->bounds.Size();
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(size[i], c.size[i], 0.02f) << c.name << " axis " << i;
    EXPECT_NEAR(SignedVolume(*mesh), c.volume, c.tolerance) << c.name;
}

// Polygonal solids hold a little less than the round ones they approximate.
const double kPi = 3.14159265358979;
const double k16gon = 8.0 * std::sin(2.0 * kPi / 16.0) / kPi;  // 16-gon area / circle area

INSTANTIATE_TEST_SUITE_P(
    Primitives, ClosedSolids,
    ::testing::Values(SolidCase{"box", {1, 1, 1}, 1.0, 1e-6},
                      // Chamfers of 0.1 take 12 prisms of 0.005 x 0.8 and less than the 8
                      // corner cubes of 0.001: the volume lies in [0.944, 0.952].
                      SolidCase{"bevel_box", {1, 1, 1}, 0.948, 0.004},
                      SolidCase{"cylinder", {1, 2, 1}, kPi * 0.25 * 2.0 * k16gon, 1e-3},
                      SolidCase{"cone", {1, 1, 1}, kPi * 0.25 / 3.0 * k16gon, 1e-3},
                      SolidCase{"sphere", {1, 1, 1}, 4.0 / 3.0 * kPi * 0.125, 0.05},
                      SolidCase{"capsule", {1, 2, 1}, kPi * 0.25 * (1.0 + 2.0 / 3.0), 0.08}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MeshFactory, WheelIsAClosedOutwardRingInsideItsCylinder) {
    const Mesh wheel = MeshFactory::Wheel(0.34f, 0.24f);
    const double v = SignedVolume(wheel);
    EXPECT_GT(v, 0.5 * kPi * 0.34 * 0.34 * 0.24);
    EXPECT_LT(v, kPi * 0.34 * 0.34 * 0.24);
    EXPECT_NEAR(wheel.bounds.Size().x, 0.24f, 1e-4f) << "axle along X";
    EXPECT_NEAR(wheel.bounds.Size().y, 0.68f, 1e-4f);
}

// Tufts are drawn with back faces culled from every side of the road, so each blade's faces
// must look away from its own axis; and it must stand on the ground at about a metre.
TEST(MeshFactory, GrassTuftBladesStandOnTheGroundWithTheirFacesOutward) {
    const Mesh tuft = MeshFactory::GrassTuft(7);
    ASSERT_EQ(tuft.TriangleCount(), 7u * 3u);
    EXPECT_NEAR(tuft.bounds.min.y, 0.0f, 1e-5f);
    EXPECT_GT(tuft.bounds.max.y, 0.8f);
    EXPECT_LE(tuft.bounds.max.y, 1.0f + 1e-4f);
    EXPECT_LT(std::max(tuft.bounds.Size().x, tuft.bounds.Size().z), 1.2f);
    // A blade is the three triangles sharing one tip (the highest corner).
    std::map<std::tuple<float, float, float>, std::vector<size_t>> blades;
    auto corner = [&](size_t tri, int k) { return tuft.positions[tuft.indices[tri * 3 + k]]; };
    auto tipOf = [&](size_t tri) {
        glm::vec3 t = corner(tri, 0);
        for (int k = 1; k < 3; ++k)
            if (corner(tri, k).y > t.y) t = corner(tri, k);
        return t;
    };
    for (size_t t = 0; t < tuft.TriangleCount(); ++t) {
        const glm::vec3 tip = tipOf(t);
        blades[{tip.x, tip.y, tip.z}].push_back(t);
    }
    ASSERT_EQ(blades.size(), 7u);
    for (const auto& [tip, tris] : blades) {
        ASSERT_EQ(tris.size(), 3u);
        glm::vec3 root(0.0f);
        for (size_t t : tris)
            for (int k = 0; k < 3; ++k)
                if (corner(t, k).y < 1e-5f) root += corner(t, k) / 6.0f;  // each base corner twice
        // The blade is a spike (a tetrahedron without its floor): this point lies inside it.
        const glm::vec3 inside =
            root * 0.75f + glm::vec3(std::get<0>(tip), std::get<1>(tip), std::get<2>(tip)) * 0.25f;
        for (size_t t : tris) {
            const glm::vec3 a = corner(t, 0), b = corner(t, 1), c = corner(t, 2);
            const glm::vec3 n = glm::cross(b - a, c - a);
            EXPECT_GT(glm::dot(n, (a + b + c) / 3.0f - inside), 0.0f) << "blade face looks inward";
        }
    }
}

// The mottle is laid side by side (grass tiles), so its two opposite edges must carry the same
// shades or every tile border shows as a seam; and all of it, flecks included, must face up.
TEST(MeshFactory, GroundMottleTilesWithoutSeamsAndFacesUp) {
    const int grid = 8;
    const Mesh m = MeshFactory::GroundMottle(grid, 40, 0.8f, 9);
    std::map<std::pair<float, int>, float> edges[2];  // (position along the edge, axis) -> shade
    for (size_t i = 0; i < m.positions.size(); ++i) {
        ASSERT_GT(m.normals[i].y, 0.99f) << "vertex " << i;
        const glm::vec3 p = m.positions[i];
        EXPECT_LE(std::max(std::abs(p.x), std::abs(p.z)), 0.52f);
        if (p.y != 0.0f) continue;  // a fleck
        EXPECT_GE(m.colors[i].r, 0.8f - 1e-5f);
        EXPECT_LE(m.colors[i].r, 1.0f + 1e-5f);
        for (int side = 0; side < 2; ++side) {
            const float edge = side ? 0.5f : -0.5f;
            if (std::abs(p.x - edge) < 1e-6f) edges[side][{p.z, 0}] = m.colors[i].r;
            if (std::abs(p.z - edge) < 1e-6f) edges[side][{p.x, 1}] = m.colors[i].r;
        }
    }
    ASSERT_EQ(edges[0].size(), 2u * (grid + 1));
    ASSERT_EQ(edges[1].size(), edges[0].size());
    for (const auto& [key, shade] : edges[0])
        EXPECT_FLOAT_EQ(shade, edges[1].at(key))
            << "seam at " << key.first << " axis " << key.second;
    // Some shading: a flat white square would pass the checks above.
    float lo = 1.0f, hi = 0.0f;
    for (const auto& c : m.colors) lo = std::min(lo, c.r), hi = std::max(hi, c.r);
    EXPECT_GT(hi - lo, 0.08f);
}

TEST(MeshBuilder, MirroredAppendStillFacesOutward) {
    const Mesh box = MeshFactory::Box();
    MeshBuilder b;
    b.SetTransform(glm::scale(glm::mat4(1.0f), glm::vec3(-2.0f, 1.0f, 1.0f)));
    b.SetColor({0.5f, 1.0f, 1.0f, 1.0f});
    b.Append(box);
    const Mesh m = b.Build();
    EXPECT_NEAR(SignedVolume(m), 2.0, 1e-5);
    EXPECT_FLOAT_EQ(m.colors[0].r, 0.5f);
    EXPECT_NEAR(m.bounds.Size().x, 2.0f, 1e-5f);
    EXPECT_EQ(b.VertexCount(), 0u) << "Build leaves the builder empty";
}

TEST(MeshBuilder, DropsDegenerateTriangles) {
    MeshBuilder b;
    b.AddTriangle({0, 0, 0}, {1, 0, 0}, {2, 0, 0});
    b.AddTriangle({0, 0, 0}, {0, 0, 1}, {1, 0, 0});
    EXPECT_EQ(b.Build().TriangleCount(), 1u);
}

TEST(MeshFactory, PlaneUvsRepeatByTiles) {
    const Mesh plane = MeshFactory::Plane(10.0f, 4.0f, 2);
    float maxU = 0.0f;
    for (const auto& uv : plane.uvs) maxU = std::max(maxU, uv.x);
    EXPECT_FLOAT_EQ(maxU, 4.0f);
    for (const auto& n : plane.normals) EXPECT_GT(n.y, 0.999f);
    EXPECT_EQ(plane.TriangleCount(), 8u);
}

TEST(MeshFactory, CopiesGetTheirOwnIdAndMovesKeepIt) {
    Mesh a = MeshFactory::Box();
    const uint64_t id = a.Id();
    Mesh copy = a;
    EXPECT_NE(copy.Id(), id);
    Mesh moved = std::move(a);
    EXPECT_EQ(moved.Id(), id);
    EXPECT_NE(a.Id(), id);  // NOLINT: the moved-from mesh must not alias the id
}

// Paint area of a colour on a road tile, square metres (top faces only).
double PaintArea(const Mesh& m, const glm::vec4& paint) {
    double area = 0.0;
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const uint32_t a = m.indices[i];
        if (glm::distance(m.colors[a], paint) > 0.01f || m.normals[a].y < 0.99f) continue;
        area += 0.5 * glm::length(glm::cross(m.positions[m.indices[i + 1]] - m.positions[a],
                                             m.positions[m.indices[i + 2]] - m.positions[a]));
    }
    return area;
}

TEST(RoadMeshFactory, TilesAreTileSizedAndCarryTheirMarkings) {
    const glm::vec4 white(0.95f, 0.95f, 0.93f, 1.0f), yellow(0.98f, 0.80f, 0.20f, 1.0f);
    const Mesh straight = RoadMeshFactory::Straight();
    const Mesh corner = RoadMeshFactory::Corner();
    const Mesh zebra = RoadMeshFactory::Zebra();
    const Mesh cross = RoadMeshFactory::Crossing();
    for (const Mesh* m :
         {&straight, &corner, &zebra, &cross, &MeshLibrary::Get("road_t").operator*()}) {
        EXPECT_NEAR(m->bounds.Size().x, RoadMeshFactory::kRoadTileSize, 1e-4f);
        EXPECT_NEAR(m->bounds.Size().z, RoadMeshFactory::kRoadTileSize, 1e-4f);
        EXPECT_NEAR(m->bounds.max.y, RoadMeshFactory::kKerbHeight, 1e-4f);
    }
    // Straight: two 10 m edge lines plus three 2 m dashes, 0.14 m wide.
    EXPECT_NEAR(PaintArea(straight, white), (2 * 10.0 + 3 * 2.0) * 0.14, 0.15);
    EXPECT_NEAR(PaintArea(straight, yellow), 0.0, 1e-9);
    EXPECT_GT(PaintArea(corner, yellow), 1.0);
    EXPECT_GT(PaintArea(zebra, white), PaintArea(straight, white) + 8.0);
    // A crossing has no pavement between its arms' mouths, only at the four corners.
    EXPECT_LT(cross.TriangleCount(), straight.TriangleCount() * 2);
}

TEST(RoadMeshFactory, SignPlatesFaceOncomingDrivers) {
    for (SignShape s :
         {SignShape::Round, SignShape::Triangle, SignShape::Octagon, SignShape::Square}) {
        const Mesh sign = RoadMeshFactory::Sign(s);
        // The frontmost faces (smallest z) look toward -Z.
        float minZ = 1e9f;
        for (const auto& p : sign.positions) minZ = std::min(minZ, p.z);
        int front = 0;
        for (size_t i = 0; i < sign.positions.size(); ++i)
            if (std::abs(sign.positions[i].z - minZ) < 1e-5f && sign.normals[i].z < -0.99f) ++front;
        EXPECT_GT(front, 0) << int(s);
        EXPECT_GT(sign.bounds.max.y, 2.3f) << "plates sit above head height";
    }
}

}  // namespace
}  // namespace engine
