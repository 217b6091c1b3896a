/*
 * Forwards initialisation to AdNetwork and keeps two process-wide states: a completion flag,
 * atomic because the ad thread sets it, and an unlocked consent map for the main loop. ResetState
 * clears both.
 */
#include "sdk/ads/AdSdk.h"

#include <atomic>

#include "sdk/ads/AdNetwork.h"

namespace sdk {

namespace {
std::atomic<bool> initializedFlag{false};
}

std::map<std::string, bool>& AdSdk::Consent() {
    static std::map<std::string, bool> m;
    return m;
}

void AdSdk::Initialize(std::function<void(const InitializationStatus&)> done) {
    AdNetwork::Initialize(std::move(done));
}
bool AdSdk::initialized() { return initializedFlag.load(); }
void AdSdk::MarkInitialized() { initializedFlag.store(true); }

void AdSdk::SetConsentMetaData(const std::string& adapterClass, const std::string& key,
                               bool value) {
    Consent()[adapterClass + "/" + key] = value;
}

int AdSdk::consent(const std::string& adapterClass, const std::string& key) {
    // Looks up with find, since operator[] would insert false and turn "unset" into 0.
    auto it = Consent().find(adapterClass + "/" + key);
    return it == Consent().end() ? -1 : (it->second ? 1 : 0);
}

void AdSdk::ResetState() {
    initializedFlag.store(false);
    Consent().clear();
}

}  // namespace sdk
