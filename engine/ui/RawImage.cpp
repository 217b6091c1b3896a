/*
 * Registers the texture name and uvRect with reflection, on top of Graphic.
 */
#include "engine/ui/RawImage.h"

#include "engine/core/Reflect.h"

namespace engine::ui {

ENGINE_REFLECT(RawImage, Graphic) {
    r.field("texture", &RawImage::texture).field("uvRect", &RawImage::uvRect);
}

}  // namespace engine::ui
