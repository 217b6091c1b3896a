#pragma once
#include <functional>
#include <memory>
#include <string>

namespace engine {

// Plays the live level through the player's inputs only (keys, pad buttons, pointer, virtual
// buttons, HUD controls), never by moving objects or calling outcome operations, so a bot's win
// proves a player can win.
class LevelBot {
public:
    enum class Outcome { Playing, Won, Failed };
    virtual ~LevelBot() = default;
    // Called once before each frame is stepped, with the frame's unscaled delta.
    virtual void Tick(float dt) = 0;
    virtual Outcome outcome() const = 0;
    // Releases every key, button and pointer the bot holds; called when the bot stops.
    virtual void Stop() {}
};

// Each mode registers a factory from a static initialiser; the console and the window demo ask
// for the bot of whatever scene is live.
class LevelBots {
public:
    using Factory = std::function<std::unique_ptr<LevelBot>()>;
    static void Register(const std::string& name, Factory make);
    // Factories are asked in registration order; each returns null unless it can play the
    // live scene. Null when none can.
    static std::unique_ptr<LevelBot> ForLiveScene();
};

}  // namespace engine
