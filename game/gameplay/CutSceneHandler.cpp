/*
 * Runs the start of a level as a chain of routines and tween callbacks. Start sets up the cameras
 * and Begin calls MoveCamera a frame later. In Advanced Parking the flight's completion calls
 * EnableCam, which swaps cameras, fades the overlay and starts GameplayStart; the other modes go
 * straight to GameplayStart. That last routine raises gameplayStarted, the sign for others that
 * the level can be driven.
 */
#include "game/gameplay/CutSceneHandler.h"

#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/ui/Image.h"
#include "game/core/MenuSession.h"
#include "game/gameplay/LevelManagerUpdated.h"
#include "game/gameplay/ParkingModes.h"
#include "vehicle/CarController.h"
#include "vehicle/ChaseCamera.h"
#include "vehicle/ControlSettings.h"

namespace game {

using engine::GameObject;

namespace {
void Show(const engine::Ref<GameObject>& go, bool on) {
    if (auto* g = go.get()) g->SetActive(on);
}
// Null when the rig is unset or carries no chase camera, so callers test the result.
vehicle::ChaseCamera* Chase(const engine::Ref<GameObject>& rig) {
    return rig ? rig->GetComponent<vehicle::ChaseCamera>() : nullptr;
}
}  // namespace

void CutSceneHandler::Start() {
    isAdvancedParking = MenuSession::modeName == modes::kAdvanced;
    int n = MenuSession::LevelNum;
    if (!isAdvancedParking) {
        Show(_camera, false);
        Show(cameraRig, true);
        StartRoutine(RigHeight());
    } else {
        // The level manager has already put LevelNum in range.
        if (n >= 0 && n < static_cast<int>(_camerasAP.size()) && _camerasAP[n] && _camera) {
            // The intro camera takes the level's start pose before it is shown below, so no frame
            // is drawn from its old place.
            engine::Transform* from = _camerasAP[n]->transform();
            _camera->transform()->SetPositionAndRotation(from->position(), from->rotation());
        }
        // A level without an entry keeps the _target set in the scene; if that is empty too,
        // MoveCamera skips the flight.
        if (n >= 0 && n < static_cast<int>(_targetsAP.size())) _target = _targetsAP[n];
        Show(_camera, true);
        Show(cameraRig, false);
    }
    StartRoutine(Begin());
}

engine::Routine CutSceneHandler::Begin() {
    // One frame, so the level's markers are placed before the flight reads them.
    co_await engine::WaitForNextFrame{};
    MoveCamera();
}

engine::Routine CutSceneHandler::RigHeight() {
    co_await engine::WaitForSeconds{0.2};
    // Driving school keeps whatever height the rig already has.
    if (MenuSession::modeName != modes::kDrivingSchool)
        if (auto* c = Chase(cameraRig)) c->tpsHeight = 2.0f;
}

void CutSceneHandler::MoveCamera() {
    GameObject* cam = _camera.get();
    engine::Transform* target = _target.get();
    if (isAdvancedParking && cam && target) {
        engine::TweenOptions o;
        o.ease = engine::EaseType::EaseInOutSine;
        // The callback holds a Ref rather than a bare this, because the scene may be left during
        // the flight and the handler may be gone when it ends.
        o.onComplete = [self = engine::Ref<CutSceneHandler>(this)] {
            if (auto* s = self.get()) s->EnableCam();
        };
        // Position and rotation are separate tweens of equal length and easing, so they arrive
        // together; only the move carries the callback, or EnableCam would run twice.
        engine::Tween::MoveTo(cam, target->position(), moveTime, o);
        engine::TweenOptions r;
        r.ease = engine::EaseType::EaseInOutSine;
        engine::Tween::RotateTo(cam, target->eulerAngles(), moveTime, r);
    } else if (isAdvancedParking) {
        EnableCam();  // nothing to fly: start at once
    }
    // Advanced Parking reaches GameplayStart through EnableCam; starting it here as well would
    // bring the HUD up in mid-flight.
    if (!isAdvancedParking) StartRoutine(GameplayStart());
}

void CutSceneHandler::EnableCam() {
    Show(_camera, false);
    Show(cameraRig, true);
    StartRoutine(Fade(0.0f));
    StartRoutine(GameplayStart());
}

// The wait holds the overlay opaque before the fade begins: none after the flight, one second for
// FadeOutScreen.
engine::Routine CutSceneHandler::Fade(float wait) {
    if (!screenFadeOut) co_return;
    Show(screenFadeOut, true);
    // Opaque first, whatever a previous fade left, then faded out over the game.
    auto* img = screenFadeOut->GetComponent<engine::ui::Image>();
    if (img) img->color.a = 1.0f;
    co_await engine::WaitForSeconds{wait};
    engine::TweenOptions o;
    // Once transparent, the overlay is switched off. The lambda keeps its own Ref, since this
    // routine has ended by the time the tween completes.
    o.onComplete = [go = screenFadeOut] { Show(go, false); };
    o.ease = engine::EaseType::EaseInOutSine;
    engine::Tween::FadeTo(screenFadeOut.get(), 0.0f, 0.6f, o);
}

void CutSceneHandler::FadeOutScreen() { StartRoutine(Fade(1.0f)); }

engine::Routine CutSceneHandler::GameplayStart() {
    co_await engine::WaitForSeconds{0.5};
    if (vehicle::ControlSettings::steerByWheel)
        if (auto* s = steering.get()) s->SetEnabled(true);
    Show(gameplay, true);
    bool ds = MenuSession::modeName == modes::kDrivingSchool;
    Show(ds ? GameplayDS : GameplayParking, true);
    // Only parking cars are started here, and each link of the chain may be missing; the level
    // then begins without an engine start.
    if (!ds)
        if (auto* lm = LevelManagerUpdated::instance.get())
            if (auto* car = lm->playerCar.get())
                if (auto* cc = car->gameObject()->GetComponent<vehicle::CarController>()) {
                    cc->SetFuelInput(1.0f);
                    cc->StartEngine();
                }
    // Comes after the HUD objects are switched on.
    if (auto* c = Chase(cameraRig)) c->FindGearControl();
    // Set last, so whoever polls it finds the HUD on and a parking car's engine already asked to
    // start.
    gameplayStarted = true;
}

ENGINE_REFLECT(CutSceneHandler, engine::Behaviour) {
    using C = CutSceneHandler;
    r.field("_camera", &C::_camera)
        .field("_target", &C::_target)
        .field("cameraRig", &C::cameraRig)
        .field("_camerasAP", &C::_camerasAP)
        .field("_targetsAP", &C::_targetsAP)
        .field("moveTime", &C::moveTime)
        .field("screenFadeOut", &C::screenFadeOut)
        .field("gameplay", &C::gameplay)
        .field("GameplayDS", &C::GameplayDS)
        .field("GameplayParking", &C::GameplayParking)
        .field("steering", &C::steering)
        .field("isAdvancedParking", &C::isAdvancedParking)
        .field("gameplayStarted", &C::gameplayStarted);
    r.op("MoveCamera", &C::MoveCamera)
        .op("EnableCam", &C::EnableCam)
        .op("FadeOutScreen", &C::FadeOutScreen);
}

}  // namespace game
