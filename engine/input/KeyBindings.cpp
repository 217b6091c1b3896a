/*
 * Holds which keys and pad button an action answers to, and lets these be changed, saved and
 * loaded. Define must come first: it fills one shared table with the actions and their default
 * bindings, and later calls look an action up there by id. BindKey and BindPad exchange bindings
 * on a clash, then tell the changed handler. ToJson writes the table, and FromJson rebuilds it
 * from the defaults, replacing or clearing entries it cannot use.
 */
#include "engine/input/KeyBindings.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "engine/input/KeyName.h"

namespace engine {
namespace {

struct Binding {
    std::string keys[KeyBindings::kKeySlots];
    std::string pad;
};

// actions keeps the order of definition, which decides who keeps a key claimed twice in FromJson;
// bound is sorted by id and serves lookups.
struct Table {
    std::vector<InputAction> actions;
    std::map<std::string, Binding> bound;  // by action id
    void (*changed)() = nullptr;
};
Table& T() {
    static Table t;
    return t;
}

// Keys past kKeySlots are dropped, and slots without a key stay empty, which means unbound.
Binding Defaults(const InputAction& a) {
    Binding b;
    for (int i = 0; i < KeyBindings::kKeySlots && i < static_cast<int>(a.keys.size()); ++i)
        b.keys[i] = KeyName::Normal(a.keys[i]);
    b.pad = a.pad;
    return b;
}

// Called after the table is updated, so the handler reads the new bindings.
void Changed() {
    if (T().changed) T().changed();
}

std::string Capital(std::string s) {
    // toupper needs a value in the unsigned char range. Just the first letter changes: "left
    // shift" becomes "Left shift".
    if (!s.empty()) s[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(s[0])));
    return s;
}

std::string LabelOf(const std::string& id) {
    const InputAction* a = KeyBindings::Find(id);
    return a ? a->label : id;
}

// "W taken from Brake, which gets Up." or "R taken from Gear forward / reverse."
std::string SwapNotice(const std::string& what, const std::string& from, const std::string& given) {
    return what + " taken from " + LabelOf(from) +
           (given.empty() ? "." : ", which gets " + given + ".");
}

}  // namespace

void KeyBindings::Define(const std::vector<InputAction>& actions) {
    for (const InputAction& a : actions) {
        // The first definition of an id stands, so defining it again keeps a binding the player
        // has changed.
        if (Find(a.id)) continue;
        T().actions.push_back(a);
        T().bound[a.id] = Defaults(a);
    }
}

const std::vector<InputAction>& KeyBindings::Actions() { return T().actions; }

// The pointer goes into the actions vector, and a later Define may move its storage, so do not
// keep it.
const InputAction* KeyBindings::Find(const std::string& id) {
    for (const InputAction& a : T().actions)
        if (a.id == id) return &a;
    return nullptr;
}

std::string KeyBindings::Key(const std::string& id, int slot) {
    auto it = T().bound.find(id);
    if (it == T().bound.end() || slot < 0 || slot >= kKeySlots) return "";
    return it->second.keys[slot];
}

std::string KeyBindings::Pad(const std::string& id) {
    auto it = T().bound.find(id);
    return it == T().bound.end() ? "" : it->second.pad;
}

std::string KeyBindings::ActionOfKey(const std::string& key) {
    const std::string k = KeyName::Normal(key);
    // Unbound slots hold an empty string, so an empty key would match the first of them.
    if (k.empty()) return "";
    for (const auto& [id, b] : T().bound)
        for (const std::string& have : b.keys)
            if (have == k) return id;
    return "";
}

std::string KeyBindings::ActionOfPad(const std::string& button) {
    if (button.empty()) return "";
    for (const auto& [id, b] : T().bound)
        if (b.pad == button) return id;
    return "";
}

const std::vector<std::string>& KeyBindings::PadButtons() {
    static const std::vector<std::string> buttons{"x",  "y",    "lb",        "rb",   "ls",
                                                  "rs", "back", "back hold", "start"};
    return buttons;
}

