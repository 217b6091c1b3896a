/*
 * Registers the log as an engine system and reaches it through the current runtime, so callers
 * need no instance of their own. Without a runtime, Record drops the call and Count answers 0.
 */
#include "game/services/AdCallLog.h"

#include <algorithm>

#include "engine/core/Runtime.h"

namespace game {

namespace {
engine::SystemRegistration reg("AdCallLog", "SceneManager",
                               [] { return std::make_unique<AdCallLog>(); });
}  // namespace

AdCallLog* AdCallLog::Get() {
    auto* rt = engine::Runtime::Current();
    return rt ? rt->system<AdCallLog>() : nullptr;
}

void AdCallLog::Record(const std::string& op) {
    if (auto* log = Get()) log->calls_.push_back(op);
}

int AdCallLog::Count(const std::string& op) {
    auto* log = Get();
    return log ? static_cast<int>(std::count(log->calls_.begin(), log->calls_.end(), op)) : 0;
}

}  // namespace game
