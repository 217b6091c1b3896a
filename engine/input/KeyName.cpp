/*
 * Holds the fixed set of key names the engine accepts and tests names against it. A lookup first
 * folds the name to lower case, so "Left Shift" and "left shift" are the same key.
 */
#include "engine/input/KeyName.h"

#include <cctype>
#include <set>

namespace engine {

namespace {

// Built on the first call and shared from then on. Entries must be lower case: Known folds its
// argument before the lookup, so an entry with a capital could never match.
const std::set<std::string>& Names() {
    static const std::set<std::string> names = [] {
        std::set<std::string> n{"up",          "down",
                                "left",        "right",
                                "space",       "return",
                                "enter",       "escape",
                                "backspace",   "tab",
                                "delete",      "insert",
                                "home",        "end",
                                "pageup",      "pagedown",
                                "capslock",    "application",
                                "left shift",  "right shift",
                                "left ctrl",   "right ctrl",
                                "left alt",    "right alt",
                                "left cmd",    "right cmd",
                                "menu",        "printscreen",
                                "scrolllock",  "pause",
                                "numlock",     "keypad minus",
                                "keypad plus", "keypad period",
                                "keypad *",    "keypad /",
                                "keypad =",    "-",
                                "=",           "[",
                                "]",           "\\",
                                ";",           "'",
                                ",",           ".",
                                "/",           "`"};
        for (char c = 'a'; c <= 'z'; ++c) n.insert(std::string(1, c));
        for (char c = '0'; c <= '9'; ++c) {
            n.insert(std::string(1, c));
            // Each digit gives two names: '7' adds "7" and "keypad 7".
            n.insert(std::string("keypad ") + c);
        }
        for (int f = 1; f <= 24; ++f) n.insert("f" + std::to_string(f));
        return n;
    }();
    return names;
}

}  // namespace

std::string KeyName::Normal(const std::string& name) {
    std::string out = name;
    // The cast to unsigned char matters because tolower is undefined for negative values, which
    // bytes of non-ASCII text can be. Spaces are kept, so " up" does not become "up".
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool KeyName::Known(const std::string& name) { return Names().count(Normal(name)) != 0; }

}  // namespace engine
