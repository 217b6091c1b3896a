/*
 * Keeps sprites by name and draws their pixels only when first asked for. Add stores a recipe,
 * AddImage stores finished pixels, and ImageOf rasterizes a recipe once and keeps the result in
 * the sprite. The constructor registers the built-in set, so those names exist before callers add
 * their own and can be replaced. Find does not draw, so the sprite it returns may still have a
 * null image.
 */
#include "engine/ui/SpriteLibrary.h"

#include "engine/ui/SpriteRasterizer.h"

namespace engine::ui {

SpriteLibrary& SpriteLibrary::Get() {
    static SpriteLibrary lib;
    return lib;
}

SpriteLibrary::SpriteLibrary() { AddBuiltins(); }

void SpriteLibrary::Add(const std::string& name, glm::ivec2 size, const SpriteRecipe& recipe,
                        glm::vec4 border) {
    Sprite s;
    s.name = name;
    s.size = size;
    s.recipe = recipe;
    s.border = border;
    // An existing entry of this name is replaced whole, including any image already drawn, so the
    // next ImageOf draws the new recipe. Code holding the old shared pointer keeps the old pixels.
    sprites_[name] = std::move(s);
}

void SpriteLibrary::AddImage(const std::string& name, std::shared_ptr<const engine::Image> image,
                             glm::vec4 border) {
    Sprite s;
    s.name = name;
    // Must read the image before the move below empties the pointer.
    s.size = image ? glm::ivec2(image->Width(), image->Height()) : glm::ivec2(0);
    s.border = border;
    s.image = std::move(image);
    sprites_[name] = std::move(s);
}

const Sprite* SpriteLibrary::Find(const std::string& name) const {
    auto it = sprites_.find(name);
    // Points at the library's own entry, so a later Add under the same name overwrites what the
    // caller sees.
    return it == sprites_.end() ? nullptr : &it->second;
}

std::shared_ptr<const engine::Image> SpriteLibrary::ImageOf(const std::string& name) {
    // Looking up with find rather than [] keeps an unknown name from creating an empty entry.
    auto it = sprites_.find(name);
    if (it == sprites_.end()) return nullptr;
    Sprite& s = it->second;
    if (!s.image)
        s.image = std::make_shared<const engine::Image>(
            SpriteRasterizer::Rasterize(s.recipe, s.size.x, s.size.y));
    return s.image;
}

std::vector<std::string> SpriteLibrary::names() const {
    std::vector<std::string> out;
    for (auto& [n, s] : sprites_) out.push_back(n);
    return out;
}

void SpriteLibrary::AddBuiltins() {
    using S = SpriteShape;
    const glm::vec4 white{1.0f}, dark{0.13f, 0.15f, 0.2f, 1.0f}, gold{1.0f, 0.78f, 0.16f, 1.0f},
        goldDark{0.8f, 0.55f, 0.05f, 1.0f}, clear{0.0f};
    auto icon = [&](const char* n, S shape, glm::vec4 c = glm::vec4(1.0f),
                    glm::vec4 c2 = glm::vec4(0.0f)) {
        Add(n, {128, 128}, SpriteRecipe{shape, c, c2});
    };
    // Panels and buttons: white so an Image's colour tints them; 9-slice borders keep the corners.
    Add("UISprite", {64, 64}, {S::RoundRect, white, white, 0.16f}, glm::vec4(12.0f));
    // With a border of 24 on a 96 pixel side, the middle 48 pixels stretch and the corners keep
    // their size.
    Add("Panel", {96, 96}, {S::RoundRect, white, white, 0.25f}, glm::vec4(24.0f));
    Add("ButtonRounded", {96, 96}, {S::RoundRect, white, white, 0.33f}, glm::vec4(32.0f));
    Add("ButtonGradient", {96, 96}, {S::Gradient, white, {0.78f, 0.78f, 0.78f, 1.0f}, 0.33f},
        glm::vec4(32.0f));
    Add("Frame", {96, 96}, {S::Frame, white, clear, 0.2f, 0.08f}, glm::vec4(24.0f));
    Add("Background", {64, 64}, {S::RoundRect, white, white, 0.0f});
    // The second colour is white with zero alpha, not clear, whose channels are all zero: a mix of
    // the two ends stays white and only its alpha changes.
    Add("Gradient", {8, 128}, {S::Gradient, white, {1.0f, 1.0f, 1.0f, 0.0f}});
    Add("Knob", {64, 64}, {S::Circle, white});
    Add("Circle", {128, 128}, {S::Circle, white});
    Add("Ring", {128, 128}, {S::Ring, white, white, 0.0f, 0.12f});
    icon("ArrowUp", S::ArrowUp);
    icon("ArrowDown", S::ArrowDown);
    icon("ArrowLeft", S::ArrowLeft);
    icon("ArrowRight", S::ArrowRight);
    icon("Star", S::Star, gold);
    // Shares Star's shape and size, so swapping one for the other keeps the outline.
    icon("StarEmpty", S::Star, {0.35f, 0.35f, 0.4f, 1.0f});
    icon("Lock", S::Lock);
    icon("Tick", S::Tick);
    icon("Cross", S::Cross);
    icon("Coin", S::Coin, gold, goldDark);
    icon("Settings", S::Gear);
    icon("SoundOn", S::SoundOn);
    icon("SoundOff", S::SoundOff);
    Add("SteeringWheel", {256, 256}, {S::SteeringWheel, white});
    Add("GasPedal", {96, 160}, {S::Pedal, white, dark});
    Add("BrakePedal", {128, 112}, {S::Pedal, white, dark});
    icon("Home", S::Home, white, clear);
    icon("Pause", S::Pause);
    icon("Play", S::Play);
    icon("Restart", S::Restart);
    icon("Next", S::Next);
    icon("Cart", S::Cart);
    Add("Car", {256, 128}, {S::Car, white, dark});
    icon("Camera", S::Camera);
    icon("Video", S::Video);
    icon("Hand", S::Hand);
    icon("Trophy", S::Trophy, gold);
    // Names run from Level1 to Level30 without zero padding, and i goes into the recipe too,
    // giving each badge its own. Only recipes are stored here; a badge is drawn when ImageOf first
    // asks for it.
    for (int i = 1; i <= 30; ++i)
        Add("Level" + std::to_string(i), {128, 128},
            {S::LevelBadge, {0.2f, 0.55f, 0.95f, 1.0f}, white, 0.2f, 0.1f, i});
}

}  // namespace engine::ui
