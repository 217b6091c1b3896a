#include "engine/render/RoadMeshFactory.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFactory.h"

namespace engine {

namespace {
constexpr float kPi = 3.14159265358979f;
constexpr float kHalf = RoadMeshFactory::kRoadTileSize * 0.5f;
constexpr float kLane = RoadMeshFactory::kCarriageway * 0.5f;
constexpr float kPaint = 0.012f;    // paint sits above the asphalt to avoid depth fighting
constexpr float kEdgeLine = 3.25f;  // centre of the edge line from the road axis
constexpr float kLineWidth = 0.14f;

const glm::vec4 kAsphalt(0.30f, 0.31f, 0.34f, 1.0f);
const glm::vec4 kPavement(0.78f, 0.76f, 0.72f, 1.0f);
const glm::vec4 kKerb(0.90f, 0.89f, 0.86f, 1.0f);
const glm::vec4 kWhitePaint(0.95f, 0.95f, 0.93f, 1.0f);
const glm::vec4 kYellowPaint(0.98f, 0.80f, 0.20f, 1.0f);

glm::vec2 TileUv(float x, float z) {
    return {x / RoadMeshFactory::kRoadTileSize + 0.5f, z / RoadMeshFactory::kRoadTileSize + 0.5f};
}

// Horizontal rectangle facing up.
void TopRect(MeshBuilder& b, float x0, float z0, float x1, float z1, float y) {
    b.AddQuad({x0, y, z0}, {x0, y, z1}, {x1, y, z1}, {x1, y, z0}, TileUv(x0, z0), TileUv(x0, z1),
              TileUv(x1, z1), TileUv(x1, z0));
}

// Which of the four arms (+Z, +X, -Z, -X) of a tile carry road.
struct Arms {
    bool north, east, south, west;
    int Count() const { return int(north) + int(east) + int(south) + int(west); }
};

// Asphalt in the middle and on open arms, raised pavement blocks elsewhere, with a light kerb
// strip along each pavement edge that meets the road.
void Ground(MeshBuilder& b, Arms arms) {
    const float edges[4] = {-kHalf, -kLane, kLane, kHalf};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            const bool centre = i == 1 && j == 1;
            const bool road = centre || (i == 1 && j == 2 && arms.north) ||
                              (i == 1 && j == 0 && arms.south) || (i == 2 && j == 1 && arms.east) ||
                              (i == 0 && j == 1 && arms.west);
            const float x0 = edges[i], x1 = edges[i + 1], z0 = edges[j], z1 = edges[j + 1];
            if (road) {
                b.SetColor(kAsphalt);
                TopRect(b, x0, z0, x1, z1, 0.0f);
                continue;
            }
            b.SetColor(kPavement);
            TopRect(b, x0, z0, x1, z1, RoadMeshFactory::kKerbHeight);
            b.SetColor(kKerb);
            const float y = RoadMeshFactory::kKerbHeight;
            // Kerb faces toward the carriageway, on the sides that border asphalt.
            if (i == 0) b.AddQuad({x1, 0, z0}, {x1, 0, z1}, {x1, y, z1}, {x1, y, z0});
            if (i == 2) b.AddQuad({x0, 0, z1}, {x0, 0, z0}, {x0, y, z0}, {x0, y, z1});
            if (j == 0) b.AddQuad({x1, 0, z1}, {x0, 0, z1}, {x0, y, z1}, {x1, y, z1});
            if (j == 2) b.AddQuad({x0, 0, z0}, {x1, 0, z0}, {x1, y, z0}, {x0, y, z0});
            // Outer faces so neighbouring tiles at different heights never show a gap.
            if (i == 0) b.AddQuad({x0, 0, z1}, {x0, 0, z0}, {x0, y, z0}, {x0, y, z1});
            if (i == 2) b.AddQuad({x1, 0, z0}, {x1, 0, z1}, {x1, y, z1}, {x1, y, z0});
            if (j == 0) b.AddQuad({x0, 0, z0}, {x1, 0, z0}, {x1, y, z0}, {x0, y, z0});
            if (j == 2) b.AddQuad({x1, 0, z1}, {x0, 0, z1}, {x0, y, z1}, {x1, y, z1});
        }
}

// Paint stripe from (x0,z0) to (x1,z1) on the road, axis-aligned.
void Stripe(MeshBuilder& b, float x0, float z0, float x1, float z1) {
    TopRect(b, std::min(x0, x1), std::min(z0, z1), std::max(x0, x1), std::max(z0, z1), kPaint);
}

// Dashed line along Z at x, between z0 and z1.
void DashesZ(MeshBuilder& b, float x, float z0, float z1, float dash, float gap) {
    for (float z = z0 + gap * 0.5f; z + dash <= z1 + 1e-4f; z += dash + gap)
        Stripe(b, x - kLineWidth * 0.5f, z, x + kLineWidth * 0.5f, z + dash);
}

// Edge lines: along closed sides of the centre square and along both sides of open arms.
void EdgeLines(MeshBuilder& b, Arms arms) {
    b.SetColor(kWhitePaint);
    const float w = kLineWidth * 0.5f, e = kEdgeLine;
    // Closed sides.
    if (!arms.north) Stripe(b, -e - w, e - w, e + w, e + w);
    if (!arms.south) Stripe(b, -e - w, -e - w, e + w, -e + w);
    if (!arms.east) Stripe(b, e - w, -e - w, e + w, e + w);
    if (!arms.west) Stripe(b, -e - w, -e - w, -e + w, e + w);
    // Open arms: two lines each from the centre square to the tile edge.
    if (arms.north) {
        Stripe(b, -e - w, e - w, -e + w, kHalf);
        Stripe(b, e - w, e - w, e + w, kHalf);
    }
    if (arms.south) {
        Stripe(b, -e - w, -kHalf, -e + w, -e + w);
        Stripe(b, e - w, -kHalf, e + w, -e + w);
    }
    if (arms.east) {
        Stripe(b, e - w, -e - w, kHalf, -e + w);
        Stripe(b, e - w, e - w, kHalf, e + w);
    }
    if (arms.west) {
        Stripe(b, -kHalf, -e - w, -e + w, -e + w);
        Stripe(b, -kHalf, e - w, -e + w, e + w);
    }
}

// Junction arms: a short dashed centre line and a stop line across the incoming lane.
void JunctionMouths(MeshBuilder& b, Arms arms) {
    const float w = kLineWidth * 0.5f, stop = 0.35f, mouth = kLane + 0.15f;
    b.SetColor(kWhitePaint);
    if (arms.north) {
        Stripe(b, -w, mouth + stop + 0.3f, w, kHalf);
        Stripe(b, 0.0f, mouth, kEdgeLine, mouth + stop);
    }
    if (arms.south) {
        Stripe(b, -w, -kHalf, w, -mouth - stop - 0.3f);
        Stripe(b, -kEdgeLine, -mouth - stop, 0.0f, -mouth);
    }
    if (arms.east) {
        Stripe(b, mouth + stop + 0.3f, -w, kHalf, w);
        Stripe(b, mouth, -kEdgeLine, mouth + stop, 0.0f);
    }
    if (arms.west) {
        Stripe(b, -kHalf, -w, -mouth - stop - 0.3f, w);
        Stripe(b, -mouth - stop, 0.0f, -mouth, kEdgeLine);
    }
}

Mesh Junction(Arms arms) {
    MeshBuilder b;
    Ground(b, arms);
    EdgeLines(b, arms);
    JunctionMouths(b, arms);
    return b.Build();
}

// Convex polygon in the XY plane (counter-clockwise seen from -Z), extruded from z0 to z1.
void PlatePrism(MeshBuilder& b, const std::vector<glm::vec2>& poly, float z0, float z1,
                const glm::vec4& front, const glm::vec4& back, const glm::vec4& side) {
    glm::vec2 c(0.0f);
    for (const auto& p : poly) c += p;
    c /= static_cast<float>(poly.size());
    const glm::vec3 mid(c, (z0 + z1) * 0.5f);
    const size_t n = poly.size();
    for (size_t i = 0; i < n; ++i) {
        const glm::vec2 p = poly[i], q = poly[(i + 1) % n];
        b.SetColor(front);
        b.AddTriangleOutward({c, z0}, {p, z0}, {q, z0}, mid);
        b.SetColor(back);
        b.AddTriangleOutward({c, z1}, {p, z1}, {q, z1}, mid);
        b.SetColor(side);
        b.AddQuadOutward({p, z0}, {q, z0}, {q, z1}, {p, z1}, mid);
    }
}

std::vector<glm::vec2> RegularPolygon(int sides, float radius, float startAngle, glm::vec2 c) {
    std::vector<glm::vec2> out;
    for (int i = 0; i < sides; ++i) {
        const float a = startAngle + 2.0f * kPi * static_cast<float>(i) / static_cast<float>(sides);
        out.push_back(c + radius * glm::vec2(std::cos(a), std::sin(a)));
    }
    return out;
}
}  // namespace

