#pragma once
#include <string>

namespace engine {
class AudioSource;
class GameObject;
}  // namespace engine

// Small pieces the runner's components share.
namespace game::zir {

// The audio source of the first live object with `tag`, or null.
engine::AudioSource* SourceWithTag(const std::string& tag);
// Plays a clip once on the tagged object's source. Nothing when the tag or clip is empty, the
// object is missing, or the game's sound setting is off.
void PlayOnTagged(const std::string& tag, const std::string& clip);
// True while the shared sound setting allows one-shot sounds.
bool SoundOn();
// The text of the label on `root` (or on its child at `path`).
void SetText(engine::GameObject* root, const std::string& text, const std::string& path = "");
// Plays the object's own animation when it has one, else gives it a short punch of scale.
void PlayEffect(engine::GameObject* go);
// Angle blend as a designer expects of headings: the short way round, t clamped to 0..1.
float LerpAngle(float from, float to, float t);

}  // namespace game::zir

#include <glm/vec3.hpp>

namespace game::zir {
// Whether solid road lies under `point` (within a few units below it); triggers (items, blocks)
// do not count.
bool RoadUnder(const glm::vec3& point);
}  // namespace game::zir
