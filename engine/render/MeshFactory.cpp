/*
 * Builds meshes from a few size parameters: boxes, surfaces of revolution, flat tiles and small
 * props. Most methods fill a local MeshBuilder and return its Build(). Round shapes describe a
 * profile of (radius, y) points and let Lathe sweep it about the Y axis. Where the outward calls
 * are used, a point behind the face decides the winding, so the corner order need only go round
 * the face. GroundMottle writes its shared-corner surface straight into the mesh arrays and then
 * splices a built mesh onto it.
 */
#include "engine/render/MeshFactory.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <vector>

#include "engine/render/TextureFactory.h"

namespace engine {

namespace {
constexpr float kPi = 3.14159265358979f;

// Angle 0 lies on +X and a quarter turn on +Z.
glm::vec3 Ring(float radius, float y, float angle) {
    return {radius * std::cos(angle), y, radius * std::sin(angle)};
}
}  // namespace

Mesh MeshFactory::Box(const glm::vec3& size) {
    MeshBuilder b;
    b.AddBox(-size * 0.5f, size * 0.5f);
    return b.Build();
}

// Each box corner is replaced by points that lie at h on one axis and at `in` on the others. For
// size 2 and bevel 0.2, h is 1 and `in` is 0.8: faces span -0.8 to 0.8 at distance 1, and chamfers
// join (1, 0.8) to (0.8, 1). With bevel 0 the strips and corner triangles have no area, so
// AddTriangle drops them and a plain box remains.
Mesh MeshFactory::BevelBox(const glm::vec3& size, float bevel) {
    const glm::vec3 h = size * 0.5f;
    // The 0.999 limit keeps the inset faces from shrinking to nothing along the shortest side.
    const float e = std::clamp(bevel, 0.0f, std::min({h.x, h.y, h.z}) * 0.999f);
    const glm::vec3 in = h - glm::vec3(e);
    MeshBuilder b;
    const glm::vec3 c(0.0f);
    // One face per axis and sign, inset by the bevel.
    for (int axis = 0; axis < 3; ++axis) {
        // u and v follow axis cyclically, so the corners below run counter-clockwise for s = 1
        // only; AddQuadOutward reverses them for s = -1.
        const int u = (axis + 1) % 3, v = (axis + 2) % 3;
        for (float s : {-1.0f, 1.0f}) {
            glm::vec3 p[4];
            const float us[4] = {-1, 1, 1, -1}, vs[4] = {-1, -1, 1, 1};
            for (int k = 0; k < 4; ++k) {
                p[k][axis] = s * h[axis];
                p[k][u] = us[k] * in[u];
                p[k][v] = vs[k] * in[v];
            }
            b.AddQuadOutward(p[0], p[1], p[2], p[3], c);
        }
    }
    // One chamfer strip per edge: between the faces of two axes, running along the third.
    for (int run = 0; run < 3; ++run) {
        const int a1 = (run + 1) % 3, a2 = (run + 2) % 3;
        for (float s1 : {-1.0f, 1.0f}) {
            for (float s2 : {-1.0f, 1.0f}) {
                glm::vec3 p[4];
                for (int k = 0; k < 4; ++k) {
                    // Corners 0 and 1 lie on the border of the a1 face, 2 and 3 on that of the a2
                    // face. They reuse the same h and `in` values as those faces, so the edges
                    // meet without gaps.
                    const bool onFirst = k < 2;
                    p[k][run] = (k == 0 || k == 3) ? -in[run] : in[run];
                    p[k][a1] = s1 * (onFirst ? h[a1] : in[a1]);
                    p[k][a2] = s2 * (onFirst ? in[a2] : h[a2]);
                }
                b.AddQuadOutward(p[0], p[1], p[2], p[3], c);
            }
        }
    }
    // One triangle per corner.
    for (float sx : {-1.0f, 1.0f})
        for (float sy : {-1.0f, 1.0f})
            for (float sz : {-1.0f, 1.0f}) {
                // An odd number of negative signs mirrors the triangle, so its winding is left to
                // the outward test against the centre.
                const glm::vec3 s(sx, sy, sz);
                b.AddTriangleOutward(s * glm::vec3(h.x, in.y, in.z), s * glm::vec3(in.x, h.y, in.z),
                                     s * glm::vec3(in.x, in.y, h.z), c);
            }
    return b.Build();
}

// Sweeps each profile segment round the axis as a strip of quads, u running round and v along the
// profile. With count 1 the wall loop does not run, so only caps come out and the division by
// count - 1 is not reached. A cap reads the first or last point, so it needs a count of at least
// 1.
void MeshFactory::Lathe(MeshBuilder& b, const glm::vec2* profile, int count, int segments,
                        bool capBottom, bool capTop) {
    segments = std::max(segments, 3);
    const float step = 2.0f * kPi / static_cast<float>(segments);
    // The solid lies on the axis side of a profile walked upward, so the face normal is the
    // profile direction turned outward: (dy, -dr) in (radius, y). Walking down faces inward.
    for (int i = 0; i + 1 < count; ++i) {
        const glm::vec2 p0 = profile[i], p1 = profile[i + 1];
        const float v0 = static_cast<float>(i) / static_cast<float>(count - 1);
        const float v1 = static_cast<float>(i + 1) / static_cast<float>(count - 1);
        for (int s = 0; s < segments; ++s) {
            const float a0 = step * static_cast<float>(s), a1 = a0 + step;
            const float u0 = static_cast<float>(s) / static_cast<float>(segments);
            const float u1 = static_cast<float>(s + 1) / static_cast<float>(segments);
            const glm::vec3 q[4] = {Ring(p0.x, p0.y, a0), Ring(p0.x, p0.y, a1),
                                    Ring(p1.x, p1.y, a1), Ring(p1.x, p1.y, a0)};
            const float mid = (a0 + a1) * 0.5f;
            // This is the outward direction at the middle of the quad. A cylinder wall walked
            // upward gives a purely radial vector; a cone from (r, 0) to (0, h) gives h outward
            // plus r upward, leaning along its slope.
            const glm::vec3 expected =
                glm::vec3(std::cos(mid), 0.0f, std::sin(mid)) * (p1.y - p0.y) +
                glm::vec3(0.0f, -(p1.x - p0.x), 0.0f);
            // A point just behind the face, not the axis, serves as `inside`. That is what lets a
            // downward profile produce a wall facing the axis.
            const glm::vec3 inside = (q[0] + q[1] + q[2] + q[3]) * 0.25f - expected;
            b.AddQuadOutward(q[0], q[1], q[2], q[3], inside, {u0, v0}, {u1, v0}, {u1, v1},
                             {u0, v1});
        }
    }
    auto cap = [&](const glm::vec2& p, float dir) {
        // A profile that ends on the axis is already closed there.
        if (p.x <= 0.0f) return;
        const glm::vec3 centre(0.0f, p.y, 0.0f);
        // One unit behind the disc, so dir = 1 faces the cap up and dir = -1 faces it down.
        const glm::vec3 inside(0.0f, p.y - dir, 0.0f);
        for (int s = 0; s < segments; ++s) {
            const float a0 = step * static_cast<float>(s), a1 = a0 + step;
            b.AddTriangleOutward(centre, Ring(p.x, p.y, a0), Ring(p.x, p.y, a1), inside);
        }
    };
    if (capBottom) cap(profile[0], -1.0f);
    if (capTop) cap(profile[count - 1], 1.0f);
}

Mesh MeshFactory::Cylinder(float radius, float height, int segments) {
    MeshBuilder b;
    const glm::vec2 profile[] = {{radius, -height * 0.5f}, {radius, height * 0.5f}};
    Lathe(b, profile, 2, segments, true, true);
    return b.Build();
}

// The base sits at y = 0 and the tip at `height`, unlike Cylinder, which is centred on the origin.
// At the tip two corners of each quad meet, so one triangle per segment remains.
Mesh MeshFactory::Cone(float radius, float height, int segments) {
    MeshBuilder b;
    const glm::vec2 profile[] = {{radius, 0.0f}, {0.0f, height}};
    Lathe(b, profile, 2, segments, true, false);
    return b.Build();
}

Mesh MeshFactory::Sphere(float radius, int segments, int rings) {
    rings = std::max(rings, 3);
    std::vector<glm::vec2> profile;
    for (int i = 0; i <= rings; ++i) {
        // Latitude runs from the south pole to the north, so the profile walks upward and faces
        // out; 4 rings give -90, -45, 0, 45 and 90 degrees. The pole radii are set to exactly 0
        // because the cosine of a rounded half pi is not, which would leave sliver faces.
        const float t = -0.5f * kPi + kPi * static_cast<float>(i) / static_cast<float>(rings);
        profile.push_back(
            {i == 0 || i == rings ? 0.0f : radius * std::cos(t), radius * std::sin(t)});
    }
    MeshBuilder b;
    Lathe(b, profile.data(), static_cast<int>(profile.size()), segments, false, false);
    return b.Build();
}

Mesh MeshFactory::Capsule(float radius, float height, int segments) {
    // Half the length of the straight part: radius 0.5 and height 2 give 0.5, with tips at -1 and
    // 1. A height below twice the radius gives 0, and the result is a full sphere, taller than
    // asked.
    const float half = std::max(height * 0.5f - radius, 0.0f);
    const int capRings = 4;
    std::vector<glm::vec2> profile;
    for (int i = 0; i <= capRings; ++i) {
        const float t = -0.5f * kPi + 0.5f * kPi * static_cast<float>(i) / capRings;
        profile.push_back({i == 0 ? 0.0f : radius * std::cos(t), -half + radius * std::sin(t)});
    }
    // Both loops include their equator point, and the segment between those two points forms the
    // straight wall. When `half` is 0 the points coincide and the wall is dropped as degenerate.
    for (int i = 0; i <= capRings; ++i) {
        const float t = 0.5f * kPi * static_cast<float>(i) / capRings;
        profile.push_back(
            {i == capRings ? 0.0f : radius * std::cos(t), half + radius * std::sin(t)});
    }
    MeshBuilder b;
    Lathe(b, profile.data(), static_cast<int>(profile.size()), segments, false, false);
    return b.Build();
}

Mesh MeshFactory::Plane(float size, float tiles, int subdivisions) {
    subdivisions = std::max(subdivisions, 1);
    MeshBuilder b;
    const float cell = size / static_cast<float>(subdivisions);
    const float h = size * 0.5f;
    for (int i = 0; i < subdivisions; ++i)
        for (int j = 0; j < subdivisions; ++j) {
            const float x0 = -h + cell * static_cast<float>(i), x1 = x0 + cell;
            const float z0 = -h + cell * static_cast<float>(j), z1 = z0 + cell;
            // Computed from the position, not per cell, so the texture runs on across cells. With
            // size 10 and 4 tiles, x = 0 gives u = 5 / 10 * 4 = 2.
            auto uv = [&](float x, float z) {
                return glm::vec2((x + h) / size * tiles, (z + h) / size * tiles);
            };
            // Counter-clockwise seen from above (+Y).
            b.AddQuad({x0, 0.0f, z0}, {x0, 0.0f, z1}, {x1, 0.0f, z1}, {x1, 0.0f, z0}, uv(x0, z0),
                      uv(x0, z1), uv(x1, z1), uv(x1, z0));
        }
    return b.Build();
}

Mesh MeshFactory::Quad(float size) {
    const float h = size * 0.5f;
    MeshBuilder b;
    // Faces -Z. Starting at +X puts u = 0 on the left for a viewer on that side with +Y up.
    b.AddQuad({h, -h, 0.0f}, {-h, -h, 0.0f}, {-h, h, 0.0f}, {h, h, 0.0f}, {0, 0}, {1, 0}, {1, 1},
              {0, 1});
    return b.Build();
}

Mesh MeshFactory::Wheel(float radius, float width, int segments) {
    const glm::vec4 tyre(0.16f, 0.16f, 0.18f, 1.0f);
    const glm::vec4 hub(0.78f, 0.79f, 0.82f, 1.0f);
    const float hw = width * 0.5f;
    const float hubR = radius * 0.62f;
    // At most 40% of the half width, so the recesses on the two sides cannot meet: width 0.1 gives
    // 0.02, width 0.2 gives the full 0.03.
    const float inset = std::min(0.03f, hw * 0.4f);
    MeshBuilder b;
    // Built upright along Y, then laid on its side so the axle runs along X.
    b.SetTransform(glm::rotate(glm::mat4(1.0f), 0.5f * kPi, glm::vec3(0, 0, 1)));
    b.SetColor(tyre);
    const glm::vec2 outer[] = {{hubR, -hw},         {radius * 0.94f, -hw}, {radius, -hw * 0.7f},
                               {radius, hw * 0.7f}, {radius * 0.94f, hw},  {hubR, hw}};
    // Runs up the outside from hub edge to hub edge, forming both side walls and the tread. It
    // needs no caps, as the hub discs close the middle.
    Lathe(b, outer, 6, segments, false, false);
    // Darkening scales alpha to 0.8 as well; the added 0.2 brings it back to 1.
    b.SetColor(hub * 0.8f + glm::vec4(0, 0, 0, 0.2f));
    // The walls of the rim well face the axle, so their profiles walk downward.
    const glm::vec2 well[] = {{hubR, hw}, {hubR, hw - inset}};
    const glm::vec2 wellBack[] = {{hubR, -hw + inset}, {hubR, -hw}};
    Lathe(b, well, 2, segments, false, false);
    Lathe(b, wellBack, 2, segments, false, false);
    b.SetColor(hub);
    // One-point profiles make Lathe emit the cap disc alone.
    const glm::vec2 faceTop[] = {{hubR, hw - inset}};
    const glm::vec2 faceBottom[] = {{hubR, -hw + inset}};
    Lathe(b, faceTop, 1, segments, false, true);
    Lathe(b, faceBottom, 1, segments, true, false);
    return b.Build();
}

Mesh MeshFactory::TrafficCone(float height) {
    const glm::vec4 orange(1.0f, 0.45f, 0.1f, 1.0f);
    const glm::vec4 white(0.96f, 0.96f, 0.96f, 1.0f);
    const float base = height * 0.05f;
    const float r0 = height * 0.21f, r1 = height * 0.03f;
    // Linear from r0 at the top of the foot to r1 at the tip. Neighbouring bands evaluate it at
    // the same height and so join exactly: for height 1 the lower band edge is at y = 0.449 with
    // radius 0.1344.
    auto radiusAt = [&](float y) { return r0 + (r1 - r0) * (y - base) / (height - base); };
    MeshBuilder b;
    b.SetColor(orange * glm::vec4(0.8f, 0.8f, 0.8f, 1.0f));
    const float foot = height * 0.27f;
    b.AddBox({-foot, 0.0f, -foot}, {foot, base, foot});
    const float bandLo = base + (height - base) * 0.42f;
    const float bandHi = base + (height - base) * 0.62f;
    const float ys[] = {base, bandLo, bandHi, height};
    for (int i = 0; i < 3; ++i) {
        b.SetColor(i == 1 ? white : orange);
        const glm::vec2 profile[] = {{radiusAt(ys[i]), ys[i]}, {radiusAt(ys[i + 1]), ys[i + 1]}};
        // Only the top band is capped, because r1 is not zero. The open bottom rests on the foot,
        // whose half width of 0.27 exceeds the 0.21 radius.
        Lathe(b, profile, 2, 12, false, i == 2);
    }
    return b.Build();
}

Mesh MeshFactory::GrassTuft(int blades) {
    MeshBuilder b;
    blades = std::max(blades, 1);
    // Each blade is a three-sided spike: closed on the sides, so it reads from every direction
    // with back faces culled, at three triangles a blade.
    for (int i = 0; i < blades; ++i) {
        // A fixed golden-angle spiral spreads the roots without any random state.
        const float a = 2.39996f * static_cast<float>(i);
        // The square root spaces roots evenly by area; without it they would crowd the centre. The
        // radius stays below 0.32.
        const float r = 0.32f * std::sqrt((static_cast<float>(i) + 0.5f) / blades);
        const glm::vec3 root(r * std::cos(a), 0.0f, r * std::sin(a));
        // Stepping by 5 modulo `blades` mixes tall and short neighbours: with 7 blades, blade 1
        // gets 0.65 + 0.35 * 5 / 7 = 0.9. The result stays below 1.
        const float height = 0.65f + 0.35f * static_cast<float>((i * 5) % blades) / blades;
        // Scaling the root by 1.6 leans each blade outward, more so the further it stands from the
        // centre.
        const glm::vec3 tip = root * 1.6f + glm::vec3(0.0f, height, 0.0f);
        const float w = 0.07f;
        glm::vec3 base[3];
        for (int k = 0; k < 3; ++k) {
            const float t = a + 2.0f * kPi * static_cast<float>(k) / 3.0f;
            base[k] = root + glm::vec3(w * std::cos(t), 0.0f, w * std::sin(t));
        }
        // The centroid of the four corners lies inside the spike, so it suits the outward test for
        // all three sides.
        const glm::vec3 inside = (base[0] + base[1] + base[2] + tip) * 0.25f;
        for (int k = 0; k < 3; ++k) {
            // Alternate sides a little lighter, as light catches one face of a blade.
            b.SetColor(k == 0 ? glm::vec4(1.0f) : glm::vec4(0.82f, 0.86f, 0.8f, 1.0f));
            b.AddTriangleOutward(base[k], base[(k + 1) % 3], tip, inside);
        }
    }
    return b.Build();
}

namespace {
// Mixes two integers into a repeatable value from 0 to 1, both ends included. Unsigned overflow
// wraps by definition, and the 24 bits kept fit a float exactly.
float Hash01(uint32_t a, uint32_t b) {
    uint32_t h = a * 374761393u + b * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xffffffu) / static_cast<float>(0xffffff);
}
}  // namespace

