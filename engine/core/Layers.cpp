/*
 * Holds one process-wide table of layer names and a collision bit matrix, built on first use.
 * Names turn into indices by a linear search, and GetMask builds on that. Collision writes go to
 * both rows of a pair, so Collides can read either one.
 */
#include "engine/core/Layers.h"

#include <array>

namespace engine {
namespace {
struct Table {
    std::array<std::string, Layers::kCount> names;
    std::array<uint32_t, Layers::kCount> collides;
    Table() { Reset(); }
    void Reset() {
        names.fill("");
        names[0] = "Default";
        names[1] = "TransparentFX";
        names[2] = "Ignore Raycast";
        names[4] = "Water";
        names[5] = "UI";
        collides.fill(0xFFFFFFFFu);
    }
};
Table& T() {
    static Table t;
    return t;
}
}  // namespace

int Layers::NameToLayer(const std::string& name) {
    // Unnamed slots hold "", so without this an empty name would match slot 3 after a reset.
    if (name.empty()) return -1;
    for (int i = 0; i < kCount; ++i)
        if (T().names[i] == name) return i;
    return -1;
}

const std::string& Layers::LayerToName(int layer) {
    static const std::string none;
    return (layer >= 0 && layer < kCount) ? T().names[layer] : none;
}

void Layers::SetName(int layer, const std::string& name) {
    if (layer >= 0 && layer < kCount) T().names[layer] = name;
}

void Layers::SetCollision(int a, int b, bool collide) {
    if (a < 0 || b < 0 || a >= kCount || b >= kCount) return;
    // Row x holds one bit per partner y: SetCollision(4, 5, false) clears bit 5 of row 4, then bit
    // 4 of row 5.
    auto set = [&](int x, int y) {
        if (collide) T().collides[x] |= (1u << y);
        else T().collides[x] &= ~(1u << y);
    };
    set(a, b);
    set(b, a);
}

bool Layers::Collides(int a, int b) {
    if (a < 0 || b < 0 || a >= kCount || b >= kCount) return false;
    return (T().collides[a] >> b) & 1u;
}

uint32_t Layers::GetMask(std::initializer_list<const char*> names) {
    uint32_t m = 0;
    // Unknown names add no bit; "Water" and "UI" give 0x30.
    for (const char* n : names)
        if (int l = NameToLayer(n); l >= 0) m |= 1u << l;
    return m;
}

void Layers::Reset() { T().Reset(); }

}  // namespace engine
