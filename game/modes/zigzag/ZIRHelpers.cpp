/*
 * Shared helpers for the runner's sounds, labels, effects, headings and road checks. They keep no
 * state: sources are looked up by tag on each call, and the sound setting is read afresh, so a
 * change takes effect with the next clip.
 */
#include "game/modes/zigzag/ZIRHelpers.h"

#include <algorithm>

#include "engine/anim/Animation.h"
#include "engine/anim/Tween.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/core/PrefKeys.h"

namespace game::zir {

engine::AudioSource* SourceWithTag(const std::string& tag) {
    if (tag.empty()) return nullptr;
    engine::GameObject* go = engine::GameObject::FindWithTag(tag);
    return go ? go->GetComponent<engine::AudioSource>() : nullptr;
}

// A stored 0 means sound is on, so a player who has never touched the setting hears sounds.
bool SoundOn() { return engine::PlayerPrefs::GetInt(PrefKeys::Sound, 0) == 0; }

void PlayOnTagged(const std::string& tag, const std::string& clip) {
    if (clip.empty() || !SoundOn()) return;
    if (auto* src = SourceWithTag(tag)) src->PlayOneShot(clip);
}

void SetText(engine::GameObject* root, const std::string& text, const std::string& path) {
    if (!root) return;
    engine::GameObject* go = root;
    if (!path.empty()) {
        engine::Transform* t = root->transform()->Find(path);
        if (!t) return;
        go = t->gameObject();
    }
    if (auto* label = go->GetComponentInChildren<engine::ui::Text>(true)) label->text = text;
}

void PlayEffect(engine::GameObject* go) {
    if (!go) return;
    if (auto* anim = go->GetComponent<engine::Animation>(); anim && anim->Play()) return;
    engine::TweenOptions o;
    // Unscaled time lets the punch play while the game is paused at time scale 0.
    o.ignoreTimeScale = true;
    engine::Tween::PunchScale(go, glm::vec3(0.25f), 0.35f, o);
}

// From 350 to 10 at t 0.5 the difference is +20, giving 360; the result is not wrapped back into
// 0..360.
float LerpAngle(float from, float to, float t) {
    return from + engine::math::DeltaAngle(from, to) * std::clamp(t, 0.0f, 1.0f);
}

}  // namespace game::zir

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace game::zir {

// The ray starts 1 unit above the point and is 4 long, so it reaches 3 below it.
bool RoadUnder(const glm::vec3& point) {
    for (const engine::RaycastHit& hit :
         engine::Physics::RaycastAll(point + glm::vec3(0, 1.0f, 0), glm::vec3(0, -1, 0), 4.0f))
        if (hit.collider && !hit.collider->isTrigger && !hit.collider->attachedRigidbody())
            return true;
    return false;
}

}  // namespace game::zir
