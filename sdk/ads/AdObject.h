#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "sdk/ads/AdEvent.h"
#include "sdk/ads/AdTypes.h"

namespace sdk {

// What banners, interstitials and rewarded ads share: a unit id, a load that the network
// answers on its own thread, and the events of that answer. Held by shared pointer so a
// callback on its way keeps the object alive. After Destroy() the network starts no new
// callback for it, but one already running may still arrive: handlers match id().
class AdObject : public std::enable_shared_from_this<AdObject> {
public:
    AdObject(AdKind kind, std::string unitId);
    virtual ~AdObject() = default;
    AdObject(const AdObject&) = delete;
    AdObject& operator=(const AdObject&) = delete;

    AdKind kind() const { return kind_; }
    const std::string& unitId() const { return unitId_; }
    // Unique in the process, so a late callback can be matched to the object it was for.
    uint64_t id() const { return id_; }

    // Main loop: asks the network for an ad; the answer is OnAdLoaded or OnAdFailedToLoad.
    void LoadAd(const AdRequest& request);
    bool IsLoaded() const { return loaded_.load(); }
    bool destroyed() const { return destroyed_.load(); }
    // Main loop: no more callbacks; a shown ad closes.
    virtual void Destroy();

    AdEvent<> OnAdLoaded;
    AdEvent<AdError> OnAdFailedToLoad;
    AdEvent<> OnAdOpening;
    AdEvent<> OnAdClosed;

    // The network's side (any thread).
    void MarkLoaded(bool on) { loaded_.store(on); }
    // Which house creative answered the last load.
    std::atomic<int> creative{0};
    // Each load gets a number; only the answer to the newest counts.
    uint64_t BeginLoad() { return ++load_; }
    bool IsCurrentLoad(uint64_t load) const { return load_.load() == load; }

protected:
    void ClearEvents();

private:
    AdKind kind_;
    std::string unitId_;
    uint64_t id_;
    std::atomic<bool> loaded_{false}, destroyed_{false};
    std::atomic<uint64_t> load_{0};
};

}  // namespace sdk
