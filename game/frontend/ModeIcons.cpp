/*
 * Paints a set of square icons in code and hands them to the sprite library by name. The table
 * kIcons pairs each sprite name with the function that paints it, working in coordinates from 0 to
 * 1 across the image. Names and Register both walk that table, so a new icon needs a painter
 * function and one row.
 */
#include "game/frontend/ModeIcons.h"

#include <functional>
#include <memory>

#include "engine/render/Image.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/VectorPainter.h"

namespace game {

namespace {
using engine::ui::VectorPainter;
using V = glm::vec2;
const glm::vec4 kInk{1.0f, 1.0f, 1.0f, 1.0f};
const glm::vec4 kRed{0.85f, 0.12f, 0.15f, 1.0f};

void School(VectorPainter& p) {  // a learner's plate
    p.RoundRect({0.14f, 0.14f}, {0.86f, 0.86f}, 0.08f, kInk, kInk);
    p.RoundRect({0.36f, 0.26f}, {0.5f, 0.74f}, 0.0f, kRed, kRed);
    // y grows downwards here: the foot of the L spans 0.6 to 0.74, the lower end of a stem that
    // runs from 0.26 to 0.74.
    p.RoundRect({0.36f, 0.6f}, {0.68f, 0.74f}, 0.0f, kRed, kRed);
}

void Basic(VectorPainter& p) {  // a parking sign
    p.Ring({0.5f, 0.5f}, 0.4f, 0.07f, kInk);
    p.Line({0.4f, 0.28f}, {0.4f, 0.74f}, 0.1f, kInk);
    // The bowl's left side, at 0.52 - 0.11 = 0.41, falls on the stem at 0.4, so the two join into
    // one letter.
    p.Ring({0.52f, 0.4f}, 0.11f, 0.09f, kInk);
}

void Advanced(VectorPainter& p) {  // reversing into a bay
    p.Line({0.2f, 0.3f}, {0.2f, 0.88f}, 0.06f, kInk);
    p.Line({0.8f, 0.3f}, {0.8f, 0.88f}, 0.06f, kInk);
    p.Line({0.2f, 0.88f}, {0.8f, 0.88f}, 0.06f, kInk);
    p.Line({0.5f, 0.12f}, {0.5f, 0.56f}, 0.09f, kInk);
    // The head starts at 0.5, before the shaft ends at 0.56, so no gap shows between them.
    p.Polygon({{0.32f, 0.5f}, {0.68f, 0.5f}, {0.5f, 0.74f}}, kInk);
}

void OneTouch(VectorPainter& p) {  // one pedal, one finger
    p.RoundRect({0.3f, 0.36f}, {0.7f, 0.9f}, 0.08f, kInk, kInk);
    p.Ring({0.5f, 0.2f}, 0.13f, 0.05f, kInk);
    p.Circle({0.5f, 0.2f}, 0.05f, kInk);
}

void Drawline(VectorPainter& p) {  // a line drawn from the car to the bay
    const V pts[] = {{0.16f, 0.78f}, {0.3f, 0.5f}, {0.48f, 0.6f}, {0.6f, 0.34f}, {0.8f, 0.24f}};
    // Five points give four segments; the literal 5 has to change with the array.
    for (int i = 0; i + 1 < 5; ++i) p.Line(pts[i], pts[i + 1], 0.07f, kInk);
    p.Circle(pts[0], 0.09f, kInk);
    p.Ring(pts[4], 0.09f, 0.04f, kInk);
}

void Escape(VectorPainter& p) {  // a jammed lot with a way out
    p.RoundRect({0.12f, 0.14f}, {0.34f, 0.56f}, 0.05f, kInk, kInk);
    p.RoundRect({0.4f, 0.14f}, {0.88f, 0.34f}, 0.05f, kInk, kInk);
    p.RoundRect({0.12f, 0.64f}, {0.58f, 0.86f}, 0.05f, kRed, kRed);
    p.Polygon({{0.64f, 0.6f}, {0.9f, 0.75f}, {0.64f, 0.9f}}, kInk);
}

void Zigzag(VectorPainter& p) {  // a road of right angles
    const V pts[] = {{0.14f, 0.86f}, {0.36f, 0.64f}, {0.22f, 0.5f}, {0.58f, 0.14f}, {0.86f, 0.42f}};
    for (int i = 0; i + 1 < 5; ++i) p.Line(pts[i], pts[i + 1], 0.1f, kInk);
    p.Circle(pts[0], 0.05f, kInk);
}

struct Icon {
    const char* name;
    void (*paint)(VectorPainter&);
};
// Row order is the order Names returns.
const Icon kIcons[] = {{"ModeSchool", School},     {"ModeBasic", Basic},
                       {"ModeAdvanced", Advanced}, {"ModeOneTouch", OneTouch},
                       {"ModeDrawline", Drawline}, {"ModeEscape", Escape},
                       {"ModeZigzag", Zigzag}};
}  // namespace

const std::vector<std::string>& ModeIcons::Names() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const Icon& i : kIcons) n.emplace_back(i.name);
        return n;
    }();
    return names;
}

void ModeIcons::Register() {
    auto& lib = engine::ui::SpriteLibrary::Get();
    for (const Icon& i : kIcons) {
        // A name already in the library is left alone, so a repeated call paints nothing again.
        if (lib.Has(i.name)) continue;
        auto img = std::make_shared<engine::Image>(192, 192);
        VectorPainter painter(*img);
        i.paint(painter);
        img->MarkChanged();
        lib.AddImage(i.name, img);
    }
}

}  // namespace game