Mesh RoadMeshFactory::Straight() {
    MeshBuilder b;
    const Arms arms{true, false, true, false};
    Ground(b, arms);
    EdgeLines(b, arms);
    b.SetColor(kWhitePaint);
    DashesZ(b, 0.0f, -kHalf, kHalf, 2.0f, 1.333f);
    return b.Build();
}

Mesh RoadMeshFactory::Corner() {
    MeshBuilder b;
    const Arms arms{true, true, false, false};
    Ground(b, arms);
    EdgeLines(b, arms);
    b.SetColor(kYellowPaint);
    const float w = kLineWidth * 0.5f;
    Stripe(b, -w, -w, w, kHalf);
    Stripe(b, w, -w, kHalf, w);
    return b.Build();
}

Mesh RoadMeshFactory::TJunction() { return Junction({true, true, false, true}); }

Mesh RoadMeshFactory::Crossing() { return Junction({true, true, true, true}); }

Mesh RoadMeshFactory::Zebra() {
    MeshBuilder b;
    const Arms arms{true, false, true, false};
    Ground(b, arms);
    EdgeLines(b, arms);
    b.SetColor(kWhitePaint);
    const float band = 1.6f;
    DashesZ(b, 0.0f, band + 0.6f, kHalf, 1.2f, 0.8f);
    DashesZ(b, 0.0f, -kHalf, -band - 0.6f, 1.2f, 0.8f);
    for (float x = -kEdgeLine + 0.15f; x + 0.5f <= kEdgeLine; x += 1.0f)
        Stripe(b, x, -band, x + 0.5f, band);
    return b.Build();
}