bool KeyBindings::Reserved(const std::string& key) {
    // The window's own keys, the menus' Back and the presses that confirm and move between
    // buttons would do two things at once.
    static const char* const kept[] = {"escape", "return", "enter", "tab", "f1",
                                       "f3",     "f5",     "f9",    "f11"};
    const std::string k = KeyName::Normal(key);
    return std::any_of(std::begin(kept), std::end(kept), [&](const char* r) { return k == r; });
}

// The refusals come first, so a bad request leaves the table untouched. If another slot has the
// key, the two exchange: with W on Throttle and Up on Brake, giving Up to Throttle's slot leaves W
// on Brake and returns the notice "Up taken from Brake, which gets W." If the slot was empty, the
// other action simply loses the key.
KeyBindings::Result KeyBindings::BindKey(const std::string& id, int slot, const std::string& key) {
    auto it = T().bound.find(id);
    if (it == T().bound.end() || slot < 0 || slot >= kKeySlots)
        return {Outcome::Refused, "There is no such control."};
    const std::string k = KeyName::Normal(key);
    if (!KeyName::Known(k)) return {Outcome::Refused, "That key cannot be used."};
    if (Reserved(k))
        return {Outcome::Refused, KeyLabel(k) + " is kept for the menus and the window."};
    Binding& mine = it->second;
    if (mine.keys[slot] == k) return {Outcome::Unchanged, ""};
    const std::string old = mine.keys[slot];
    for (auto& [otherId, other] : T().bound) {
        for (int s = 0; s < kKeySlots; ++s) {
            if (other.keys[s] != k) continue;
            // The other place takes what this one had, so neither key does two things.
            other.keys[s] = old;
            mine.keys[slot] = k;
            Changed();
            // Both slots belong to this action, so no other control lost anything and no notice is
            // needed.
            if (otherId == id) return {Outcome::Swapped, ""};
            return {Outcome::Swapped,
                    SwapNotice(KeyLabel(k), otherId, old.empty() ? "" : KeyLabel(old))};
        }
    }
    mine.keys[slot] = k;
    Changed();
    return {Outcome::Bound, ""};
}

KeyBindings::Result KeyBindings::BindPad(const std::string& id, const std::string& button) {
    auto it = T().bound.find(id);
    if (it == T().bound.end()) return {Outcome::Refused, "There is no such control."};
    const auto& ok = PadButtons();
    if (std::find(ok.begin(), ok.end(), button) == ok.end())
        return {Outcome::Refused, "That button cannot be used."};
    Binding& mine = it->second;
    // Past this check a match in the loop below is another action, because this one is known to
    // have a different button.
    if (mine.pad == button) return {Outcome::Unchanged, ""};
    const std::string old = mine.pad;
    for (auto& [otherId, other] : T().bound) {
        if (other.pad != button) continue;
        other.pad = old;
        mine.pad = button;
        Changed();
        return {Outcome::Swapped,
                SwapNotice(PadLabel(button), otherId, old.empty() ? "" : PadLabel(old))};
    }
    mine.pad = button;
    Changed();
    return {Outcome::Bound, ""};
}

void KeyBindings::ResetToDefaults() {
    // With nothing to undo, the changed handler is not called.
    if (AtDefaults()) return;
    for (const InputAction& a : T().actions) T().bound[a.id] = Defaults(a);
    Changed();
}

// Compares slot by slot, so the default keys in swapped slots count as changed.
bool KeyBindings::AtDefaults() {
    for (const InputAction& a : T().actions) {
        const Binding d = Defaults(a);
        const Binding& b = T().bound[a.id];
        if (b.pad != d.pad) return false;
        for (int s = 0; s < kKeySlots; ++s)
            if (b.keys[s] != d.keys[s]) return false;
    }
    return true;
}

// Unbound slots are written as empty strings, since the position in the array is the slot number
// and FromJson reads an empty string as unbound, not as default.
Value KeyBindings::ToJson() {
    Value out = Value::object();
    for (const InputAction& a : T().actions) {
        const Binding& b = T().bound[a.id];
        Value keys = Value::array();
        for (const std::string& k : b.keys) keys.push_back(k);
        out[a.id] = {{"keys", keys}, {"pad", b.pad}};
    }
    return out;
}