Mesh MeshFactory::GroundMottle(int grid, int speckles, float low, uint32_t seed, float fleckSize) {
    grid = std::max(grid, 1);
    // Shared corners (not MeshBuilder's faceted faces) so the shade blends across each cell;
    // the surface is flat, so one normal serves every corner.
    Mesh m;
    const int n = grid + 1;
    const int period = grid * 16;
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            const float u = static_cast<float>(i) / grid, v = static_cast<float>(j) / grid;
            // Wrapping noise, so neighbouring tiles of the same mesh meet without a seam.
            const float t =
                TextureFactory::TileNoise((i % grid) * 16, (j % grid) * 16, period, 3, seed);
            // Stretches the contrast: noise up to 0.1875 gives `low`, and from 0.8125 upward gives
            // full white.
            const float shade = low + (1.0f - low) * std::clamp(t * 1.6f - 0.3f, 0.0f, 1.0f);
            m.positions.push_back({u - 0.5f, 0.0f, v - 0.5f});
            m.normals.push_back({0.0f, 1.0f, 0.0f});
            m.uvs.push_back({u, v});
            m.colors.push_back({shade, shade, shade, 1.0f});
        }
    for (int j = 0; j < grid; ++j)
        for (int i = 0; i < grid; ++i) {
            // b is the next corner along x, c the next along z, d the one diagonally across. With
            // grid 2, n is 3 and the first cell uses 0, 1, 3 and 4.
            const uint32_t a = j * n + i, b = a + 1, c = a + n, d = c + 1;
            // Counter-clockwise seen from above (+Y).
            m.indices.insert(m.indices.end(), {a, c, d, a, d, b});
        }
    Mesh flecks;
    {
        MeshBuilder fb;
        for (int k = 0; k < speckles; ++k) {
            const float x = Hash01(k, seed) - 0.5f, z = Hash01(k, seed + 1) - 0.5f;
            const float r = (0.006f + 0.01f * Hash01(k, seed + 2)) * fleckSize;
            const float a = 6.2831853f * Hash01(k, seed + 3);
            const float dark = Hash01(k, seed + 4);
            // Mostly darker flecks (worn patches, dirt), a few light ones (stones, dry grass).
            const float shade = dark < 0.7f ? low - 0.08f * dark : 1.0f;
            fb.SetColor({shade, shade, shade, 1.0f});
            // f is e turned a quarter and shortened to 0.6, so a fleck is a rectangle of 2r by
            // 1.2r.
            const glm::vec2 e(std::cos(a) * r, std::sin(a) * r), f(-e.y * 0.6f, e.x * 0.6f);
            // The small lift keeps flecks from fighting the ground for the same depth.
            auto at = [&](glm::vec2 o) { return glm::vec3(x + o.x, 0.004f, z + o.y); };
            const glm::vec3 p0 = at(-e - f), p1 = at(e - f), p2 = at(e + f), p3 = at(-e + f);
            // Wound to face up whichever way the fleck turned.
            if (glm::cross(p1 - p0, p2 - p0).y > 0.0f)
                fb.AddQuad(p0, p1, p2, p3);
            else
                fb.AddQuad(p0, p3, p2, p1);
        }
        flecks = fb.Build();
    }
    // Must be read before the insert, since fleck indices count from 0 and have to be shifted past
    // the ground corners.
    const uint32_t base = static_cast<uint32_t>(m.positions.size());
    m.positions.insert(m.positions.end(), flecks.positions.begin(), flecks.positions.end());
    m.normals.insert(m.normals.end(), flecks.normals.begin(), flecks.normals.end());
    m.uvs.insert(m.uvs.end(), flecks.uvs.begin(), flecks.uvs.end());
    m.colors.insert(m.colors.end(), flecks.colors.begin(), flecks.colors.end());
    for (uint32_t i : flecks.indices) m.indices.push_back(base + i);
    m.RecalculateBounds();
    return m;
}

