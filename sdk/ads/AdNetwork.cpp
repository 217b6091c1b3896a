#include "sdk/ads/AdNetwork.h"

#include <array>

#include "engine/core/EngineSystem.h"

namespace sdk {

namespace {

struct State {
    bool initialized = false;
    std::array<int, 4> requests{};
};
State& S() {
    static State s;
    return s;
}

class AdNetworkReset : public engine::EngineSystem {
public:
    AdNetworkReset() { AdNetwork::Reset(); }
    void OnRestart() override { AdNetwork::Reset(); }
};
engine::SystemRegistration reg("AdNetworkReset", "SceneManager",
                               [] { return std::make_unique<AdNetworkReset>(); });

}  // namespace

void AdNetwork::Initialize() { S().initialized = true; }
bool AdNetwork::initialized() { return S().initialized; }
void AdNetwork::Request(AdKind kind) { ++S().requests[static_cast<int>(kind)]; }
bool AdNetwork::IsLoaded(AdKind) { return false; }
bool AdNetwork::Show(AdKind kind) { return IsLoaded(kind); }
int AdNetwork::requests(AdKind kind) { return S().requests[static_cast<int>(kind)]; }
void AdNetwork::Reset() { S() = State{}; }

}  // namespace sdk
