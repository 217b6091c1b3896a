/*
 * Walks each canvas and turns its active graphics into quads and text boxes for the renderer.
 * Widget space has y running up and the output has y running down, so every rectangle is flipped
 * against the canvas height on its way out. Elements are appended in walk order and layers in the
 * order the walker lists the canvases; nothing is sorted here. Images take the longest path, as
 * one may become a rounded box, a cropped or masked fill, nine slices or a single quad.
 */
#include "engine/ui/UiDrawList.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasWalker.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/Text.h"

namespace engine::ui {

// Hands out a reference so that a caller can assign the function. It is empty until then, and
// Build checks for that before calling it.
std::function<int(const std::string&)>& UiDrawList::renderTargetLookup() {
    static std::function<int(const std::string&)> f;
    return f;
}

namespace {
constexpr float kPi = 3.14159265f;

// Where a local rectangle lands in canvas pixels: an unrotated box plus a turn about its pivot.
struct Placed {
    engine::UiRect rect;
    // Degrees, positive clockwise on screen.
    float rotation;
    // A fraction of rect measured from its top left corner; it may lie outside 0..1.
    glm::vec2 pivot;
};

// The lengths of the matrix's first two columns give the scale, and its local origin gives the
// pivot's position. For a local rect {-50, -20, 200, 40} at scale 1 with its pivot at (300, 100)
// on a canvas 600 high, the pivot fraction is (0.25, 0.5) and the box is {250, 480, 200, 40}.
Placed Place(const glm::mat3& toCanvas, const Rect& local, float canvasHeight) {
    glm::vec2 ax(toCanvas[0]), ay(toCanvas[1]);
    float sx = glm::length(ax), sy = glm::length(ay);
    glm::vec3 o = toCanvas * glm::vec3(0.0f, 0.0f, 1.0f);  // the pivot
    float w = local.width * sx, h = local.height * sy;
    // An empty rectangle has no pivot fraction to work out, so the middle is used and the division
    // by zero avoided.
    glm::vec2 piv = local.width != 0.0f && local.height != 0.0f
                        ? glm::vec2(-local.x / local.width, -local.y / local.height)
                        : glm::vec2(0.5f);
    Placed p;
    p.pivot = {piv.x, 1.0f - piv.y};
    p.rect = {o.x - piv.x * w, (canvasHeight - o.y) - p.pivot.y * h, w, h};
    p.rotation = -glm::degrees(std::atan2(ax.y, ax.x));  // screen y runs down: clockwise
    return p;
}

// The top edge in y-up space, y + height, becomes the new y: y 100 with height 50 on a 600 canvas
// gives 450.
engine::UiRect Flip(const Rect& r, float canvasHeight) {
    return {r.x, canvasHeight - (r.y + r.height), r.width, r.height};
}

// Copies the picture and clears the pixels outside the filled wedge; the source stays as it was,
// since other widgets may share it.
std::shared_ptr<const engine::Image> RadialMask(const engine::Image& src, float amount, int origin,
                                                bool clockwise) {
    auto out = std::make_shared<engine::Image>(src);
    // Origin 0 starts at the bottom, 1 at the right, 2 at the top and any other value at the left.
    float start = (origin == 0 ? 270.0f : origin == 1 ? 0.0f : origin == 2 ? 90.0f : 180.0f);
    float cx = src.Width() * 0.5f, cy = src.Height() * 0.5f;
    for (int y = 0; y < src.Height(); ++y)
        for (int x = 0; x < src.Width(); ++x) {
            // Angle in y-up degrees, measured from the origin in the fill direction.
            float a = glm::degrees(std::atan2(cy - (y + 0.5f), (x + 0.5f) - cx));
            float d = clockwise ? start - a : a - start;
            // fmod keeps the sign of its input, so 360 is added and the remainder taken again to
            // reach 0..360. Filling clockwise from the top, a pixel on the left is at 90 - 180 =
            // -90, which becomes 270 and is cleared at amount 0.5.
            d = std::fmod(std::fmod(d, 360.0f) + 360.0f, 360.0f);
            if (d > amount * 360.0f) out->SetPixel(x, y, {0, 0, 0, 0});
        }
    return out;
}

// Appends nothing for an empty fill, up to nine quads for a sliced sprite and one otherwise. An
// empty or unknown sprite name leaves the quad without an image, carrying just the widget's
// colour.
void AddImage(std::vector<engine::UiElement>& out, const Image& img, const CanvasWalker::Visit& v,
              float H) {
    Placed pl = Place(v.space.toCanvas, v.space.rect, H);
    engine::UiQuad q;
    q.rect = pl.rect;
    q.rotation = pl.rotation;
    q.pivot = pl.pivot;
    q.color = img.drawnColor().vec();
    q.clip = v.clipped;
    if (v.clipped) q.clipRect = Flip(v.clip, H);
    auto& lib = SpriteLibrary::Get();
    const Sprite* sprite = img.sprite.empty() ? nullptr : lib.Find(img.sprite);
    if (sprite) q.image = lib.ImageOf(img.sprite);
    // Filled images are kept out because their own branch has to crop or mask the quad. color2
    // defaults to white, so a tinted recipe takes this shortcut only if it sets both colours
    // alike.
    if (sprite && img.type != ImageType::Filled && sprite->recipe.shape == SpriteShape::RoundRect &&
        sprite->recipe.radius > 0.0f && sprite->recipe.color == sprite->recipe.color2) {
        // A plain rounded rectangle is drawn as one, its corners worked out per output pixel:
        // a picture of one, stretched or sliced, comes out soft and oversized at most sizes.
        q.image = nullptr;
        // With the picture gone, the recipe's colour has to be applied here.
        q.color *= sprite->recipe.color;
        // The radius comes from the sprite's own size, not the widget's: 0.25 on a 64x32 sprite is
        // 8, however far the widget is stretched.
        q.cornerRadius =
            sprite->recipe.radius * static_cast<float>(std::min(sprite->size.x, sprite->size.y));
        out.push_back(q);
        return;
    }

    if (img.type == ImageType::Filled) {
        float f = std::clamp(img.fillAmount, 0.0f, 1.0f);
        if (f <= 0.0f) return;
        if (img.fillMethod == FillMethod::Horizontal || img.fillMethod == FillMethod::Vertical) {
            bool horiz = img.fillMethod == FillMethod::Horizontal;
            if (horiz) {
                float w = q.rect.width * f;
                // Origin 1 keeps the right-hand part: 200 wide at 0.25 leaves 50, moved 150 to the
                // right and showing the picture from u 0.75. The box and the uv range shrink
                // together, so the picture is cropped rather than squeezed.
                if (img.fillOrigin == 1) q.rect.x += q.rect.width - w, q.uvRect.x = 1.0f - f;
                q.rect.width = w, q.uvRect.z = f;
            } else {
                float h = q.rect.height * f;
                // Origin 0 is the bottom: keep the bottom rows (the image's last ones).
                if (img.fillOrigin == 0) q.rect.y += q.rect.height - h, q.uvRect.y = 1.0f - f;
                q.rect.height = h, q.uvRect.w = f;
            }
        } else if (f < 1.0f) {
            // Gives the mask something to cut when the widget has no sprite. A full fill skips the
            // mask and goes out whole.
            static const engine::Image white(32, 32, {255, 255, 255, 255});
            q.image = RadialMask(q.image ? *q.image : white, f, img.fillOrigin, img.fillClockwise);
        }
        out.push_back(q);
        return;
    }
    if (img.type == ImageType::Sliced && sprite && sprite->border != glm::vec4(0.0f) && q.image) {
        // Nine pieces: corners keep their pixel size, edges and middle stretch.
        glm::vec4 b = sprite->border;  // left, bottom, right, top
        float iw = static_cast<float>(q.image->Width()), ih = static_cast<float>(q.image->Height());
        // Each border is held to half the box so that opposite corners can't overlap: borders of
        // 20 in a box 30 wide become 15 each.
        float l = std::min(b.x, q.rect.width * 0.5f), r = std::min(b.z, q.rect.width * 0.5f);
        float t = std::min(b.w, q.rect.height * 0.5f), bo = std::min(b.y, q.rect.height * 0.5f);
        float xs[4] = {0.0f, l, q.rect.width - r, q.rect.width},
              ys[4] = {0.0f, t, q.rect.height - bo, q.rect.height};
        // Matching cuts in the picture, with the top border first because v runs down. A 16 pixel
        // border on a 64 pixel image, drawn 100 wide, cuts the box at 0, 16, 84, 100 and the
        // picture at 0, 0.25, 0.75, 1.
        float us[4] = {0.0f, b.x / iw, 1.0f - b.z / iw, 1.0f},
              vs[4] = {0.0f, b.w / ih, 1.0f - b.y / ih, 1.0f};
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i) {
                // Starts as a copy so that colour, clip, rotation and image carry over to each
                // piece.
                engine::UiQuad piece = q;
                piece.rect = {q.rect.x + xs[i], q.rect.y + ys[j], xs[i + 1] - xs[i],
                              ys[j + 1] - ys[j]};
                piece.uvRect = {us[i], vs[j], us[i + 1] - us[i], vs[j + 1] - vs[j]};
                // Turn each piece about the whole image's pivot.
                glm::vec2 pv = glm::vec2(q.rect.x, q.rect.y) +
                               q.pivot * glm::vec2(q.rect.width, q.rect.height);
                // The shared pivot restated as a fraction of this piece, often outside 0..1: a
                // centre at 50 seen from a piece at x 84 that is 16 wide is -2.125. Without this,
                // a rotated image would come apart.
                piece.pivot = piece.rect.width > 0.0f && piece.rect.height > 0.0f
                                  ? (pv - glm::vec2(piece.rect.x, piece.rect.y)) /
                                        glm::vec2(piece.rect.width, piece.rect.height)
                                  : glm::vec2(0.5f);
                // A zero border, or a middle squeezed out by the clamped borders, leaves empty
                // pieces that are dropped.
                if (piece.rect.width > 0.0f && piece.rect.height > 0.0f) out.push_back(piece);
            }
        return;
    }
    // Filled images and those cut into nine have already returned. The rest shrink to the
    // picture's proportions while the pivot point stays put: a 2:1 picture in a 100x100 box
    // becomes 100x50.
    if (img.preserveAspect && q.image && q.image->Height() > 0 && q.rect.height > 0.0f) {
        float ia = static_cast<float>(q.image->Width()) / q.image->Height(),
              ra = q.rect.width / q.rect.height;
        glm::vec2 size = ia > ra ? glm::vec2(q.rect.width, q.rect.width / ia)
                                 : glm::vec2(q.rect.height * ia, q.rect.height);
        glm::vec2 pv =
            glm::vec2(q.rect.x, q.rect.y) + q.pivot * glm::vec2(q.rect.width, q.rect.height);
        q.rect = {pv.x - q.pivot.x * size.x, pv.y - q.pivot.y * size.y, size.x, size.y};
    }
    out.push_back(q);
}

// Relies on TextAnchor listing its values in rows of three, left to right and top to bottom.
// MiddleRight is 5, so 5 % 3 = 2 gives Right here and 5 / 3 = 1 gives Middle in VAlign.
engine::TextAlign HAlign(TextAnchor a) {
    int i = static_cast<int>(a) % 3;
    return i == 0   ? engine::TextAlign::Left
           : i == 1 ? engine::TextAlign::Center
                    : engine::TextAlign::Right;
}
engine::TextVAlign VAlign(TextAnchor a) {
    int i = static_cast<int>(a) / 3;
    return i == 0   ? engine::TextVAlign::Top
           : i == 1 ? engine::TextVAlign::Middle
                    : engine::TextVAlign::Bottom;
}
}  // namespace

