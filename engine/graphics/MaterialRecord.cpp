/*
 * Converts between the plain record that scene data holds and the render material, field by field
 * in both directions. A field added to the record has to be copied in both functions, or it is
 * lost on a round trip through the data.
 */
#include "engine/graphics/MaterialRecord.h"

namespace engine {

Material MaterialRecord::ToMaterial() const {
    Material m(name, color.vec());
    m.emissionColor = emission.vec();
    for (const auto& k : keywords) m.EnableKeyword(k);
    m.textureName = texture;
    m.mainTextureOffset = textureOffset;
    m.mainTextureScale = textureScale;
    m.transparent = transparent;
    m.unlit = unlit;
    return m;
}

MaterialRecord MaterialRecord::From(const Material& m) {
    MaterialRecord r;
    r.name = m.name;
    r.color = Color(m.color.r, m.color.g, m.color.b, m.color.a);
    r.emission = Color(m.emissionColor.r, m.emissionColor.g, m.emissionColor.b, m.emissionColor.a);
    r.keywords.assign(m.Keywords().begin(), m.Keywords().end());
    r.texture = m.textureName;
    r.textureOffset = m.mainTextureOffset;
    r.textureScale = m.mainTextureScale;
    r.transparent = m.transparent;
    r.unlit = m.unlit;
    return r;
}

}  // namespace engine
