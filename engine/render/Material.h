#pragma once
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <set>
#include <string>

#include "engine/render/Image.h"

namespace engine {

// How a surface looks: plain copyable data. Draw items share one through shared_ptr, so changing
// a shared material changes every object that uses it, and copying gives an independent one.
class Material {
public:
    static constexpr const char* kEmissionKeyword = "_EMISSION";

    Material() = default;
    explicit Material(std::string name_, const glm::vec4& color_ = glm::vec4(1.0f))
        : name(std::move(name_)), color(color_) {}

    std::string name;
    glm::vec4 color{1.0f};  // RGBA 0..1, multiplies texture and vertex colour
    glm::vec4 emissionColor{0.0f, 0.0f, 0.0f, 1.0f};  // added when "_EMISSION" is enabled
    std::string textureName;                          // TextureLibrary name; empty = untextured
    std::shared_ptr<const Image> texture;             // overrides textureName when set
    glm::vec2 mainTextureOffset{0.0f};  // uv = uv * mainTextureScale + mainTextureOffset
    glm::vec2 mainTextureScale{1.0f};
    bool transparent = false;  // alpha-blended after opaque, no depth write
    bool unlit = false;        // colour as is, no sun or shadow (markers, glows)

    void EnableKeyword(const std::string& keyword) { keywords_.insert(keyword); }
    void DisableKeyword(const std::string& keyword) { keywords_.erase(keyword); }
    bool IsKeywordEnabled(const std::string& keyword) const { return keywords_.count(keyword) > 0; }
    const std::set<std::string>& Keywords() const { return keywords_; }
    // The emission the renderer adds: emissionColor if "_EMISSION" is on, else black.
    glm::vec4 EffectiveEmission() const;

private:
    std::set<std::string> keywords_;
};

}  // namespace engine
