/*
 * Queues input events and turns them into per-frame state that the game polls. The Inject calls
 * append to the queue; BeginFrame drains it into one shared State, filling the held sets and the
 * down and up sets that last a single frame, then rebuilds the touch list. Queries read that
 * state, and those guarded by Blocked answer with nothing while a modal screen holds the input. A
 * query made right after an injection still sees the old state, so BeginFrame has to run in
 * between.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <deque>
#include <map>
#include <set>

#include "engine/input/KeyBindings.h"
#include "engine/input/KeyName.h"

namespace engine {
namespace {

// One queued change; which fields count depends on kind. Pointer events use id and pos, Scroll
// carries its notches in pos, and named events use name with down or value.
struct Event {
    enum Kind { Down, Move, Up, Key, Button, Axis, Tilt, Scroll, Pad, Action, Leave } kind = Down;
    int id = 0;
    glm::vec2 pos{0};
    Event() = default;
    Event(Kind k, int i = 0, glm::vec2 p = glm::vec2(0)) : kind(k), id(i), pos(p) {}
    std::string name;
    bool down = false;
    float value = 0;
    glm::vec3 tilt{0};
};

// A pointer that is down, or that went up this frame. pos minus last is the frame's movement,
// since BeginFrame sets last to pos before it applies new events.
struct Pointer {
    glm::vec2 pos{0}, last{0};
    bool held = false, pressed = false, released = false;
    bool endedPending = false;
};

// For keys, buttons, pads and actions the plain set is what is held now, and the Down and Up sets
// are what changed this frame. Axes and tilt keep their last value until a new event replaces it.
struct State {
    std::deque<Event> queue;
    std::map<int, Pointer> pointers;
    std::vector<Touch> touches;
    std::set<std::string> keys, keysDown, keysUp;
    std::set<std::string> buttons, buttonsDown, buttonsUp;
    std::set<std::string> pads, padsDown, padsUp;
    std::set<std::string> actions, actionsDown, actionsUp;
    std::map<std::string, float> axes;
    glm::vec3 tilt{0, 0, -1};
    glm::vec2 mouse{0};
    bool mouseSeen = false;
    glm::vec2 scroll{0};
};
State& S() {
    static State s;
    return s;
}

// The keys behind each virtual button and axis.
const std::map<std::string, std::vector<std::string>>& ButtonKeys() {
    static const std::map<std::string, std::vector<std::string>> m{
        {"Submit", {"return", "enter", "space"}},
        {"Cancel", {"escape"}},  // and the pad's Start, which went back as Esc does
        {"Fire1", {"left ctrl"}},
        {"Jump", {"space"}},
    };
    return m;
}

// Read several times a frame by every driving control: nothing held costs no lower-casing.
bool KeyHeld(const std::string& k) {
    return !S().keys.empty() && S().keys.count(KeyName::Normal(k)) != 0;
}

// The holder is compared by address and not dereferenced. modalReaders counts live ModalReader
// objects, so readers can nest and the block returns when the last one is gone.
const void* modalHolder = nullptr;
int modalReaders = 0;
// The press that closed a modal screen stays its own for the rest of that frame, so the
// screen behind does not act on it too.
bool modalClosedThisFrame = false;
// Input held by a modal screen reads as nothing, except to that screen's readers.
bool Blocked() { return (modalHolder || modalClosedThisFrame) && modalReaders == 0; }

}  // namespace

int Input::touchCount() { return Blocked() ? 0 : static_cast<int>(S().touches.size()); }
// touchCount is 0 while blocked, so this range check covers the modal case too. Outside the range
// the caller gets a default Touch: finger 0, phase Began, position (0, 0).
Touch Input::GetTouch(int i) {
    if (i < 0 || i >= touchCount()) return {};
    return S().touches[i];
}
// The reference points at live state that BeginFrame clears and refills, so copy the list to keep
// it past the frame.
const std::vector<Touch>& Input::touches() {
    static const std::vector<Touch> none;
    return Blocked() ? none : S().touches;
}

bool Input::GetMouseButton(int b) {
    if (Blocked()) return false;
    // Button 0 shares pointer id 0 with the first touch. Other buttons use 100 + b, so button 1 is
    // id 101 and stays out of the touch list.
    auto it = S().pointers.find(b == 0 ? 0 : 100 + b);
    return it != S().pointers.end() && it->second.held;
}
bool Input::GetMouseButtonDown(int b) {
    if (Blocked()) return false;
    auto it = S().pointers.find(b == 0 ? 0 : 100 + b);
    return it != S().pointers.end() && it->second.pressed;
}
bool Input::GetMouseButtonUp(int b) {
    if (Blocked()) return false;
    auto it = S().pointers.find(b == 0 ? 0 : 100 + b);
    return it != S().pointers.end() && it->second.released;
}
namespace {
PointerKind gPointerKind = PointerKind::Mouse;
}
PointerKind Input::pointerKind() { return gPointerKind; }
void Input::SetPointerKind(PointerKind kind) { gPointerKind = kind; }

glm::vec2 Input::mousePosition() { return S().mouse; }
bool Input::mousePresent() { return S().mouseSeen; }
glm::vec2 Input::mouseScrollDelta() { return Blocked() ? glm::vec2(0.0f) : S().scroll; }

bool Input::GetKey(const std::string& k) { return !Blocked() && KeyHeld(k); }
bool Input::GetKeyDown(const std::string& k) {
    return !Blocked() && S().keysDown.count(KeyName::Normal(k)) != 0;
}
bool Input::GetKeyUp(const std::string& k) {
    return !Blocked() && S().keysUp.count(KeyName::Normal(k)) != 0;
}
namespace {
// A held/down/up set of keys and pad buttons bound to `id`, or the action injected itself.
bool ActionIn(const std::string& id, const std::set<std::string>& injected,
              const std::set<std::string>& keys, const std::set<std::string>& pads) {
    if (injected.count(id)) return true;
    for (int slot = 0; slot < KeyBindings::kKeySlots; ++slot) {
        const std::string k = KeyBindings::Key(id, slot);
        // Both sides hold names normalised by KeyName, so they compare directly; an empty slot is
        // unbound.
        if (!k.empty() && keys.count(k)) return true;
    }
    const std::string p = KeyBindings::Pad(id);
    return !p.empty() && pads.count(p);
}
}  // namespace

bool Input::GetAction(const std::string& id) {
    return !Blocked() && ActionIn(id, S().actions, S().keys, S().pads);
}
bool Input::GetActionDown(const std::string& id) {
    return !Blocked() && ActionIn(id, S().actionsDown, S().keysDown, S().padsDown);
}
bool Input::GetActionUp(const std::string& id) {
    return !Blocked() && ActionIn(id, S().actionsUp, S().keysUp, S().padsUp);
}
// Each side is a flag and not a sum, so several actions leaning right still give 1, and left with
// right gives 1 - 1 = 0.
int Input::ActionLean() {
    bool left = false, right = false;
    for (const InputAction& a : KeyBindings::Actions()) {
        if (a.lean == 0 || !GetAction(a.id)) continue;
        (a.lean < 0 ? left : right) = true;
    }
    return (right ? 1 : 0) - (left ? 1 : 0);
}
bool Input::GetPadButton(const std::string& n) { return !Blocked() && S().pads.count(n); }
bool Input::GetPadButtonDown(const std::string& n) { return !Blocked() && S().padsDown.count(n); }
std::vector<std::string> Input::keysDown() {
    if (Blocked()) return {};
    return {S().keysDown.begin(), S().keysDown.end()};
}
std::vector<std::string> Input::padButtonsDown() {
    if (Blocked()) return {};
    return {S().padsDown.begin(), S().padsDown.end()};
}

bool Input::IsKnownButton(const std::string& n) { return ButtonKeys().count(n) != 0; }

// Sources are tried in turn: an injected button, the pad's start for Cancel, the keys from
// ButtonKeys, then for Fire1 the primary pointer, so the first touch fires too.
bool Input::GetButton(const std::string& n) {
    if (Blocked()) return false;
    if (S().buttons.count(n)) return true;
    if (n == "Cancel" && S().pads.count("start")) return true;
    if (auto it = ButtonKeys().find(n); it != ButtonKeys().end())
        for (auto& k : it->second)
            if (KeyHeld(k)) return true;
    return n == "Fire1" && GetMouseButton(0);
}
bool Input::GetButtonDown(const std::string& n) {
    if (Blocked()) return false;
    if (S().buttonsDown.count(n)) return true;
    if (n == "Cancel" && S().padsDown.count("start")) return true;
    if (auto it = ButtonKeys().find(n); it != ButtonKeys().end())
        for (auto& k : it->second)
            if (GetKeyDown(k)) return true;
    return n == "Fire1" && GetMouseButtonDown(0);
}
bool Input::GetButtonUp(const std::string& n) {
    if (Blocked()) return false;
    if (S().buttonsUp.count(n)) return true;
    if (n == "Cancel" && S().padsUp.count("start")) return true;
    if (auto it = ButtonKeys().find(n); it != ButtonKeys().end())
        for (auto& k : it->second)
            if (GetKeyUp(k)) return true;
    return n == "Fire1" && GetMouseButtonUp(0);
}

// Keys give -1, 0 or 1, and the stronger of keys and pad wins, with a tie going to the keys. Right
// held with the pad at 0.4 gives 1; left and right together cancel to 0, so the pad's 0.4 stands.
float Input::GetAxis(const std::string& n) {
    if (Blocked()) return 0.0f;
    float keys = 0;
    if (n == "Horizontal")
        keys = (KeyHeld("right") || KeyHeld("d") ? 1.0f : 0.0f) -
               (KeyHeld("left") || KeyHeld("a") ? 1.0f : 0.0f);
    else if (n == "Vertical")
        keys = (KeyHeld("up") || KeyHeld("w") ? 1.0f : 0.0f) -
               (KeyHeld("down") || KeyHeld("s") ? 1.0f : 0.0f);
    float pad = 0;
    if (auto it = S().axes.find(n); it != S().axes.end()) pad = it->second;
    return std::abs(pad) > std::abs(keys) ? pad : keys;
}

float Input::GetPadAxis(const std::string& n) {
    if (Blocked()) return 0.0f;
    auto it = S().axes.find(n);
    return it == S().axes.end() ? 0.0f : it->second;
}

glm::vec3 Input::acceleration() { return S().tilt; }

void Input::InjectPointerDown(int id, glm::vec2 p) { S().queue.push_back({Event::Down, id, p}); }
void Input::InjectPointerMove(int id, glm::vec2 p) { S().queue.push_back({Event::Move, id, p}); }
void Input::InjectPointerUp(int id) { S().queue.push_back({Event::Up, id}); }
void Input::InjectMouseLeave() { S().queue.push_back({Event::Leave}); }
void Input::InjectScroll(glm::vec2 notches) {
    Event e{};
    e.kind = Event::Scroll;
    e.pos = notches;
    S().queue.push_back(e);
}
void Input::InjectKey(const std::string& k, bool down) {
    Event e{Event::Key};
    // Normalised once here, so the sets and the conflict check in BeginFrame see one spelling per
    // key. Button, pad and action names are stored as given and must match exactly when queried.
    e.name = KeyName::Normal(k);
    e.down = down;
    S().queue.push_back(e);
}
void Input::InjectButton(const std::string& n, bool down) {
    Event e{Event::Button};
    e.name = n;
    e.down = down;
    S().queue.push_back(e);
}
void Input::InjectPadButton(const std::string& n, bool down) {
    Event e{Event::Pad};
    e.name = n;
    e.down = down;
    S().queue.push_back(e);
}
void Input::InjectAction(const std::string& id, bool down) {
    Event e{Event::Action};
    e.name = id;
    e.down = down;
    S().queue.push_back(e);
}
void Input::InjectAxis(const std::string& n, float v) {
    Event e{Event::Axis};
    e.name = n;
    e.value = std::clamp(v, -1.0f, 1.0f);
    S().queue.push_back(e);
}
void Input::InjectTilt(const glm::vec3& a) {
    Event e{Event::Tilt};
    e.tilt = a;
    S().queue.push_back(e);
}

namespace {
// Records a change only when the held state flips: a repeated down, or an up for a name not held,
// leaves the three sets alone.
void Toggle(bool down, const std::string& name, std::set<std::string>& held,
            std::set<std::string>& pressed, std::set<std::string>& released) {
    if (down && !held.count(name)) {
        held.insert(name);
        pressed.insert(name);
    } else if (!down && held.count(name)) {
        held.erase(name);
        released.insert(name);
    }
}
}  // namespace

bool Input::pending() { return !S().queue.empty(); }

// Forgets last frame's edges, drops pointers that ended, applies queued events up to the first
// conflict, then derives the mouse position and touches. The clearing comes first, or a press
// would read as new for a second frame.
void Input::BeginFrame() {
    modalClosedThisFrame = false;
    State& s = S();
    s.keysDown.clear();
    s.keysUp.clear();
    s.buttonsDown.clear();
    s.buttonsUp.clear();
    s.padsDown.clear();
    s.padsUp.clear();
    s.actionsDown.clear();
    s.actionsUp.clear();
    s.scroll = glm::vec2(0.0f);  // the wheel moves per frame; nothing is held
    // Pointers that ended last frame are gone now.
    for (auto it = s.pointers.begin(); it != s.pointers.end();) {
        it->second.pressed = it->second.released = false;
        it->second.last = it->second.pos;
        if (!it->second.held)
            it = s.pointers.erase(it);
        else
            ++it;
    }
    // Names and ids that already had an up or down event this frame. A second one in the same
    // frame would hide the first from anyone polling the held state.
    std::set<std::string> changedKeys, changedButtons, changedPads, changedActions;
    std::set<int> changedPointers;
    // Suppose the queue is A down, A up, B down. This frame applies A down and stops at A up; the
    // next applies A up and B down. B waits too, although it has no conflict, because events must
    // keep their order.
    while (!s.queue.empty()) {
        Event e = s.queue.front();
        bool conflict = false;
        switch (e.kind) {
            case Event::Down:
            case Event::Up:
                conflict = changedPointers.count(e.id) != 0;
                break;
            case Event::Key:
                conflict = changedKeys.count(e.name) != 0;
                break;
            case Event::Button:
                conflict = changedButtons.count(e.name) != 0;
                break;
            case Event::Pad:
                conflict = changedPads.count(e.name) != 0;
                break;
            case Event::Action:
                conflict = changedActions.count(e.name) != 0;
                break;
            // Moves, axes, tilt, scroll and leave do not conflict: the latest value wins, or for
            // scroll the amounts add up, so many can land in one frame.
            default:
                break;
        }
        if (conflict) break;  // the rest waits for the next frame
        s.queue.pop_front();
        switch (e.kind) {
            case Event::Down: {
                Pointer& p = s.pointers[e.id];
                p.held = p.pressed = true;
                p.pos = p.last = e.pos;
                if (e.id == 0) s.mouseSeen = true;
                changedPointers.insert(e.id);
                break;
            }
            case Event::Move: {
                auto it = s.pointers.find(e.id);
                // A pointer that is not down has no entry, so its move is dropped, except that id
                // 0 still moves the mouse, which gives hovering.
                if (it != s.pointers.end()) it->second.pos = e.pos;
                if (e.id == 0) {
                    s.mouse = e.pos;
                    s.mouseSeen = true;
                }
                break;
            }
            case Event::Up: {
                auto it = s.pointers.find(e.id);
                if (it != s.pointers.end() && it->second.held) {
                    // The entry stays in the map with held off, so this frame can report the
                    // release and the Ended touch; the next BeginFrame erases it.
                    it->second.held = false;
                    it->second.released = true;
                }
                changedPointers.insert(e.id);
                break;
            }
            case Event::Key:
                changedKeys.insert(e.name);
                if (e.down && !s.keys.count(e.name)) {
                    s.keys.insert(e.name);
                    s.keysDown.insert(e.name);
                } else if (!e.down && s.keys.count(e.name)) {
                    s.keys.erase(e.name);
                    s.keysUp.insert(e.name);
                }
                break;
            case Event::Button:
                changedButtons.insert(e.name);
                if (e.down && !s.buttons.count(e.name)) {
                    s.buttons.insert(e.name);
                    s.buttonsDown.insert(e.name);
                } else if (!e.down && s.buttons.count(e.name)) {
                    s.buttons.erase(e.name);
                    s.buttonsUp.insert(e.name);
                }
                break;
            case Event::Pad:
                changedPads.insert(e.name);
                Toggle(e.down, e.name, s.pads, s.padsDown, s.padsUp);
                break;
            case Event::Action:
                changedActions.insert(e.name);
                Toggle(e.down, e.name, s.actions, s.actionsDown, s.actionsUp);
                break;
            case Event::Axis:
                s.axes[e.name] = e.value;
                break;
            case Event::Tilt:
                s.tilt = e.tilt;
                break;
            case Event::Scroll:
                s.scroll += e.pos;
                break;
            case Event::Leave:
                s.mouseSeen = false;
                break;
        }
    }
    // A press may come without a move before it, as with a finger, so the mouse takes the place of
    // pointer 0.
    if (auto it = s.pointers.find(0); it != s.pointers.end()) s.mouse = it->second.pos;
    // Touches: every pointer but the extra mouse buttons, in id order.
    s.touches.clear();
    for (auto& [id, p] : s.pointers) {
        if (id >= 100) continue;
        Touch t;
        t.fingerId = id;
        t.position = p.pos;
        t.deltaPosition = p.pos - p.last;
        // Pressed and released cannot both be set here, because an up and a down of the same id
        // are not applied in one frame.
        if (p.pressed)
            t.phase = TouchPhase::Began;
        else if (p.released)
            t.phase = TouchPhase::Ended;
        else if (glm::length(t.deltaPosition) > 0.0f)
            t.phase = TouchPhase::Moved;
        else
            t.phase = TouchPhase::Stationary;
        // Moves that follow the down in the same frame change the position alone. Down at (100,
        // 100) and a move to (110, 100) give a Began touch at (110, 100) with no movement.
        if (p.pressed) t.deltaPosition = glm::vec2(0);
        s.touches.push_back(t);
    }
}

// Drops queued events along with the state, but leaves the pointer kind. Call it with no
// ModalReader alive, since a reader's destructor would count down from the zero set here.
void Input::Reset() {
    S() = State{};
    modalHolder = nullptr;
    modalReaders = 0;
    modalClosedThisFrame = false;
}

// The latest holder replaces an earlier one, whose ReleaseModal then does nothing.
void Input::HoldModal(const void* holder) { modalHolder = holder; }
void Input::ReleaseModal(const void* holder) {
    if (modalHolder != holder) return;
    modalHolder = nullptr;
    // Keeps input blocked until the next BeginFrame, though nobody holds it any more.
    modalClosedThisFrame = true;
}
bool Input::modalHeld() { return modalHolder != nullptr; }

bool Input::anythingHeld() {
    const State& s = S();
    // Every held pointer, the mouse's too, is one of the touches.
    if (!s.keys.empty() || !s.buttons.empty() || !s.touches.empty()) return true;
    // An axis keeps its entry after it returns to 0, so the value has to be tested.
    for (const auto& [name, value] : s.axes)
        if (value != 0.0f) return true;
    return false;
}
Input::ModalReader::ModalReader() { ++modalReaders; }
Input::ModalReader::~ModalReader() { --modalReaders; }

}  // namespace engine
