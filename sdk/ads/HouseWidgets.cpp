/*
 * Creates the UI objects the house ads are made of and dresses them with an image or a text.
 * Stretched and Pinned make an object with its rectangle, then Fill or Label adds the graphic to
 * it.
 */
#include "sdk/ads/HouseWidgets.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace sdk::house {

using namespace engine;

GameObject* Stretched(GameObject* parent, const std::string& name, glm::vec2 anchorMin,
                      glm::vec2 anchorMax, float inset) {
    GameObject* go = CreateGameObject(name, parent->transform());
    auto* rt = go->AddComponent<ui::RectTransform>();
    rt->anchorMin = anchorMin;
    rt->anchorMax = anchorMax;
    // The size is relative to the anchor span and covers both sides: an inset of 10 gives -20.
    rt->sizeDelta = {-2.0f * inset, -2.0f * inset};
    return go;
}

GameObject* Pinned(GameObject* parent, const std::string& name, glm::vec2 anchor, glm::vec2 offset,
                   glm::vec2 size) {
    GameObject* go = CreateGameObject(name, parent->transform());
    auto* rt = go->AddComponent<ui::RectTransform>();
    // With the pivot on the anchor, offsets count from the same corner: anchor {1, 1} and offset
    // {-6, -6} leave 6 units inside the top right.
    rt->anchorMin = rt->anchorMax = rt->pivot = anchor;
    rt->anchoredPosition = offset;
    rt->sizeDelta = size;
    return go;
}

void Fill(GameObject* go, Color color, const std::string& sprite, bool blocksPresses) {
    auto* img = go->AddComponent<ui::Image>();
    img->color = color;
    img->sprite = sprite;
    if (sprite == "Panel" || sprite == "ButtonRounded") img->type = ui::ImageType::Sliced;
    // Off by default, so decoration does not swallow presses meant for a button beneath.
    img->raycastTarget = blocksPresses;
}

ui::Text* Label(GameObject* go, const std::string& text, int size, ui::TextAnchor align,
                bool bold) {
    auto* t = go->AddComponent<ui::Text>();
    t->text = text;
    t->fontSize = size;
    t->alignment = align;
    t->color = Color::White();
    if (bold) t->fontStyle = ui::FontStyle::Bold;
    return t;
}

}  // namespace sdk::house
