#include "game/frontend/MenuNotice.h"

#include "engine/anim/Tween.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/PrefKeys.h"

namespace game {

void MenuNotice::Show(const std::string& text) {
    if (auto* t = message.get()) t->text = text;
    if (auto* b = box.get()) {
        b->SetActive(true);
        PlaceBeside(engine::ui::Button::pressing());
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
    const float above = p.y + p.height + gap + me.height * 0.5f;
    const float below = p.y - gap - me.height * 0.5f;
    const bool fits = above + me.height * 0.5f <= room.y + room.height;
    rt->anchoredPosition.y += (fits ? above : below) - me.center().y;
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
