/*
 * Scatters copies of a library mesh over rectangles and bakes them into one mesh. Start hashes the
 * settings into a library name, builds the mesh if that name is not registered yet, and hands the
 * name to the MeshRenderer on the same object. Positions, sizes, turns and tints come from one
 * seeded generator drawn in a fixed order, so adding, removing or moving a draw in Build changes
 * existing layouts.
 */
#include "engine/graphics/MeshScatter.h"

#include <cstdio>
#include <glm/gtc/matrix_transform.hpp>
#include <random>

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshLibrary.h"

namespace engine {

ENGINE_REFLECT(MeshScatter, Behaviour) {
    r.field("mesh", &MeshScatter::mesh)
        .field("zones", &MeshScatter::zones)
        .field("keepOut", &MeshScatter::keepOut)
        .field("perSquareMetre", &MeshScatter::perSquareMetre)
        .field("width", &MeshScatter::width)
        .field("heightRatio", &MeshScatter::heightRatio)
        .field("tints", &MeshScatter::tints)
        .field("seed", &MeshScatter::seed);
}

Mesh MeshScatter::Build() const {
    count_ = 0;
    MeshBuilder b;
    auto piece = MeshLibrary::Get(mesh);
    if (!piece) return b.Build();
    // A fixed engine and explicit arithmetic (no library distributions, whose results differ
    // between standard libraries), so a seed gives the same ground everywhere.
    std::mt19937 rng(static_cast<uint32_t>(seed));
    // Drops the low 8 of 32 bits. The 24 left fit a float exactly, so the result runs from 0 up to
    // but not including 1.
    auto unit = [&rng] { return static_cast<float>(rng() >> 8) / static_cast<float>(1u << 24); };
    for (const glm::vec4& z : zones) {
        const float area = std::max(0.0f, z.y - z.x) * std::max(0.0f, z.w - z.z);
        // Rounded down: a 10 by 25 m zone at the default 1/60 per square metre gives 4 tries, not
        // 4.17. An inverted rectangle counts as zero area and gives none.
        const int n = static_cast<int>(area * perSquareMetre);
        for (int i = 0; i < n; ++i) {
            const float x = z.x + (z.y - z.x) * unit(), zz = z.z + (z.w - z.z) * unit();
            const float w = width.x + (width.y - width.x) * unit();
            const float yaw = 6.2831853f * unit();
            const Color tint = tints.empty() ? Color::White() : tints[rng() % tints.size()];
            bool bare = false;
            for (const glm::vec4& k : keepOut)
                bare = bare || (x >= k.x && x <= k.y && zz >= k.z && zz <= k.w);
            // Skipped only after its random draws are made, so editing keepOut does not shift the
            // copies that remain.
            if (bare) continue;
            glm::mat4 m = glm::translate(glm::mat4(1.0f), {x, 0.0f, zz});
            m = glm::rotate(m, yaw, {0.0f, 1.0f, 0.0f});
            m = glm::scale(m, {w, w * heightRatio, w});
            b.SetTransform(m);
            b.SetColor(tint.vec());
            b.Append(*piece);
            ++count_;
        }
    }
    return b.Build();
}

std::string MeshScatter::MeshName() const {
    // Everything that shapes the mesh goes into the name, so equal settings share one mesh and
    // a different setting never picks up a stale one.
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](const void* p, size_t n) {
        for (size_t i = 0; i < n; ++i)
            h = (h ^ static_cast<const unsigned char*>(p)[i]) * 1099511628211ull;
    };
    mix(mesh.data(), mesh.size());
    // The length goes in before each list, so moving the last zone to the front of keepOut changes
    // the hashed bytes although the rectangles keep their order.
    for (const auto* list : {&zones, &keepOut}) {
        const size_t n = list->size();
        mix(&n, sizeof n);
        for (const glm::vec4& v : *list) mix(&v, sizeof v);
    }
    mix(&perSquareMetre, sizeof perSquareMetre);
    mix(&width, sizeof width);
    mix(&heightRatio, sizeof heightRatio);
    for (const Color& c : tints) mix(&c, sizeof c);
    mix(&seed, sizeof seed);
    char buf[40];
    std::snprintf(buf, sizeof buf, "scatter:%016llx", static_cast<unsigned long long>(h));
    return buf;
}

void MeshScatter::Start() {
    auto* r = GetComponent<MeshRenderer>();
    if (!r) return;
    const std::string name = MeshName();
    if (!MeshLibrary::Has(name)) MeshLibrary::Register(name, Build());
    r->mesh = name;
}

}  // namespace engine
