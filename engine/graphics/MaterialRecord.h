/*
 * Holds a material's settings as plain values that the codec reads and writes by field name, apart
 * from the render Material itself. Reflect binds each member to its key, while ToMaterial and From
 * carry the values across, so a new setting needs an entry in all three.
 */
#pragma once
#include <glm/vec2.hpp>
#include <string>
#include <vector>

#include "engine/core/Codec.h"
#include "engine/render/Material.h"

namespace engine {

// A material as scene data writes it:
//   {"name": "BrakeLight", "color": "#FF2020", "emission": "#FF0000", "keywords": ["_EMISSION"],
//    "texture": "asphalt", "textureOffset": [0, 0], "textureScale": [1, 1],
//    "transparent": false, "unlit": false}
struct MaterialRecord {
    // Empty for a private material; only named records are entered in the MaterialLibrary.
    std::string name;
    Color color = Color::White();
    Color emission = Color::Black();
    std::vector<std::string> keywords;
    std::string texture;
    glm::vec2 textureOffset{0.0f};
    glm::vec2 textureScale{1.0f};
    bool transparent = false;
    bool unlit = false;

    static void Reflect(RecordReflect<MaterialRecord>& r) {
        r.field("name", &MaterialRecord::name)
            .field("color", &MaterialRecord::color)
            .field("emission", &MaterialRecord::emission)
            .field("keywords", &MaterialRecord::keywords)
            .field("texture", &MaterialRecord::texture)
            .field("textureOffset", &MaterialRecord::textureOffset)
            .field("textureScale", &MaterialRecord::textureScale)
            .field("transparent", &MaterialRecord::transparent)
            .field("unlit", &MaterialRecord::unlit);
    }

    Material ToMaterial() const;
    static MaterialRecord From(const Material& m);
};

}  // namespace engine
