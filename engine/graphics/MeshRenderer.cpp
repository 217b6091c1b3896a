/*
 * Works out, on first use, which material a renderer draws with, and tracks whether that material
 * is its own. Names and overrides set before then are only stored; Resolve later takes the library
 * material as it is, or builds a private copy with the overrides on top. The flag own_ tells the
 * two apart: it has to be true before anything is written through material_, or every holder of
 * the shared material would change too.
 */
#include "engine/graphics/MeshRenderer.h"

#include "engine/anim/ColorTargets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/graphics/MaterialLibrary.h"
#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/OptionalCodec.h"

namespace engine {
namespace {

glm::vec4 Vec(const Color& c) { return c.vec(); }

// Colour and fade tweens drive the renderer's own material, leaving the shared one alone.
const bool kColorTarget = ColorTargets::Register<MeshRenderer>(
    [](MeshRenderer* r) {
        // Reading makes no copy; the setter's call to material() does.
        glm::vec4 c = r->sharedMaterial()->color;
        return Color(c.r, c.g, c.b, c.a);
    },
    [](MeshRenderer* r, const Color& c) { r->material()->color = c.vec(); });

}  // namespace

// A MeshFilter with an empty name counts as none, so the renderer's own mesh name is used.
std::string MeshRenderer::meshName() const {
    if (auto* f = GetComponent<MeshFilter>(); f && !f->mesh.empty()) return f->mesh;
    return mesh;
}

bool MeshRenderer::HasOverrides() const {
    return color_ || emission_ || keywords_ || texture_ || textureOffset_ || transparent_;
}

void MeshRenderer::ApplyOverrides(Material& m) const {
    if (color_) m.color = Vec(*color_);
    if (emission_) m.emissionColor = Vec(*emission_);
    if (keywords_) {
        // Walks a copy of the set, because disabling keywords can change the original during the
        // loop. Given keywords replace the base material's, so an empty list removes them all.
        for (const auto& k : std::set<std::string>(m.Keywords())) m.DisableKeyword(k);
        for (const auto& k : *keywords_) m.EnableKeyword(k);
    }
    if (texture_) m.textureName = *texture_;
    if (textureOffset_) m.mainTextureOffset = *textureOffset_;
    if (transparent_) m.transparent = *transparent_;
}

void MeshRenderer::Resolve() {
    if (resolved_) return;
    resolved_ = true;
    std::shared_ptr<Material> base =
        materialName_.empty() ? nullptr : MaterialLibrary::Get(materialName_);
    if (base && !HasOverrides()) {
        material_ = base;
        own_ = false;
        return;
    }
    Material m = base ? *base : Material(gameObject() ? gameObject()->name : std::string());
    ApplyOverrides(m);
    material_ = std::make_shared<Material>(std::move(m));
    own_ = true;
}

std::shared_ptr<Material> MeshRenderer::sharedMaterial() {
    Resolve();
    return material_;
}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> m) {
    resolved_ = true;
    material_ = std::move(m);
    own_ = false;
}

// Copies once and then returns the same instance until a new name or shared material is set.
// Without a material to copy, it starts from a default one.
std::shared_ptr<Material> MeshRenderer::material() {
    Resolve();
    if (!own_) {
        Material copy = material_ ? *material_ : Material();
        copy.name += " (Instance)";
        material_ = std::make_shared<Material>(std::move(copy));
        own_ = true;
    }
    return material_;
}

// Counts the given material as this renderer's own, so material() returns it uncopied even when
// others hold it.
void MeshRenderer::SetMaterial(std::shared_ptr<Material> m) {
    resolved_ = true;
    material_ = std::move(m);
    own_ = true;
}

// Changes made through material() are dropped here, while the stored overrides survive.
void MeshRenderer::SetMaterialName(const std::string& name) {
    materialName_ = name;
    resolved_ = false;  // re-resolved on next use, with the overrides on top
    material_.reset();
    own_ = false;
}

// Overrides written after start-up (console, animation tracks) change this renderer's copy.
#define CURBSIDE_OVERRIDE_SETTER(Setter, member, Type)   \
    void MeshRenderer::Setter(const Type& v) {           \
        member = v;                                      \
        if (resolved_ && v) ApplyOverrides(*material()); \
    }
// Before the first resolve a value is only stored, and Resolve applies it. Afterwards material()
// makes the private copy first, so the shared material stays as it was. Clearing an override
// stores the empty value and leaves the current material alone.
CURBSIDE_OVERRIDE_SETTER(SetColor, color_, std::optional<Color>)
CURBSIDE_OVERRIDE_SETTER(SetEmission, emission_, std::optional<Color>)
CURBSIDE_OVERRIDE_SETTER(SetKeywords, keywords_, std::optional<std::vector<std::string>>)
CURBSIDE_OVERRIDE_SETTER(SetTexture, texture_, std::optional<std::string>)
CURBSIDE_OVERRIDE_SETTER(SetTextureOffset, textureOffset_, std::optional<glm::vec2>)
CURBSIDE_OVERRIDE_SETTER(SetTransparent, transparent_, std::optional<bool>)
#undef CURBSIDE_OVERRIDE_SETTER

ENGINE_REFLECT(MeshRenderer, Behaviour) {
    r.field("mesh", &MeshRenderer::mesh)
        .property("material", &MeshRenderer::materialName, &MeshRenderer::SetMaterialName)
        .property("color", &MeshRenderer::color, &MeshRenderer::SetColor)
        .property("emission", &MeshRenderer::emission, &MeshRenderer::SetEmission)
        .property("keywords", &MeshRenderer::keywords, &MeshRenderer::SetKeywords)
        .property("texture", &MeshRenderer::texture, &MeshRenderer::SetTexture)
        .property("textureOffset", &MeshRenderer::textureOffset, &MeshRenderer::SetTextureOffset)
        .property("transparent", &MeshRenderer::transparent, &MeshRenderer::SetTransparent)
        .field("castShadows", &MeshRenderer::castShadows)
        .field("receiveShadows", &MeshRenderer::receiveShadows);
}

}  // namespace engine
