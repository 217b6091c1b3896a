/*
 * Builds the controls text by walking the action list once, formatting keyboard and pad bindings
 * separately. Neighbouring actions that match a listed pair are merged into one line, and the
 * others get a line each.
 */
#include "vehicle/ControlsHelp.h"

#include "engine/input/KeyBindings.h"
#include "vehicle/KeyMap.h"

namespace vehicle {

using engine::KeyBindings;

namespace {
// "Up / W", or the one key there is.
std::string Keys(const std::string& id) {
    std::string out;
    for (int slot = 0; slot < KeyBindings::kKeySlots; ++slot) {
        const std::string k = KeyBindings::Key(id, slot);
        // Empty slots are skipped, so a key in the second slot alone gets no stray separator.
        if (k.empty()) continue;
        out += (out.empty() ? "" : " / ") + KeyBindings::KeyLabel(k);
    }
    return out.empty() ? "-" : out;
}
std::string Pad(const engine::InputAction& a) {
    const std::string button = KeyBindings::Pad(a.id);
    // Without a button the axis name stands alone, or a dash if there is none; with both, the axis
    // comes first.
    if (button.empty()) return a.padAxis.empty() ? "-" : a.padAxis;
    const std::string label = KeyBindings::PadLabel(button);
    return a.padAxis.empty() ? label : a.padAxis + ", " + label;
}
}  // namespace

std::string ControlsHelp::Text() {
    KeyMap::Define();
    // Pairs share a line, so the map fits the pause screen: "Indicators:  Q / E   (pad: LB / RB)".
    struct Pair {
        const char *first, *second, *label, *join;
    };
    // A pair merges only when its actions are adjacent and in this order; otherwise each is listed
    // under its own label.
    const Pair pairs[] = {{KeyMap::kSteerLeft, KeyMap::kSteerRight, "Steer", ", "},
                          {KeyMap::kIndicatorLeft, KeyMap::kIndicatorRight, "Indicators", " / "},
                          {KeyMap::kHazards, KeyMap::kHeadlights, "Hazards, headlights", ", "}};
    std::string out;
    const auto& actions = KeyBindings::Actions();
    for (size_t i = 0; i < actions.size(); ++i) {
        const engine::InputAction& a = actions[i];
        const Pair* pair = nullptr;
        for (const Pair& p : pairs)
            if (a.id == p.first && i + 1 < actions.size() && actions[i + 1].id == p.second)
                pair = &p;
        if (!pair) {
            out += a.label + ":  " + Keys(a.id) + "   (pad: " + Pad(a) + ")\n";
            continue;
        }
        // Advancing the index here keeps the partner from being listed again.
        const engine::InputAction& b = actions[++i];
        const std::string padA = Pad(a), padB = Pad(b);
        // Identical pad text, such as one axis serving both directions, is written once.
        out += std::string(pair->label) + ":  " + Keys(a.id) + pair->join + Keys(b.id) +
               "   (pad: " + (padA == padB ? padA : padA + " / " + padB) + ")\n";
    }
    return out;
}

}  // namespace vehicle