Mesh RoadMeshFactory::Arrow() {
    MeshBuilder b;
    b.SetColor(kWhitePaint);
    const float y = 0.03f, shaft = 0.14f, head = 0.34f, neck = 0.1f;
    // Shaft box and head prism, each convex so fans and outward faces stay simple.
    b.AddBox({-shaft, 0.0f, -0.5f}, {shaft, y, neck});
    const glm::vec3 mid(0.0f, y * 0.5f, 0.25f);
    const glm::vec3 l0(-head, 0.0f, neck), r0(head, 0.0f, neck), t0(0.0f, 0.0f, 0.5f);
    const glm::vec3 up(0.0f, y, 0.0f);
    b.AddTriangleOutward(l0 + up, r0 + up, t0 + up, mid);
    b.AddTriangleOutward(l0, r0, t0, mid);
    b.AddQuadOutward(l0, r0, r0 + up, l0 + up, mid);
    b.AddQuadOutward(r0, t0, t0 + up, r0 + up, mid);
    b.AddQuadOutward(t0, l0, l0 + up, t0 + up, mid);
    return b.Build();
}

Mesh RoadMeshFactory::Sign(SignShape shape) {
    const glm::vec4 red(0.86f, 0.12f, 0.14f, 1.0f);
    const glm::vec4 white(0.97f, 0.97f, 0.97f, 1.0f);
    const glm::vec4 blue(0.12f, 0.38f, 0.80f, 1.0f);
    const glm::vec4 metal(0.62f, 0.64f, 0.68f, 1.0f);
    const float plateY = 2.1f;
    MeshBuilder b;
    b.SetColor(metal);
    const glm::vec2 post[] = {{0.045f, 0.0f}, {0.045f, plateY}};
    MeshFactory::Lathe(b, post, 2, 8, false, true);
    // The plate is a rim prism with a thinner face prism in front of it.
    const glm::vec2 c(0.0f, plateY);
    std::vector<glm::vec2> outer, inner;
    glm::vec4 rim = red, face = white;
    switch (shape) {
        case SignShape::Round:
            outer = RegularPolygon(20, 0.36f, 0.0f, c);
            inner = RegularPolygon(20, 0.28f, 0.0f, c);
            break;
        case SignShape::Triangle:
            outer = RegularPolygon(3, 0.46f, 0.5f * kPi, c);
            inner = RegularPolygon(3, 0.32f, 0.5f * kPi, c);
            break;
        case SignShape::Octagon:
            outer = RegularPolygon(8, 0.38f, kPi / 8.0f, c);
            inner = RegularPolygon(8, 0.33f, kPi / 8.0f, c);
            rim = white;
            face = red;
            break;
        case SignShape::Square:
            outer = RegularPolygon(4, 0.42f, kPi / 4.0f, c);
            inner = RegularPolygon(4, 0.36f, kPi / 4.0f, c);
            rim = white;
            face = blue;
            break;
    }
    PlatePrism(b, outer, -0.08f, -0.05f, rim, metal, metal);
    PlatePrism(b, inner, -0.086f, -0.08f, face, face, face);
    return b.Build();
}

}  // namespace engine
