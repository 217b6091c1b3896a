#pragma once
#include <string>

#include "engine/core/Behaviour.h"

namespace game {

// The game's door to the analytics service: initialises it when its object starts, and gives
// every sender one call for design events.
class AnalyticsHandler : public engine::Behaviour {
public:
    void Start() override;
    // Sends "Custom Event Try"; a scene may bind it to a control.
    void SendEvent();

    static void Send(const std::string& id);
    static void Send(const std::string& id, float value);
    // prefix + (levelIndex + 1)
    static void SendLevel(const char* prefix, int levelIndex);
};

}  // namespace game