std::vector<engine::UiLayer> UiDrawList::Build() {
    std::vector<engine::UiLayer> layers;
    for (Canvas* canvas : CanvasWalker::Canvases()) {
        engine::UiLayer layer;
        layer.canvasSize = canvas->size();
        layer.sortOrder = canvas->sortingOrder;
        float H = layer.canvasSize.y;
        CanvasWalker::Walk(canvas, [&](const CanvasWalker::Visit& v) {
            for (const auto& c : v.object->components()) {
                auto* g = dynamic_cast<Graphic*>(c.get());
                // A graphic of a kind not handled below passes this test but adds no element.
                if (!g || !g->alive() || !g->isActiveAndEnabled()) continue;
                if (auto* img = dynamic_cast<Image*>(g)) {
                    AddImage(layer.elements, *img, v, H);
                } else if (auto* raw = dynamic_cast<RawImage*>(g)) {
                    Placed pl = Place(v.space.toCanvas, v.space.rect, H);
                    engine::UiQuad q;
                    q.rect = pl.rect, q.rotation = pl.rotation, q.pivot = pl.pivot;
                    q.color = raw->drawnColor().vec();
                    // Without a lookup, or when it answers 0, the name is treated as an ordinary
                    // texture.
                    int target = renderTargetLookup() ? renderTargetLookup()(raw->texture) : 0;
                    if (target > 0)
                        q.renderTarget = target;
                    else
                        q.textureName = raw->texture;
                    // uvRect counts v from the bottom; the quad counts it from the top row.
                    q.uvRect = {raw->uvRect.x, 1.0f - raw->uvRect.y - raw->uvRect.w, raw->uvRect.z,
                                raw->uvRect.w};
                    q.clip = v.clipped;
                    if (v.clipped) q.clipRect = Flip(v.clip, H);
                    layer.elements.push_back(q);
                } else if (auto* text = dynamic_cast<Text*>(g)) {
                    if (text->text.empty()) continue;
                    // Text is handed over as an upright box in canvas pixels, with no rotation or
                    // pivot set.
                    Rect box = RectTransform::Bounds(v.space.toCanvas, v.space.rect);
                    engine::UiText t;
                    t.text = text->text;
                    bool bold = text->fontStyle == FontStyle::Bold ||
                                text->fontStyle == FontStyle::BoldAndItalic;
                    // Bold is done by switching to another font, and just for DejaVuSans; any
                    // other font keeps its name.
                    t.font = bold && text->font == "DejaVuSans" ? "DejaVuSans-Bold" : text->font;
                    // The fit is made against the box in canvas pixels, after the canvas
                    // transform.
                    t.fontSize = text->FittedSize(box.width, box.height);
                    t.color = text->drawnColor().vec();
                    t.box = Flip(box, H);
                    t.align = HAlign(text->alignment);
                    t.valign = VAlign(text->alignment);
                    t.wrap = text->wrap;
                    t.lineSpacing = text->lineSpacing;
                    t.clip = v.clipped;
                    if (v.clipped) t.clipRect = Flip(v.clip, H);
                    layer.elements.push_back(t);
                }
            }
        });
        layers.push_back(std::move(layer));
    }
    return layers;
}

}  // namespace engine::ui
