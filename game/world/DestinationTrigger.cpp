/*
 * Ends a parking level when the player's car enters the bay. Start prepares the pulse, the guide
 * line, the hidden sign and the trainer. OnTriggerEnter accepts the first contact of the player,
 * holds the car, starts one of two completion routines and records the progress. That routine
 * shows the sign, then runs CamRoutine beside Celebrate; both depend on the shared timer, which
 * Celebrate counts up to 3 and CamRoutine watches. Celebrate finally starts GreatJobRoutine, which
 * opens the panels and changes the banners.
 */
#include "game/world/DestinationTrigger.h"

#include "engine/anim/Animator.h"
#include "engine/anim/Tween.h"
#include "engine/audio/AudioSource.h"
#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/device/Device.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/LevelProgress.h"
#include "game/core/MenuSession.h"
#include "game/gameplay/LevelManagerUpdated.h"
#include "game/gameplay/ParkingModes.h"
#include "game/gameplay/UiManager.h"
#include "game/modes/drawline/lr_LineController.h"
#include "game/services/AdmobAdsManager.h"
#include "vehicle/ChaseCamera.h"

namespace game {

using engine::GameObject;

void DestinationTrigger::Start() {
    const std::string& mode = MenuSession::modeName;
    // Basic bays and the One Touch mode get neither the pulse nor the guide line.
    if (!isBasicParking && mode != modes::kOneTouch) {
        engine::TweenOptions o;
        o.ease = engine::EaseType::EaseInOutBack;
        o.loop = engine::LoopType::PingPong;
        o.delay = delay;
        glm::vec3 s = transform()->localScale();
        engine::Tween::ScaleTo(gameObject(), s + glm::vec3(sizeIncrement), scaleUpTime, o);
        // The car must be known before it goes into points[0], and that slot must be filled before
        // SetUpLine receives the list. Without a level manager the scene's own playerCar is used.
        if (auto* lm = LevelManagerUpdated::instance.get()) playerCar = lm->playerCar;
        if (!points.empty()) points[0] = playerCar;
        if (auto* line = Line.get()) {
            line->gameObject()->SetActive(true);
            line->SetUpLine(points);
        }
    }
    // A camera assigned in the scene wins; the search by name is the fallback.
    if (!camera) camera = GameObject::Find("PlayerCameraRig");
    if (GameObject* sign = GameObject::FindWithTag("parkingsign")) {
        parkingSign = sign->GetComponent<engine::ui::Image>();
        if (engine::Transform* parent = sign->transform()->parent()) {
            // Both references are kept before the parent is switched off, because ShowSign needs
            // them to bring the sign back.
            parkingSignParent = parent->gameObject();
            parent->gameObject()->SetActive(false);
        }
    }
    if (isBasicParking)
        if (GameObject* trainer = GameObject::FindWithTag("Trainer")) {
            TrainerAnim = trainer->GetComponent<engine::Animator>();
            if (auto* a = TrainerAnim.get()) a->SetBool("waving", true);
        }
}

void DestinationTrigger::OnTriggerEnter(engine::Collider* other) {
    if (completed || !other) return;
    engine::Rigidbody* body = other->attachedRigidbody();
    // The collider may belong to a child of the car, so the body's object is the one to hold. The
    // tag is accepted on either of the two.
    GameObject* car = body ? body->gameObject() : other->gameObject();
    if (!other->gameObject()->CompareTag("Player") && !car->CompareTag("Player")) return;
    // Set before any other step, so that a second collider of the same car cannot complete the
    // level and record it again.
    completed = true;
    if (body) {
        if (isBasicParking)
            body->SetKinematic(true);
        else
            body->SetConstraints(engine::RigidbodyConstraints::FreezeRotation);
    }
    if (auto* own = GetComponent<engine::Collider>()) own->SetEnabled(false);
    // The routine is chosen by the bay's own flag, the bookkeeping below by the mode name. The two
    // are independent, so a scene has to set them to match.
    StartRoutine(isBasicParking ? CompleteRoutineBasicParking() : CompleteRoutine());
    // Progress is recorded in the same call as the touch, so leaving during the celebration does
    // not lose it. A mode outside these three records nothing here.
    const std::string& mode = MenuSession::modeName;
    if (mode == modes::kBasic)
        LevelCompleteBP();
    else if (mode == modes::kAdvanced)
        LevelCompleteAP();
    else if (mode == modes::kOneTouch)
        LevelCompleteOT();
}

void DestinationTrigger::Bookkeeping(const char* mode) {
    LevelProgress::Complete(mode, MenuSession::LevelNum);
}
void DestinationTrigger::LevelCompleteBP() { Bookkeeping(modes::kBasic); }
void DestinationTrigger::LevelCompleteAP() { Bookkeeping(modes::kAdvanced); }
void DestinationTrigger::LevelCompleteOT() { Bookkeeping(modes::kOneTouch); }

void DestinationTrigger::DoColorChange() {
    engine::Tween::ColorTo(gameObject(), engine::Color(0.0f, 1.0f, 0.0f, 1.0f), 0.5f);
}

void DestinationTrigger::ShowSign() {
    if (auto* p = parkingSignParent.get()) p->SetActive(true);
    if (auto* s = parkingSign.get()) {
        engine::TweenOptions o;
        engine::Tween::PunchScale(s->gameObject(), glm::vec3(0.4f), parkingClipLength, o);
    }
}

// Fires three bursts one second apart and counts them in timer. The sound is requested once per
// entry of the effect list, even for an empty entry, so an empty list means a silent celebration.
engine::Routine DestinationTrigger::Celebrate() {
    auto* sfx = GetComponent<engine::AudioSource>();
    while (timer < 3) {
        for (const auto& fx : winParticlesEffect) {
            if (auto* go = fx.get())
                if (auto* ps = go->GetComponent<engine::ParticleSystem>()) ps->Emit(100);
            if (sfx) UiManager::PlaySfx(sfx, winSfx);
        }
        co_await engine::WaitForSeconds{1.0};
        ++timer;
    }
    // By now timer is 3, which also ends the loop of CamRoutine before the panels take over.
    StartRoutine(GreatJobRoutine());
}

// With the default clip length the sign has one second to itself and the bursts take three, so the
// great-job panel comes about four seconds after the touch.
engine::Routine DestinationTrigger::CompleteRoutine() {
    ShowSign();
    co_await engine::WaitForSeconds{parkingClipLength};
    DoColorChange();
    // This must be started and not awaited: its loop ends only when timer reaches 3, and
    // Celebrate, which advances timer, comes after it.
    StartRoutine(CamRoutine());
    co_await Celebrate();
}

// Same course as CompleteRoutine, but the trainer's animation takes the place of the colour
// change: the waving begun in Start stops, and "yahoo" follows the sign.
engine::Routine DestinationTrigger::CompleteRoutineBasicParking() {
    if (auto* a = TrainerAnim.get()) a->SetBool("waving", false);
    ShowSign();
    co_await engine::WaitForSeconds{parkingClipLength};
    if (auto* a = TrainerAnim.get()) a->SetBool("yahoo", true);
    StartRoutine(CamRoutine());
    co_await Celebrate();
}

engine::Routine DestinationTrigger::CamRoutine() {
    GameObject* cam = camera.get();
    if (!cam) co_return;
    GameObject* root = cam->transform()->root()->gameObject();
    // The chase camera sits on the root of the rig, not on the camera object itself. It is
    // switched off for the closing view and not switched on again here.
    if (auto* chase = root->GetComponent<vehicle::ChaseCamera>()) chase->SetEnabled(false);
    while (timer < 3) {
        // Scaling by the frame time makes the view widen by about 2 units per second when the loop
        // resumes once per frame, or about 6 over the three bursts.
        if (auto* c = cam->GetComponent<engine::Camera>())
            c->fieldOfView += 2.0f * engine::Time::deltaTime();
        co_await engine::WaitForSeconds{0.001};
    }
}

engine::Routine DestinationTrigger::GreatJobRoutine() {
    UiManager* ui = UiManager::instance.get();
    if (!ui) co_return;
    if (auto* p = ui->greatJobPanel.get()) p->SetActive(true);
    // Shows at most five stars, and fewer if the list is shorter. An empty slot still takes its
    // 0.2 seconds; five slots plus the pause below put the cleared panel 3 seconds after the
    // great-job panel.
    for (size_t i = 0; i < ui->stars.size() && i < 5; ++i) {
        if (auto* s = ui->stars[i].get()) s->SetActive(true);
        co_await engine::WaitForSeconds{0.2};
    }
    co_await engine::WaitForSeconds{2.0};
    // LevelNum counts from 0, so a LevelNum of 2 shows three times kCoinsPerLevel. This is only
    // the text; the progress was already written at the touch.
    if (auto* t = ui->rewardText.get())
        t->text = "+" +
                  std::to_string(LevelProgress::kCoinsPerLevel * (MenuSession::LevelNum + 1)) +
                  " coins";
    if (auto* p = ui->clearedPanel.get()) p->SetActive(true);
    if (auto* b = ui->bannerBG.get()) b->SetActive(false);
    if (auto* ads = AdmobAdsManager::Instance.get()) {
        // The small banner goes in either case, while the rectangle is requested only with a
        // network.
        ads->HideBanner();
        if (engine::Device::networkReachable()) ads->showRect();
    }
}

ENGINE_REFLECT(DestinationTrigger, engine::Behaviour) {
    using D = DestinationTrigger;
    r.field("isBasicParking", &D::isBasicParking)
        .field("parkingClip", &D::parkingClip)
        .field("parkingClipLength", &D::parkingClipLength)
        .field("winSfx", &D::winSfx)
        .field("winParticlesEffect", &D::winParticlesEffect)
        .field("sizeIncrement", &D::sizeIncrement)
        .field("scaleUpTime", &D::scaleUpTime)
        .field("delay", &D::delay)
        .field("points", &D::points)
        .field("Line", &D::Line)
        .field("camera", &D::camera)
        .field("parkingSignParent", &D::parkingSignParent)
        .field("parkingSign", &D::parkingSign)
        .field("playerCar", &D::playerCar)
        .field("TrainerAnim", &D::TrainerAnim)
        .field("timer", &D::timer)
        .field("completed", &D::completed);
    r.op("LevelCompleteBP", &D::LevelCompleteBP)
        .op("LevelCompleteAP", &D::LevelCompleteAP)
        .op("LevelCompleteOT", &D::LevelCompleteOT)
        .op("DoColorChange", &D::DoColorChange);
}

}  // namespace game
