#include "engine/render/TextureLibrary.h"

#include <cstdio>
#include <map>
#include <mutex>
#include <set>

#include "engine/render/TextureFactory.h"

namespace engine {

namespace {
struct Builtin {
    const char* name;
    Image (*make)();
};

const Builtin kBuiltins[] = {
    {"white", [] { return TextureFactory::Solid(4, 4, glm::vec4(1.0f)); }},
    {"asphalt", [] { return TextureFactory::Asphalt(); }},
    {"noise", [] { return TextureFactory::Noise(); }},
    {"grass", [] { return TextureFactory::Grass(); }},
    {"parking_bay", [] { return TextureFactory::ParkingBay(); }},
    {"kerb", [] { return TextureFactory::KerbStripes(); }},
    {"checker",
     [] {
         return TextureFactory::Checker(256, 8, {0.92f, 0.92f, 0.92f, 1.0f},
                                        {0.55f, 0.57f, 0.62f, 1.0f});
     }},
    {"sky_gradient",
     [] {
         return TextureFactory::VerticalGradient(4, 256, {0.36f, 0.62f, 0.94f, 1.0f},
                                                 {0.82f, 0.91f, 0.98f, 1.0f});
     }},
    {"ui_gradient",
     [] {
         return TextureFactory::VerticalGradient(4, 128, {1.0f, 1.0f, 1.0f, 1.0f},
                                                 {0.80f, 0.82f, 0.86f, 1.0f});
     }},
    {"soft_dot", [] { return TextureFactory::SoftDot(); }},
};

struct State {
    std::mutex mutex;
    std::map<std::string, std::shared_ptr<const Image>> images;
    std::set<std::string> warned;
};

State& GetState() {
    static State state;
    return state;
}

const Builtin* FindBuiltin(const std::string& name) {
    for (const auto& b : kBuiltins)
        if (name == b.name) return &b;
    return nullptr;
}
}  // namespace

std::shared_ptr<const Image> TextureLibrary::Get(const std::string& name) {
    State& s = GetState();
    std::lock_guard lock(s.mutex);
    if (auto it = s.images.find(name); it != s.images.end()) return it->second;
    if (const Builtin* b = FindBuiltin(name)) {
        auto img = std::make_shared<const Image>(b->make());
        s.images[name] = img;
        return img;
    }
    if (s.warned.insert(name).second)
        std::fprintf(stderr, "TEXTURE: no texture named \"%s\"; register it or use a built-in\n",
                     name.c_str());
    return nullptr;
}

bool TextureLibrary::Has(const std::string& name) {
    State& s = GetState();
    std::lock_guard lock(s.mutex);
    return s.images.count(name) > 0 || FindBuiltin(name) != nullptr;
}

void TextureLibrary::Register(const std::string& name, Image image) {
    Register(name, std::make_shared<const Image>(std::move(image)));
}

void TextureLibrary::Register(const std::string& name, std::shared_ptr<const Image> image) {
    State& s = GetState();
    std::lock_guard lock(s.mutex);
    s.images[name] = std::move(image);
}

std::vector<std::string> TextureLibrary::BuiltinNames() {
    std::vector<std::string> out;
    for (const auto& b : kBuiltins) out.push_back(b.name);
    return out;
}

void TextureLibrary::Reset() {
    State& s = GetState();
    std::lock_guard lock(s.mutex);
    s.images.clear();
    s.warned.clear();
}

}  // namespace engine
