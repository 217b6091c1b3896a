/*
 * Supplies the two fixed identifier sets; the braces fill AdmobId by position, so their order must
 * follow its field declarations.
 */
#include "game/services/AdmobId.h"

namespace game {

AdmobId AdmobId::Release() {
    return {"curbside-app~4410", "curbside/interstitial/4411", "curbside/banner/4412",
            "curbside/rect/4413", "curbside/rewarded/4414"};
}

AdmobId AdmobId::Test() {
    return {"test-app~0000", "test/interstitial/0001", "test/banner/0002", "test/rect/0003",
            "test/rewarded/0004"};
}

}  // namespace game
