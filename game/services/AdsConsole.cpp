// The console's `ads` root: what the game asked of the ad service and what the network did.
#include <string>

#include "engine/core/ScriptRoots.h"
#include "game/services/AdCallLog.h"
#include "game/services/AdmobAdsManager.h"
#include "sdk/ads/AdNetwork.h"
#include "sdk/ads/AdSdk.h"
#include "sdk/ads/BannerView.h"

namespace game {

namespace {

// Several names may point at one kind: "rect" and "medium banner" both give MediumBanner.
struct KindName {
    const char* name;
    sdk::AdKind kind;
};
// The names scripts use for the four kinds, with the service's own words beside them.
constexpr KindName kKinds[] = {
    {"interstitial", sdk::AdKind::Interstitial}, {"rewarded", sdk::AdKind::Rewarded},
    {"banner", sdk::AdKind::SmallBanner},        {"small banner", sdk::AdKind::SmallBanner},
    {"rect", sdk::AdKind::MediumBanner},         {"medium banner", sdk::AdKind::MediumBanner},
};

// Scans the table for an exact, case-sensitive match. An empty or unknown argument throws, so a
// mistyped script stops with a message instead of reading the wrong kind.
sdk::AdKind Kind(const std::string& member, const std::string& arg) {
    for (const auto& k : kKinds)
        if (arg == k.name) return k.kind;
    throw engine::ScriptError("ads." + member + "(\"" + arg +
                              "\"): the kind is interstitial, rewarded, banner or rect");
}

// Picks the class-wide load state that belongs to the kind, so it answers even when no ad service
// instance exists.
AdLoadingStatus State(sdk::AdKind kind) {
    switch (kind) {
        case sdk::AdKind::Interstitial:
            return MediationHandler::iAdStatus;
        case sdk::AdKind::Rewarded:
            return MediationHandler::rAdStatus;
        case sdk::AdKind::SmallBanner:
            return MediationHandler::sbAdStatus;
        case sdk::AdKind::MediumBanner:
            return MediationHandler::mbAdStatus;
    }
    return AdLoadingStatus::NotLoaded;
}

// False while there is no service or the view has not been created. Any kind but MediumBanner
// reads the small banner, so the caller has to sort out the full-screen kinds first.
bool BannerVisible(sdk::AdKind kind) {
    AdmobAdsManager* s = AdmobAdsManager::Instance.get();
    if (!s) return false;
    const auto& view = kind == sdk::AdKind::MediumBanner ? s->MediumBanner : s->SmallBanner;
    return view && view->visible();
}

// The constant exists for its initialiser: running the lambda registers the root during static
// initialisation, with no call from elsewhere.
const bool kRoot = [] {
    engine::ScriptRoots::Register(
        "ads", [](const std::string& member, const std::string& arg) -> engine::Value {
            AdCallLog* log = AdCallLog::Get();
            if (member == "count") return AdCallLog::Count(arg);
            if (member == "total") return log ? static_cast<int>(log->calls().size()) : 0;
            // Null means that nothing has been recorded yet. The test must come first, because
            // back() on an empty list is undefined.
            if (member == "last") {
                if (!log || log->calls().empty()) return nullptr;
                return log->calls().back();
            }
            if (member == "state")
                return std::string(MediationHandler::StatusName(State(Kind(member, arg))));
            // This number comes from the network side, while "count" and "total" come from the
            // game's own call log.
            if (member == "requests") return sdk::AdNetwork::requests(Kind(member, arg));
            if (member == "visible") {
                sdk::AdKind k = Kind(member, arg);
                // The full-screen kinds have no banner view to ask, so they count as visible when
                // the network's open kind carries their name.
                if (k == sdk::AdKind::Interstitial || k == sdk::AdKind::Rewarded)
                    return sdk::AdNetwork::openKind() == sdk::AdKindName(k);
                return BannerVisible(k);
            }
            if (member == "showing") return sdk::AdNetwork::openKind();
            if (member == "network")
                return std::string(sdk::AdNetwork::ModeName(sdk::AdNetwork::config().mode));
            // Here the argument is the consent key, not an ad kind; a stored value other than 1
            // reads as false.
            if (member == "consent")
                return sdk::AdSdk::consent(sdk::AdSdk::kVideoAdapterClass, arg) == 1;
            if (member == "initialized") return AdmobAdsManager::isAdmobInitialized;
            if (member == "rewards") {
                AdmobAdsManager* s = AdmobAdsManager::Instance.get();
                return s ? s->rewardsGiven : 0;
            }
            // Reached when no member matched. The list in the message is written by hand, so a new
            // member has to be added there too.
            throw engine::ScriptError(
                "unknown ads." + member +
                " (count, last, total, state, requests, visible, showing, network, "
                "consent, initialized, rewards)");
        });
    return true;
}();

}  // namespace

}  // namespace game
