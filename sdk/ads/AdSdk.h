#pragma once
#include <functional>
#include <map>
#include <string>

#include "sdk/ads/AdTypes.h"

namespace sdk {

// The ad SDK's entry: initialisation with its completion callback (on the network thread),
// and consent metadata for a mediation adapter's network.
class AdSdk {
public:
    // Mediation adapters, by the class names the completion callback reports.
    static constexpr const char* kHouseAdapterClass = "sdk.ads.mediation.HouseAdapter";
    static constexpr const char* kVideoAdapterClass = "sdk.ads.mediation.ReelVideoAdapter";

    static void Initialize(std::function<void(const InitializationStatus&)> done);
    static bool initialized();
    // Main loop. Consent applies to the network behind `adapterClass`.
    static void SetConsentMetaData(const std::string& adapterClass, const std::string& key,
                                   bool value);
    // -1 unset, else 0 or 1.
    static int consent(const std::string& adapterClass, const std::string& key);

    // The network's side.
    static void MarkInitialized();
    static void ResetState();

private:
    static std::map<std::string, bool>& Consent();
};

}  // namespace sdk
