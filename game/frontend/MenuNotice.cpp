#include "game/frontend/MenuNotice.h"

#include <algorithm>

#include "engine/anim/Tween.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/core/PrefKeys.h"

namespace game {

void MenuNotice::Show(const std::string& text) { ShowBeside(text, engine::ui::Button::pressing()); }

void MenuNotice::ShowBeside(const std::string& text, const engine::ui::Button* pressed) {
    if (auto* t = message.get()) t->text = text;
    if (auto* b = box.get()) {
        b->SetActive(true);
        PlaceBeside(pressed);
        engine::Tween::PunchScale(b, glm::vec3(0.1f), 0.25f);
    }
    // A second refusal while the first shows restarts the time, so it never flickers off.
    left_ = duration;
    if (auto* s = sound.get(); s && engine::PlayerPrefs::GetInt(PrefKeys::Sound, 0) == 0)
        s->PlayOneShot(clip);
}

void MenuNotice::PlaceBeside(const engine::ui::Button* pressed) {
    using engine::ui::Rect;
    using engine::ui::RectTransform;
    auto* rt = box->GetComponent<RectTransform>();
    if (!rt) return;
    if (!homeKnown_) home_ = rt->anchoredPosition, homeKnown_ = true;
    rt->anchoredPosition = home_;
    auto* target = pressed ? pressed->GetComponent<RectTransform>() : nullptr;
    engine::Transform* parent = box->transform()->parent();
    auto* area = parent ? parent->gameObject()->GetComponent<RectTransform>() : nullptr;
    if (!target || !area) return;
    // Canvas units, y up. The centre moves; a punch in progress scales about it.
    const Rect p = target->GetCanvasRect(), me = rt->GetCanvasRect(), room = area->GetCanvasRect();
    auto inside = [&](glm::vec2 c) {
        return c.x - me.width * 0.5f >= room.x && c.x + me.width * 0.5f <= room.x + room.width &&
               c.y - me.height * 0.5f >= room.y && c.y + me.height * 0.5f <= room.y + room.height;
    };
    auto coversAButton = [&](glm::vec2 c) {
        const Rect at{c.x - me.width * 0.5f, c.y - me.height * 0.5f, me.width, me.height};
        for (auto* s : engine::GameObject::FindObjectsOfType<engine::ui::Selectable>()) {
            if (s == pressed || !s->isActiveAndEnabled()) continue;
            auto* other = s->GetComponent<RectTransform>();
            const Rect o = other ? other->GetCanvasRect() : Rect{};
            if (other && at.x < o.x + o.width && o.x < at.x + at.width && at.y < o.y + o.height &&
                o.y < at.y + at.height)
                return true;
        }
        return false;
    };
    // Over or under the button's middle, kept inside the area with air at its edges.
    const float lo = room.x + gap + me.width * 0.5f,
                hi = room.x + room.width - gap - me.width * 0.5f;
    const float x = lo <= hi ? std::clamp(p.center().x, lo, hi) : room.center().x;
    const glm::vec2 above{x, p.y + p.height + gap + me.height * 0.5f};
    const glm::vec2 below{x, p.y - gap - me.height * 0.5f};
    // Beside a button in a column of buttons (the main menu's), where above would cover the
    // next one up.
    const glm::vec2 right{p.x + p.width + gap + me.width * 0.5f, p.center().y};
    glm::vec2 to = inside(above) ? above : below;
    for (glm::vec2 c : {above, right, below})
        if (inside(c) && !coversAButton(c)) {
            to = c;
            break;
        }
    rt->anchoredPosition += to - me.center();
}

void MenuNotice::Update() {
    if (left_ <= 0.0f) return;
    // Real time: the notice goes away even while the game is paused behind the menu.
    left_ -= engine::Time::unscaledDeltaTime();
    if (left_ <= 0.0f)
        if (auto* b = box.get()) b->SetActive(false);
}

ENGINE_REFLECT(MenuNotice, engine::Behaviour) {
    r.field("box", &MenuNotice::box)
        .field("message", &MenuNotice::message)
        .field("sound", &MenuNotice::sound)
        .field("clip", &MenuNotice::clip)
        .field("duration", &MenuNotice::duration)
        .field("gap", &MenuNotice::gap);
    r.op("Show", &MenuNotice::Show);
}

}  // namespace game
