/*
 * Starts, feeds and ends a bot on the live scene: a bot started after one frame first ticks before
 * the next, and a finished one is dropped there instead of ticked.
 */
#include "BotDemo.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"

void BotDemo::BeforeFrame(float dt) {
    if (!bot_) return;
    if (bot_->outcome() != engine::LevelBot::Outcome::Playing) {
        Stop(bot_->outcome() == engine::LevelBot::Outcome::Won ? "the bot won the level"
                                                               : "the bot failed the level");
        return;
    }
    bot_->Tick(dt);
}

void BotDemo::AfterFrame() {
    if (!engine::Input::GetKeyDown("f5")) return;
    if (bot_) {
        Stop("the controls are yours again");
        return;
    }
    bot_ = engine::LevelBots::ForLiveScene();
    engine::Log::Info(
        "DEMO", bot_ ? "the bot plays this level (F5 to take over)" : "no bot can play this scene");
}

void BotDemo::Stop(const char* why) {
    // Needs a live bot; both callers have checked bot_ first.
    bot_->Stop();
    bot_.reset();
    engine::Log::Info("DEMO", why);
}
