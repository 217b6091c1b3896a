#include "vehicle/DashboardLamps.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/ui/Image.h"
#include "vehicle/CarController.h"
#include "vehicle/CarLights.h"
#include "vehicle/ChaseCamera.h"

namespace vehicle {

ENGINE_REFLECT(DashboardLamps, engine::Behaviour) {
    r.field("car", &DashboardLamps::car)
        .field("chaseCamera", &DashboardLamps::chaseCamera)
        .field("leftLamp", &DashboardLamps::leftLamp)
        .field("rightLamp", &DashboardLamps::rightLamp)
        .field("headLamp", &DashboardLamps::headLamp)
        .field("engineLamp", &DashboardLamps::engineLamp)
        .field("indicatorColor", &DashboardLamps::indicatorColor)
        .field("headColor", &DashboardLamps::headColor)
        .field("engineOnColor", &DashboardLamps::engineOnColor)
        .field("engineOffColor", &DashboardLamps::engineOffColor)
        .field("dimColor", &DashboardLamps::dimColor)
        .field("leftOn", &DashboardLamps::leftOn)
        .field("rightOn", &DashboardLamps::rightOn)
        .field("headOn", &DashboardLamps::headOn)
        .field("engineOn", &DashboardLamps::engineOn);
}

namespace {
void Paint(engine::GameObject* lamp, const engine::Color& c) {
    if (!lamp) return;
    if (auto* img = lamp->GetComponent<engine::ui::Image>()) img->color = c;
}
}  // namespace

// A HUD turned on part-way through a frame (after the intro) is drawn before that frame's
// Update reaches it; painted only there, the pills would show once in their scene colour, white
// under their white labels.
void DashboardLamps::OnEnable() { Refresh(); }

void DashboardLamps::Update() { Refresh(); }

void DashboardLamps::Refresh() {
    auto* go = car.get();
    if (!go)
        if (auto* cam = chaseCamera.get())
            if (auto* chase = cam->GetComponent<ChaseCamera>()) go = chase->playerCar.get();
    auto* c = go ? go->GetComponent<CarController>() : nullptr;
    if (!c) {
        // No car to read yet: every tell-tale off, never the scene's undecided colour.
        leftOn = rightOn = headOn = engineOn = false;
    } else {
        // The car's lamps do the blinking; the tell-tales blink with them.
        auto* lights = go->GetComponent<CarLights>();
        leftOn = lights ? lights->leftLit() : c->leftIndicatorOn();
        rightOn = lights ? lights->rightLit() : c->rightIndicatorOn();
        headOn = c->headLightsOn;
        engineOn = c->engineRunning;
    }
    Paint(leftLamp.get(), leftOn ? indicatorColor : dimColor);
    Paint(rightLamp.get(), rightOn ? indicatorColor : dimColor);
    Paint(headLamp.get(), headOn ? headColor : dimColor);
    Paint(engineLamp.get(), engineOn ? engineOnColor : engineOffColor);
}

}  // namespace vehicle
