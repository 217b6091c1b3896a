/*
 * Registers the image's sprite and fill settings by name for reflection, on top of what Graphic
 * registers; it holds no drawing code.
 */
#include "engine/ui/Image.h"

#include "engine/core/Reflect.h"

namespace engine::ui {

ENGINE_REFLECT(Image, Graphic) {
    r.field("sprite", &Image::sprite)
        .field("imageType", &Image::type)  // "type" names the component in scene data
        .field("fillMethod", &Image::fillMethod)
        .field("fillOrigin", &Image::fillOrigin)
        .field("fillAmount", &Image::fillAmount)
        .field("fillClockwise", &Image::fillClockwise)
        .field("preserveAspect", &Image::preserveAspect);
}

}  // namespace engine::ui
