/*
 * Gives the process one shared table of named images by passing each static call on to a single
 * NamedLibrary. The built-in entries hold functions that call TextureFactory, not finished
 * pictures. Most use the factory's default arguments, so changing a default there changes the
 * built-in texture too.
 */
#include "engine/render/TextureLibrary.h"

#include "engine/render/NamedLibrary.h"
#include "engine/render/TextureFactory.h"

namespace engine {

namespace {
// A function-local static is built on the first call, so code running during static initialisation
// elsewhere can use the library without depending on the order of source files.
NamedLibrary<Image>& Lib() {
    static NamedLibrary<Image> lib(
        "TEXTURE", {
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
                            // Four texels wide is enough, as the colour changes only from row to
                            // row.
                            return TextureFactory::VerticalGradient(
                                4, 256, {0.36f, 0.62f, 0.94f, 1.0f}, {0.82f, 0.91f, 0.98f, 1.0f});
                        }},
                       {"ui_gradient",
                        [] {
                            return TextureFactory::VerticalGradient(
                                4, 128, {1.0f, 1.0f, 1.0f, 1.0f}, {0.80f, 0.82f, 0.86f, 1.0f});
                        }},
                       {"soft_dot", [] { return TextureFactory::SoftDot(); }},
                   });
    return lib;
}
}  // namespace

std::shared_ptr<const Image> TextureLibrary::Get(const std::string& name) {
    return Lib().Get(name);
}
bool TextureLibrary::Has(const std::string& name) { return Lib().Has(name); }
// Moves the image into shared, read-only ownership, so pass an rvalue to avoid copying the pixels.
void TextureLibrary::Register(const std::string& name, Image item) {
    Lib().Register(name, std::make_shared<const Image>(std::move(item)));
}
// Shares the caller's image instead of making another, so the caller must not alter it through a
// non-const pointer while it is in use.
void TextureLibrary::Register(const std::string& name, std::shared_ptr<const Image> item) {
    Lib().Register(name, std::move(item));
}
std::vector<std::string> TextureLibrary::BuiltinNames() { return Lib().BuiltinNames(); }
// Pointers already handed out keep their images alive, as they share ownership.
void TextureLibrary::Reset() { Lib().Reset(); }

}  // namespace engine
