/*
 * Checks how injected pointer input reaches game code: as callbacks on the pressed object, as
 * polled touches, and through the router's screen lookups. The tests load a stage with a camera
 * facing one box, and the event tests inject input between frames and then run frames one at a
 * time. The probe on the box writes each event with its frame number, and the tests compare that
 * with the expected sequence.
 */
#include <string>
#include <vector>

#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/input/PointerEventData.h"
#include "engine/input/PointerRouter.h"
#include "tests/support/EngineTest.h"

namespace engine {

// Notes pointer events and its own updates with the frame they happened in, and the touches
// game code sees each frame.
class PointerProbe : public Behaviour {
public:
    // Shared by all instances and alive for the whole process, so entries stay until someone
    // clears them.
    static inline std::vector<std::string> log;
    void OnPointerDown(const PointerEventData&) override { Note("Down"); }
    void OnPointerUp(const PointerEventData&) override { Note("Up"); }
    void OnPointerClick(const PointerEventData&) override { Note("Click"); }
    void Update() override {
        Note("Update");
        for (const Touch& t : Input::touches()) touchPhases.push_back(t.phase);
    }
    // One entry per touch per update, so a single finger held for four frames leaves four phases.
    std::vector<TouchPhase> touchPhases;

private:
    void Note(const char* what) {
        log.push_back(std::string(what) + "@" + std::to_string(Time::frameCount()));
    }
};
ENGINE_REFLECT(PointerProbe, Behaviour) {}

}  // namespace engine

using namespace engine;
using Log = std::vector<std::string>;

namespace {

// A camera 10 m behind a box, looking at it down +z; the box fills the middle of the screen.
const char* kStage = R"({"objects": [
    {"name": "Main Camera", "tag": "MainCamera", "position": [0, 1, -10], "components": [{"type": "Camera"}]},
    {"name": "Lever", "position": [0, 1, 0], "components": [{"type": "BoxCollider", "size": [2, 2, 2]},
                                                           {"type": "PointerProbe"}]}]})";

class PointerDeliveryTest : public EngineTest {
protected:
    // Without this, entries from an earlier test in the same process would appear in this one's
    // log.
    PointerDeliveryTest() { PointerProbe::log.clear(); }
    // Must build the same "what@frame" text as the probe's Note.
    std::string At(const char* what, uint64_t frame) {
        return what + std::string("@") + std::to_string(frame);
    }
};

}  // namespace

TEST_F(PointerDeliveryTest, PressOnAColliderAndReleaseOffItReachThePressedObjectBeforeUpdate) {
    Load(Value::parse(kStage));
    Frames(1);
    PointerProbe::log.clear();
    // Input injected now is delivered by the next frame, so the press is expected at f + 1, the
    // move at f + 2 and the release at f + 3.
    uint64_t f = Time::frameCount();

    Input::InjectPointerDown(0, {960.0f, 540.0f});
    Frames(1);
    Input::InjectPointerMove(0, {40.0f, 40.0f});  // off the box, onto empty sky
    Frames(1);
    Input::InjectPointerUp(0);
    Frames(1);
    EXPECT_EQ(PointerProbe::log, (Log{At("Down", f + 1), At("Update", f + 1), At("Update", f + 2),
                                      At("Up", f + 3), At("Update", f + 3)}))
        << "no click: the release was elsewhere";
    // Confirms that the release point really is empty, so the Up above went to the pressed object
    // and not to whatever lay under the pointer.
    EXPECT_EQ(PointerRouter::Get()->RaycastAll({40.0f, 40.0f}), nullptr);
}

TEST_F(PointerDeliveryTest, ATouchBeginsMovesRestsAndEndsWithThoseGamePhases) {
    Load(Value::parse(kStage));
    auto* probe = GameObject::Find("Lever")->GetComponent<PointerProbe>();
    Frames(1);
    Input::InjectPointerDown(3, {900.0f, 500.0f});
    Frames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
    Input::InjectPointerMove(3, {930.0f, 480.0f});
    Frames(1);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(30.0f, -20.0f));
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(930.0f, 480.0f));
    // A frame with no new input for the finger is what yields Stationary.
    Frames(1);
    Input::InjectPointerUp(3);
    Frames(1);
    // The Ended phase is seen for one frame; this further frame shows that the touch is then gone.
    Frames(1);
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(probe->touchPhases,
              (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Moved, TouchPhase::Stationary,
                                       TouchPhase::Ended}));
    // The log was not cleared after loading, so its first entry shows that the first frame is
    // numbered 1.
    EXPECT_EQ(PointerProbe::log.front(), At("Update", 1));
}

TEST_F(PointerDeliveryTest, TheConsoleFindsAnObjectOnScreenThroughTheMainCamera) {
    Load(Value::parse(kStage));
    auto where = PointerRouter::Get()->Locate(GameObject::Find("Lever"));
    ASSERT_TRUE(where.has_value());
    // Camera and box centre both have x = 0 and y = 1, so the box projects to the middle of the
    // screen, (960, 540).
    EXPECT_NEAR(where->x, 960.0f, 0.01f);
    EXPECT_NEAR(where->y, 540.0f, 0.01f);
    EXPECT_EQ(PointerRouter::Get()->RaycastAll(*where), GameObject::Find("Lever"));
}