// Starts from the defaults, so a value that is not an object leaves those in place; null does so
// without a reported problem. Ids in v that no action has are ignored, and the changed handler is
// not called.
void KeyBindings::FromJson(const Value& v, std::string* problems) {
    auto problem = [&](const std::string& what) {
        if (problems) *problems += (problems->empty() ? "" : "; ") + what;
    };
    for (const InputAction& a : T().actions) T().bound[a.id] = Defaults(a);
    if (!v.is_object()) {
        if (!v.is_null()) problem("the key bindings are not a list of actions");
        return;
    }
    // Read into a fresh table first, so that a key two actions claim goes to the first.
    std::map<std::string, Binding> read;
    std::map<std::string, std::string> keyOwner, padOwner;
    for (const InputAction& a : T().actions) {
        auto it = v.find(a.id);
        // An action or field missing from v keeps its default, but a keys array that is too short
        // leaves the remaining slots unbound.
        Binding b = Defaults(a);
        if (it != v.end() && it->is_object()) {
            if (auto k = it->find("keys"); k != it->end() && k->is_array()) {
                for (int s = 0; s < kKeySlots; ++s) {
                    std::string key;
                    if (s < static_cast<int>(k->size()) && (*k)[s].is_string())
                        key = KeyName::Normal((*k)[s].get<std::string>());
                    // A kept key is fine where it is the default (Escape pauses).
                    const bool kept = Reserved(key) &&
                                      std::find(a.keys.begin(), a.keys.end(), key) == a.keys.end();
                    if (!key.empty() && (!KeyName::Known(key) || kept)) {
                        problem("\"" + key + "\" for " + a.id + " is not a key the game can use");
                        // b still has the default in this slot, so a bad name falls back to it.
                        key = b.keys[s];
                    }
                    b.keys[s] = key;
                }
            }
            if (auto p = it->find("pad"); p != it->end() && p->is_string()) {
                const std::string pad = p->get<std::string>();
                const auto& ok = PadButtons();
                if (pad.empty() || std::find(ok.begin(), ok.end(), pad) != ok.end())
                    b.pad = pad;
                else
                    problem("\"" + pad + "\" for " + a.id + " is not a gamepad button");
            }
        } else if (it != v.end()) {
            problem("the bindings of " + a.id + " are not an object");
        }
        read[a.id] = b;
    }
    // First come, first served: actions in their defined order.
    for (const InputAction& a : T().actions) {
        // A default can lose here too: if an earlier action was saved with W and a later one,
        // absent from v, has W by default, the later one ends with an empty slot. A key listed
        // twice within one action loses its second slot.
        Binding& b = read[a.id];
        for (std::string& k : b.keys) {
            if (k.empty()) continue;
            if (keyOwner.count(k)) {
                problem("\"" + k + "\" is bound twice; " + a.id + " loses it");
                k.clear();
            } else {
                keyOwner[k] = a.id;
            }
        }
        if (!b.pad.empty()) {
            if (padOwner.count(b.pad)) {
                problem("pad \"" + b.pad + "\" is bound twice; " + a.id + " loses it");
                b.pad.clear();
            } else {
                padOwner[b.pad] = a.id;
            }
        }
    }
    for (auto& [id, b] : read) T().bound[id] = b;
}

std::string KeyBindings::KeyLabel(const std::string& key) {
    if (key.empty()) return "-";
    return Capital(KeyName::Normal(key));
}

std::string KeyBindings::PadLabel(const std::string& button) {
    static const std::map<std::string, std::string> names{{"x", "X"},
                                                          {"y", "Y"},
                                                          {"lb", "LB"},
                                                          {"rb", "RB"},
                                                          {"ls", "Left stick click"},
                                                          {"rs", "Right stick click"},
                                                          {"back", "Back"},
                                                          {"back hold", "Hold Back"},
                                                          {"start", "Start"}};
    if (button.empty()) return "-";
    auto it = names.find(button);
    return it == names.end() ? button : it->second;
}

// There is one handler: a new one replaces the last, and null turns the calls off.
void KeyBindings::SetChangedHandler(void (*handler)()) { T().changed = handler; }

}  // namespace engine
