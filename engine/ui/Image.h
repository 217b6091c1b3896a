#pragma once
#include <string>

#include "engine/core/Codec.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

// A sprite (by its SpriteLibrary name) or a plain colour, optionally partly filled.
class Image : public Graphic {
public:
    std::string sprite;  // empty: a plain rectangle of `color`
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    // Horizontal: 0 left, 1 right; vertical: 0 bottom, 1 top; radial: 0 bottom, 1 right,
    // 2 top, 3 left.
    int fillOrigin = 0;
    float fillAmount = 1.0f;
    bool fillClockwise = true;
    bool preserveAspect = false;
};

}  // namespace engine::ui

ENGINE_ENUM(engine::ui::ImageType, {"Simple", engine::ui::ImageType::Simple},
            {"Sliced", engine::ui::ImageType::Sliced}, {"Tiled", engine::ui::ImageType::Tiled},
            {"Filled", engine::ui::ImageType::Filled})
ENGINE_ENUM(engine::ui::FillMethod, {"Horizontal", engine::ui::FillMethod::Horizontal},
            {"Vertical", engine::ui::FillMethod::Vertical},
            {"Radial90", engine::ui::FillMethod::Radial90},
            {"Radial180", engine::ui::FillMethod::Radial180},
            {"Radial360", engine::ui::FillMethod::Radial360})
