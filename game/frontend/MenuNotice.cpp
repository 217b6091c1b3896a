#include "game/frontend/MenuNotice.h"

#include "engine/anim/Tween.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/core/PrefKeys.h"

namespace game {

void MenuNotice::Show(const std::string& text) {
    if (auto* t = message.get()) t->text = text;
    if (auto* b = box.get()) {
        b->SetActive(true);
        engine::Tween::PunchScale(b, glm::vec3(0.1f), 0.25f);
    }
    // A second refusal while the first shows restarts the time, so it never flickers off.
    left_ = duration;
    if (auto* s = sound.get(); s && engine::PlayerPrefs::GetInt(PrefKeys::Sound, 0) == 0)
        s->PlayOneShot(clip);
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
        .field("duration", &MenuNotice::duration);
    r.op("Show", &MenuNotice::Show);
}

}  // namespace game
