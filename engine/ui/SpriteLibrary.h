#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Sprite.h"

namespace engine::ui {

// Every sprite an Image can name. The built-in set is registered on first use; code adds
// more at run time (vehicle badges made from a render, for instance).
class SpriteLibrary {
public:
    static SpriteLibrary& Get();

    void Add(const std::string& name, glm::ivec2 size, const SpriteRecipe& recipe,
             glm::vec4 border = glm::vec4(0.0f));
    void AddImage(const std::string& name, std::shared_ptr<const engine::Image> image,
                  glm::vec4 border = glm::vec4(0.0f));
    bool Has(const std::string& name) const { return sprites_.count(name) > 0; }
    const Sprite* Find(const std::string& name) const;
    // The pixels, drawn the first time they are asked for; null for an unknown name.
    std::shared_ptr<const engine::Image> ImageOf(const std::string& name);
    std::vector<std::string> names() const;

private:
    SpriteLibrary();
    void AddBuiltins();
    std::map<std::string, Sprite> sprites_;
};

}  // namespace engine::ui
