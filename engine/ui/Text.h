#pragma once
#include <string>

#include "engine/core/Codec.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

// A label laid out in its rectangle.
class Text : public Graphic {
public:
    Text() { raycastTarget = false; }  // labels on buttons must not steal the press
    std::string text;
    std::string font = "DejaVuSans";
    int fontSize = 32;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    float lineSpacing = 1.0f;
    // Shrinks (or grows) the size between minSize and maxSize so the text fits its box.
    bool bestFit = false;
    int minSize = 10;
    int maxSize = 40;

    // The size drawn: fontSize, or the best fit for the box by an average glyph width.
    float FittedSize(float boxWidth, float boxHeight) const;
};

}  // namespace engine::ui

ENGINE_ENUM(engine::ui::TextAnchor, {"UpperLeft", engine::ui::TextAnchor::UpperLeft},
            {"UpperCenter", engine::ui::TextAnchor::UpperCenter},
            {"UpperRight", engine::ui::TextAnchor::UpperRight},
            {"MiddleLeft", engine::ui::TextAnchor::MiddleLeft},
            {"MiddleCenter", engine::ui::TextAnchor::MiddleCenter},
            {"MiddleRight", engine::ui::TextAnchor::MiddleRight},
            {"LowerLeft", engine::ui::TextAnchor::LowerLeft},
            {"LowerCenter", engine::ui::TextAnchor::LowerCenter},
            {"LowerRight", engine::ui::TextAnchor::LowerRight})
ENGINE_ENUM(engine::ui::FontStyle, {"Normal", engine::ui::FontStyle::Normal},
            {"Bold", engine::ui::FontStyle::Bold}, {"Italic", engine::ui::FontStyle::Italic},
            {"BoldAndItalic", engine::ui::FontStyle::BoldAndItalic})
