#pragma once
#include <glm/vec2.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/render/Material.h"

namespace engine {

// Draws its object's mesh with a material. The material is a library one named in `material`
// (shared with every renderer naming it) unless the data gives its own colour, emission,
// keywords or texture, which make a private copy for this renderer. `material()` gives this
// renderer its own copy on first use, as game code changing one car's paint expects;
// `sharedMaterial()` never copies.
//   {"type": "MeshRenderer", "mesh": "box", "material": "BrakeLight"}
//   {"type": "MeshRenderer", "mesh": "cone", "color": "#FF8000", "keywords": ["_EMISSION"],
//    "emission": "#FF4000"}
class MeshRenderer : public Behaviour {
public:
    std::string mesh;  // used when the object has no MeshFilter
    bool castShadows = true;
    bool receiveShadows = true;

    // The mesh name to draw: the MeshFilter's when there is one.
    std::string meshName() const;

    std::shared_ptr<Material> sharedMaterial();
    void SetSharedMaterial(std::shared_ptr<Material> m);
    // This renderer's own material, copied from the shared one on first access.
    std::shared_ptr<Material> material();
    void SetMaterial(std::shared_ptr<Material> m);
    bool hasOwnMaterial() {
        Resolve();
        return own_;
    }

    // ---- data fields (see the class comment); set after start-up they apply to the material
    const std::string& materialName() const { return materialName_; }
    void SetMaterialName(const std::string& name);
    const std::optional<Color>& color() const { return color_; }
    void SetColor(const std::optional<Color>& c);
    const std::optional<Color>& emission() const { return emission_; }
    void SetEmission(const std::optional<Color>& c);
    const std::optional<std::vector<std::string>>& keywords() const { return keywords_; }
    void SetKeywords(const std::optional<std::vector<std::string>>& k);
    const std::optional<std::string>& texture() const { return texture_; }
    void SetTexture(const std::optional<std::string>& t);
    const std::optional<glm::vec2>& textureOffset() const { return textureOffset_; }
    void SetTextureOffset(const std::optional<glm::vec2>& o);
    const std::optional<bool>& transparent() const { return transparent_; }
    void SetTransparent(const std::optional<bool>& t);

private:
    void Resolve();
    bool HasOverrides() const;
    void ApplyOverrides(Material& m) const;
    std::string materialName_;
    std::optional<Color> color_, emission_;
    std::optional<std::vector<std::string>> keywords_;
    std::optional<std::string> texture_;
    std::optional<glm::vec2> textureOffset_;
    std::optional<bool> transparent_;
    // ---- runtime only
    std::shared_ptr<Material> material_;
    bool resolved_ = false;
    bool own_ = false;
};

}  // namespace engine