// Fills x and z from -0.5 to 0.5 and y from 0 to 1, with the ends and underside left open. Four
// blocks are 0.25 wide each, starting with red.
Mesh MeshFactory::KerbStripes(int blocks) {
    blocks = std::max(blocks, 1);
    MeshBuilder b;
    const glm::vec4 red(0.85f, 0.14f, 0.14f, 1.0f), white(0.96f, 0.96f, 0.96f, 1.0f);
    for (int k = 0; k < blocks; ++k) {
        const float x0 = -0.5f + static_cast<float>(k) / blocks, x1 = x0 + 1.0f / blocks;
        b.SetColor(k % 2 == 0 ? red : white);
        const glm::vec3 inside(0.5f * (x0 + x1), 0.5f, 0.0f);
        b.AddQuadOutward({x0, 1, -0.5f}, {x1, 1, -0.5f}, {x1, 1, 0.5f}, {x0, 1, 0.5f}, inside);
        b.AddQuadOutward({x0, 0, 0.5f}, {x1, 0, 0.5f}, {x1, 1, 0.5f}, {x0, 1, 0.5f}, inside);
        b.AddQuadOutward({x0, 0, -0.5f}, {x1, 0, -0.5f}, {x1, 1, -0.5f}, {x0, 1, -0.5f}, inside);
    }
    return b.Build();
}

}  // namespace engine
