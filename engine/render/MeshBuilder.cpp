/*
 * Turns faces into unshared vertices of one growing mesh. Quads, boxes and the outward variants
 * all end in AddTriangle, which applies the current transform, derives the normal and pushes three
 * vertices. Append takes another path: it copies vertices and indices as they are, so shared
 * vertices stay shared. Transform and colour are read when a face is added, so they must be set
 * first, and both survive Build.
 */
#include "engine/render/MeshBuilder.h"

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>
#include <utility>

namespace engine {

void MeshBuilder::PushVertex(const glm::vec3& p, const glm::vec3& n, const glm::vec2& uv,
                             const glm::vec4& color) {
    // Has to come before the position is pushed: the size at this moment is the index of the new
    // vertex.
    mesh_.indices.push_back(static_cast<uint32_t>(mesh_.positions.size()));
    mesh_.positions.push_back(p);
    mesh_.normals.push_back(n);
    mesh_.uvs.push_back(uv);
    mesh_.colors.push_back(color);
}

// The normal is taken from the transformed corners, so it fits a non-uniformly scaled face without
// a separate normal matrix.
void MeshBuilder::AddTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c,
                              const glm::vec2& ua, const glm::vec2& ub, const glm::vec2& uc) {
    const glm::vec3 wa = glm::vec3(transform_ * glm::vec4(a, 1.0f));
    const glm::vec3 wb = glm::vec3(transform_ * glm::vec4(b, 1.0f));
    const glm::vec3 wc = glm::vec3(transform_ * glm::vec4(c, 1.0f));
    glm::vec3 n = glm::cross(wb - wa, wc - wa);
    const float len = glm::length(n);
    if (len < 1e-12f) return;  // degenerate faces only cost fill and give NaN normals
    n /= len;
    PushVertex(wa, n, ua, color_);
    PushVertex(wb, n, ub, color_);
    PushVertex(wc, n, uc, color_);
}

void MeshBuilder::AddQuad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c,
                          const glm::vec3& d, const glm::vec2& ua, const glm::vec2& ub,
                          const glm::vec2& uc, const glm::vec2& ud) {
    // Splits along the a-c diagonal. If two neighbouring corners coincide, one half has no area
    // and AddTriangle drops it, leaving a single triangle.
    AddTriangle(a, b, c, ua, ub, uc);
    AddTriangle(a, c, d, ua, uc, ud);
}

// The side test runs before the transform, so `inside` must be in the same local space as the
// corners.
void MeshBuilder::AddTriangleOutward(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c,
                                     const glm::vec3& inside) {
    const glm::vec3 n = glm::cross(b - a, c - a);
    if (glm::dot(n, (a + b + c) / 3.0f - inside) >= 0.0f)
        AddTriangle(a, b, c);
    else
        AddTriangle(a, c, b);
}

void MeshBuilder::AddQuadOutward(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c,
                                 const glm::vec3& d, const glm::vec3& inside, const glm::vec2& ua,
                                 const glm::vec2& ub, const glm::vec2& uc, const glm::vec2& ud) {
    // The diagonals give a usable normal even when two corners meet (a pole of a sphere).
    const glm::vec3 n = glm::cross(c - a, d - b);
    // The reversed order keeps a and c and swaps b with d; the uvs are swapped alike, so each
    // corner keeps its own.
    if (glm::dot(n, (a + b + c + d) * 0.25f - inside) >= 0.0f)
        AddQuad(a, b, c, d, ua, ub, uc, ud);
    else
        AddQuad(a, d, c, b, ua, ud, uc, ub);
}

// Corners 0-3 lie at lo.z and 4-7 at hi.z, both loops counter-clockwise seen from +z, which is why
// the -z face lists its corners backwards. The windings rely on lo being below hi on each axis.
void MeshBuilder::AddBox(const glm::vec3& lo, const glm::vec3& hi) {
    const glm::vec3 p[8] = {{lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, hi.y, lo.z},
                            {lo.x, hi.y, lo.z}, {lo.x, lo.y, hi.z}, {hi.x, lo.y, hi.z},
                            {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z}};
    AddQuad(p[4], p[5], p[6], p[7]);  // +z
    AddQuad(p[1], p[0], p[3], p[2]);  // -z
    AddQuad(p[5], p[1], p[2], p[6]);  // +x
    AddQuad(p[0], p[4], p[7], p[3]);  // -x
    AddQuad(p[7], p[6], p[2], p[3]);  // +y
    AddQuad(p[0], p[1], p[5], p[4]);  // -y
}

void MeshBuilder::Append(const Mesh& mesh) {
    // The inverse transpose keeps normals perpendicular under uneven scale: with x scaled by 2,
    // (1, 1, 0) becomes (0.5, 1, 0) before normalizing. The transform must be invertible.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform_)));
    const uint32_t base = static_cast<uint32_t>(mesh_.positions.size());
    for (size_t i = 0; i < mesh.positions.size(); ++i) {
        mesh_.positions.push_back(glm::vec3(transform_ * glm::vec4(mesh.positions[i], 1.0f)));
        const glm::vec3 n = i < mesh.normals.size() ? mesh.normals[i] : glm::vec3(0, 1, 0);
        mesh_.normals.push_back(glm::normalize(normalMatrix * n));
        mesh_.uvs.push_back(i < mesh.uvs.size() ? mesh.uvs[i] : glm::vec2(0.0f));
        mesh_.colors.push_back((i < mesh.colors.size() ? mesh.colors[i] : glm::vec4(1.0f)) *
                               color_);
    }
    // A mirroring transform flips the winding; swap two corners to keep faces outward.
    const bool mirrored = glm::determinant(glm::mat3(transform_)) < 0.0f;
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        mesh_.indices.push_back(base + mesh.indices[i]);
        mesh_.indices.push_back(base + mesh.indices[mirrored ? i + 2 : i + 1]);
        mesh_.indices.push_back(base + mesh.indices[mirrored ? i + 1 : i + 2]);
    }
}

Mesh MeshBuilder::Build() {
    mesh_.RecalculateBounds();
    // Meshes live for the whole run (libraries, car bodies); the room the arrays grew into
    // while faces were added would stay allocated with them, up to as much again.
    mesh_.positions.shrink_to_fit();
    mesh_.normals.shrink_to_fit();
    mesh_.uvs.shrink_to_fit();
    mesh_.colors.shrink_to_fit();
    mesh_.indices.shrink_to_fit();
    Mesh out = std::move(mesh_);
    // The move copied the bounds without clearing them, so a fresh mesh is assigned to start the
    // next build clean.
    mesh_ = Mesh{};
    return out;
}

}  // namespace engine
