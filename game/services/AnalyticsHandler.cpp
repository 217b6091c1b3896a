/*
 * Passes the game's design events to the analytics SDK: SendEvent and SendLevel build on Send,
 * which makes the SDK call. The senders need no instance and do not check that Start has already
 * initialised the SDK.
 */
#include "game/services/AnalyticsHandler.h"

#include "engine/core/Reflect.h"
#include "game/services/AnalyticsEvents.h"
#include "sdk/analytics/AnalyticsSdk.h"

namespace game {

void AnalyticsHandler::Start() { sdk::AnalyticsSdk::Initialize(); }
void AnalyticsHandler::SendEvent() { Send(events::CustomEventTry); }

void AnalyticsHandler::Send(const std::string& id) { sdk::AnalyticsSdk::NewDesignEvent(id); }
void AnalyticsHandler::Send(const std::string& id, float value) {
    sdk::AnalyticsSdk::NewDesignEvent(id, value);
}
void AnalyticsHandler::SendLevel(const char* prefix, int levelIndex) {
    Send(events::Level(prefix, levelIndex));
}

ENGINE_REFLECT(AnalyticsHandler, engine::Behaviour) {
    r.op("SendEvent", &AnalyticsHandler::SendEvent);
}

}  // namespace game
