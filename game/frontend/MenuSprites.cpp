#include "game/frontend/MenuSprites.h"

#include "engine/ui/SpriteLibrary.h"
#include "game/frontend/ModeIcons.h"

namespace game {

void MenuSprites::Register() {
    using engine::ui::SpriteLibrary;
    using engine::ui::SpriteRecipe;
    using engine::ui::SpriteShape;
    ModeIcons::Register();
    SpriteLibrary& lib = SpriteLibrary::Get();
    if (lib.Has("CtrlSteeringNormal")) return;
    const glm::vec4 normal{0.72f, 0.77f, 0.88f, 1.0f}, on{0.99f, 0.64f, 0.07f, 1.0f},
        ink{0.08f, 0.13f, 0.24f, 1.0f};
    struct Icon {
        const char* name;
        SpriteShape shape;
    } icons[] = {{"CtrlSteering", SpriteShape::SteeringWheel},
                 {"CtrlTilt", SpriteShape::Restart},
                 {"CtrlButtons", SpriteShape::ArrowRight}};
    for (const Icon& i : icons) {
        lib.Add(std::string(i.name) + "Normal", {192, 192}, SpriteRecipe{i.shape, normal, ink});
        lib.Add(std::string(i.name) + "On", {192, 192}, SpriteRecipe{i.shape, on, ink});
    }
    // The shade over a locked level: the same size and corners as the level badges, so no
    // corner of it shows past the badge.
    lib.Add("LevelShade", {128, 128},
            SpriteRecipe{SpriteShape::RoundRect, glm::vec4(1.0f), glm::vec4(1.0f), 0.2f});
}

}  // namespace game
