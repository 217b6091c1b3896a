#pragma once
#include <memory>

#include "engine/core/LevelBot.h"

// The window's demo of a level: F5 hands the live level to its bot, which plays it on screen
// through the player's controls until it wins or fails, or F5 takes the controls back.
class BotDemo {
public:
    // Before the frame is stepped: the bot's inputs for this frame.
    void BeforeFrame(float dt);
    // After the frame: F5 starts or stops the bot.
    void AfterFrame();
    bool playing() const { return bot_ != nullptr; }

private:
    void Stop(const char* why);
    std::unique_ptr<engine::LevelBot> bot_;
};
