#include "engine/ui/Graphic.h"

#include "engine/anim/ColorTargets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {
namespace {

// Colour and fade tweens and animated "color" tracks drive the designer's colour of every
// picture and text; the button tint stays the button's own, multiplied in on top.
const bool kColorTarget = ColorTargets::Register<Graphic>(
    [](Graphic* g) { return g->color; }, [](Graphic* g, const Color& c) { g->color = c; });

}  // namespace

ENGINE_REFLECT(Graphic, Behaviour) {
    r.field("color", &Graphic::color).field("raycastTarget", &Graphic::raycastTarget);
    // The tint its selectable gives it (normal, hovered, pressed, selected), for scripts.
    r.field("tint", &Graphic::tint).readOnly();
}

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

Color Graphic::drawnColor() const {
    Color c{color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a};
    c.a *= CanvasGroup::AlphaAt(gameObject());
    return c;
}

}  // namespace engine::ui
