#include "game/frontend/GarageCamRotator.h"

#include "engine/core/Reflect.h"
#include "engine/input/PointerEventData.h"
#include "game/frontend/MainMenuUpdated.h"
#include "game/frontend/rotate_around_object.h"

namespace game {

void GarageCamRotator::OnDrag(const engine::PointerEventData& e) {
    if (auto* r = rotator.get()) r->Drag(e.delta);
    if (auto* menu = MainMenuUpdated::instance.get())
        if (auto* hint = menu->Info360.get(); hint && hint->activeSelf()) hint->SetActive(false);
}

ENGINE_REFLECT(GarageCamRotator, engine::Behaviour) {
    r.field("rotator", &GarageCamRotator::rotator);
}

}  // namespace game
