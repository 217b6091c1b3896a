/*
 * Holds one tint per widget state, which Graphic multiplies into its own colour, so white leaves a
 * graphic unchanged.
 */
#pragma once
#include "engine/core/Codec.h"
#include "engine/core/Color.h"

namespace engine::ui {

// The tints a selectable puts on its target graphic in each state.
struct ColorBlock {
    Color normalColor = Color::White();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color selectedColor{0.96f, 0.96f, 0.96f, 1.0f};
    // By default the same grey as pressed, told apart by its alpha: a white opaque graphic is
    // drawn half transparent.
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    static void Reflect(engine::RecordReflect<ColorBlock>& r) {
        r.field("normalColor", &ColorBlock::normalColor)
            .field("highlightedColor", &ColorBlock::highlightedColor)
            .field("pressedColor", &ColorBlock::pressedColor)
            .field("selectedColor", &ColorBlock::selectedColor)
            .field("disabledColor", &ColorBlock::disabledColor);
    }
};

}  // namespace engine::ui
