#include "game/services/AdCallLog.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/core/ScriptRoots.h"

namespace game {

namespace {
engine::SystemRegistration reg("AdCallLog", "SceneManager",
                               [] { return std::make_unique<AdCallLog>(); });

const bool kRoot = [] {
    engine::ScriptRoots::Register(
        "ads", [](const std::string& member, const std::string& arg) -> engine::Value {
            AdCallLog* log = AdCallLog::Get();
            if (member == "count") return AdCallLog::Count(arg);
            if (member == "total") return log ? static_cast<int>(log->calls().size()) : 0;
            if (member == "last") {
                if (!log || log->calls().empty()) return nullptr;
                return log->calls().back();
            }
            throw engine::ScriptError("unknown ads." + member + " (count, last, total)");
        });
    return true;
}();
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
