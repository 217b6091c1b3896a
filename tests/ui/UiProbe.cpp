/*
 * Registers UiProbe's recording operations by name, for click lists to call.
 */
#include "tests/ui/UiTestScene.h"

ENGINE_REFLECT(UiProbe, engine::Behaviour) {
    r.op("SelectMode", &UiProbe::SelectMode).op("SetNumber", &UiProbe::SetNumber);
}
