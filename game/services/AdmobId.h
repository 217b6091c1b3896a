#pragma once
#include <string>

#include "engine/core/Codec.h"

namespace game {

// One set of ad unit identifiers: the app and one unit per ad kind.
struct AdmobId {
    std::string ADMOB_APP_ID;
    std::string ADMOB_INTERTITIAL_AD_ID;
    std::string ADMOB_BANNER_AD_ID;
    std::string ADMOB_BIG_BANNER_AD_ID;
    std::string ADMOB_REWARDED_AD_ID;

    bool empty() const { return ADMOB_APP_ID.empty(); }
    // The units the game ships with, and the network's test units that never count as real
    // views. A scene that leaves its sets empty gets these.
    static AdmobId Release();
    static AdmobId Test();

    static void Reflect(engine::RecordReflect<AdmobId>& r) {
        r.field("ADMOB_APP_ID", &AdmobId::ADMOB_APP_ID)
            .field("ADMOB_INTERTITIAL_AD_ID", &AdmobId::ADMOB_INTERTITIAL_AD_ID)
            .field("ADMOB_BANNER_AD_ID", &AdmobId::ADMOB_BANNER_AD_ID)
            .field("ADMOB_BIG_BANNER_AD_ID", &AdmobId::ADMOB_BIG_BANNER_AD_ID)
            .field("ADMOB_REWARDED_AD_ID", &AdmobId::ADMOB_REWARDED_AD_ID);
    }
};

}  // namespace game
