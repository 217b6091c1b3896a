/*
 * Eases a HUD rectangle from off screen to its resting place. Awake records that place, OnEnable
 * moves the rectangle out by a screen size, and Update closes part of the gap each frame. They
 * share anchoredPosition as the target, so changing it redirects a slide.
 */
#include "game/gameplay/UI_SlideIn.h"

#include "engine/core/Reflect.h"
#include "engine/device/Device.h"
#include "engine/ui/RectTransform.h"

namespace game {

namespace {
// The reference frame of the HUD canvas, in canvas units.
glm::vec2 ScreenSize() {
    return engine::Device::isPortrait() ? glm::vec2(1080, 1920) : glm::vec2(1920, 1080);
}
}  // namespace

void UI_SlideIn::Awake() {
    if (!rectObject) rectObject = GetComponent<engine::ui::RectTransform>();
    if (auto* rt = rectObject.get()) anchoredPosition = rt->anchoredPosition;
    placed_ = true;
}

void UI_SlideIn::OnEnable() {
    auto* rt = rectObject.get();
    // Before Awake has recorded the resting place there is no valid target to start from.
    if (!rt || !placed_) return;
    glm::vec2 p = anchoredPosition, screen = ScreenSize();
    switch (slideType) {
        case SlideType::FromBottom:
            // Mirrored below the screen: a rest at y = 100 in landscape starts at -1180.
            p.y = -screen.y - p.y;
            break;
        case SlideType::FromTop:
            p.y = p.y + screen.y;
            break;
        case SlideType::FromLeft:
            p.x = -screen.x - p.x;
            break;
        case SlideType::FromRight:
            p.x = p.x + screen.x;
            break;
    }
    startingPosition = p;
    rt->anchoredPosition = p;
}

void UI_SlideIn::Update() {
    auto* rt = rectObject.get();
    if (!rt) return;
    glm::vec2 p = rt->anchoredPosition;
    bool sideways = slideType == SlideType::FromLeft || slideType == SlideType::FromRight;
    // Only the slide's own axis moves. At 0.2, a gap of 1000 shrinks to 800, then 640.
    if (sideways)
        p.x += (anchoredPosition.x - p.x) * smooth;
    else
        p.y += (anchoredPosition.y - p.y) * smooth;
    rt->anchoredPosition = p;
}

// Moves only the target, to y = 1350 in landscape; the motion itself is left to Update.
void UI_SlideIn::Close() { anchoredPosition.y = 1.25f * ScreenSize().y; }

ENGINE_REFLECT(UI_SlideIn, engine::Behaviour) {
    r.field("slideType", &UI_SlideIn::slideType)
        .field("rectObject", &UI_SlideIn::rectObject)
        .field("anchoredPosition", &UI_SlideIn::anchoredPosition)
        .field("startingPosition", &UI_SlideIn::startingPosition)
        .field("smooth", &UI_SlideIn::smooth);
    r.op("Close", &UI_SlideIn::Close);
}

}  // namespace game
