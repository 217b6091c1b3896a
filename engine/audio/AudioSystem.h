#pragma once
#include <vector>

#include "engine/audio/Mixdown.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"

namespace engine {

class AudioSource;

// Collects the audio sources each frame into the Mixdown the sound backend plays: one voice
// per enabled source (id stable per source), plus the one-shots started this frame.
class AudioSystem : public EngineSystem {
public:
    AudioSystem();
    static AudioSystem* Get();

    void Add(AudioSource* s);
    void Remove(AudioSource* s);
    // This frame's mixdown, rebuilt after LateUpdate; its one-shots are this frame's only.
    const Mixdown& mixdown() const { return mix_; }
    // The backend calls this once it has submitted the one-shots, so none plays twice.
    void ClearOneShots() { mix_.oneShots.clear(); }
    // How many enabled sources are playing `clip` right now.
    int PlayingCount(const std::string& clip) const;

    void AfterLateUpdate(float dt) override;
    void OnRestart() override;

private:
    std::vector<Ref<AudioSource>> sources_;
    Mixdown mix_;
};

}  // namespace engine
