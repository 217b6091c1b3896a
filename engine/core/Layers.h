#pragma once
#include <cstdint>
#include <string>

namespace engine {

// The 32 named layers and the table of which layers touch each other.
class Layers {
public:
    static constexpr int kCount = 32;
    static int NameToLayer(const std::string& name);  // -1 when unknown
    static const std::string& LayerToName(int layer);
    static void SetName(int layer, const std::string& name);
    static void SetCollision(int a, int b, bool collide);
    static bool Collides(int a, int b);
    // A mask of the named layers, for rays.
    static uint32_t GetMask(std::initializer_list<const char*> names);
    static constexpr uint32_t kAll = 0xFFFFFFFFu;
    // The layers rays hit unless told otherwise: all but "Ignore Raycast".
    static constexpr uint32_t kDefaultRaycast = ~(1u << 2);
    static void Reset();
};

}  // namespace engine
