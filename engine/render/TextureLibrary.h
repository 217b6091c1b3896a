#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Image.h"

namespace engine {

// Textures by short name ("asphalt", "grass", ...). Built-ins are made on first use; code may
// register its own images (icons drawn by code, a minimap) or replace one.
class TextureLibrary {
public:
    // The image registered under `name`, or null (with a one-time warning).
    static std::shared_ptr<const Image> Get(const std::string& name);
    static bool Has(const std::string& name);
    static void Register(const std::string& name, Image image);
    static void Register(const std::string& name, std::shared_ptr<const Image> image);
    static std::vector<std::string> BuiltinNames();
    // Forgets registered and built images, as a fresh process would have them.
    static void Reset();
};

}  // namespace engine
