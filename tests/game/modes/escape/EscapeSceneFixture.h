#pragma once
#include <string>

#include "engine/anim/PathFollower.h"
#include "engine/camera/Camera.h"
#include "engine/core/Scene.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneManager.h"
#include "game/core/MenuSession.h"
#include "game/modes/escape/CarEscape.h"
#include "game/modes/escape/CarEscapeLevelAnimator.h"
#include "game/modes/escape/EscapeMoveHistory.h"
#include "tests/support/EngineTest.h"

// Swipes in screen pixels, y up.
inline const glm::vec2 kRight{150, 0}, kLeft{-150, 0}, kUp{0, 150}, kDown{0, -150};

// The real "Escape Parking" scene on a chosen level, played through injected pointer input.
// Level 0 is the small lot: the player's car P on the middle row, cars A and B standing across
// it with an exit above each.
class EscapeSceneTest : public EngineTest {
protected:
    void Open(int level = 0) {
        game::MenuSession::modeName = "Escape Parking";
        game::MenuSession::LevelNum = level;
        engine::SceneManager::Get()->LoadNow("Escape Parking");
        Frames(1);
    }
    void PastIntro() {
        for (int i = 0; i < 600 && !game::CarEscapeLevelAnimator::throwRay; ++i) Frames(1);
        ASSERT_TRUE(game::CarEscapeLevelAnimator::throwRay);
    }
    // Inactive objects too.
    engine::GameObject* Obj(const std::string& path) { return rt->activeScene()->Find(path); }
    engine::GameObject* CarObject(const std::string& name) {
        return Obj("Escape Lot/Cars/" + name);
    }
    game::CarEscape* Car(const std::string& name) {
        engine::GameObject* go = CarObject(name);
        return go ? go->GetComponent<game::CarEscape>() : nullptr;
    }
    glm::vec3 At(const std::string& name) { return CarObject(name)->transform()->position(); }
    glm::vec2 OnScreen(const std::string& name) {
        glm::vec3 s = engine::Camera::main()->WorldToScreenPoint(At(name));
        return {s.x, s.y};
    }
    bool Leaving(const std::string& name) {
        return CarObject(name)->GetComponent<engine::PathFollower>()->enabled();
    }
    // A press and release without travel.
    void Tap(const std::string& name) {
        engine::Input::InjectPointerDown(0, OnScreen(name));
        Frames(1);
        engine::Input::InjectPointerUp(0);
        Frames(1);
    }
    // Press on the car and drag by `by` screen pixels (y up) over a few frames, then lift.
    void Swipe(const std::string& name, glm::vec2 by) { SwipeFrom(OnScreen(name), by); }
    void SwipeFrom(glm::vec2 from, glm::vec2 by) {
        engine::Input::InjectPointerDown(0, from);
        Frames(1);
        for (int i = 1; i <= 4; ++i) {
            engine::Input::InjectPointerMove(0, from + by * (i / 4.0f));
            Frames(1);
        }
        engine::Input::InjectPointerUp(0);
        Frames(1);
    }
    void UntilSettled(double maxSeconds = 6.0) {
        auto* h = game::EscapeMoveHistory::instance.get();
        for (int i = 0; i < maxSeconds * 60 && !h->Settled(); ++i) Frames(1);
        Frames(2);
    }
    // The shortest way out of level 0: A and B up out of the way, then the player's car to
    // the right. The last swipe is made; the car is still on its way.
    void DriveOut() {
        Swipe("Car A", kUp);
        UntilSettled();
        Swipe("Car B", kUp);
        UntilSettled();
        Swipe("Player Car", kRight);
    }
};
