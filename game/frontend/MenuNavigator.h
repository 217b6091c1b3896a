#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflect.h"

namespace engine::ui {
class Button;
}

namespace game {

// One panel of the menu as the keyboard and gamepad see it.
struct MenuNavPanel {
    engine::Ref<engine::GameObject> panel;
    // Where the selection lands when the panel opens: the first of these that is shown and
    // whose button (itself or a parent) can be pressed; a level's highlighter stands for its
    // level button, so the list opens on the next level to play.
    std::vector<engine::Ref<engine::GameObject>> first;
    // Pressed by Escape, gamepad B or Back while this panel is on top.
    engine::Ref<engine::ui::Button> back;
    // Controls that take the selection when they appear (the level list's play control).
    std::vector<engine::Ref<engine::GameObject>> follow;
    // Seconds (real time) the opening selection waits: a panel that opens by itself in the
    // middle of play (a failed level) must not take a key the player was already pressing for
    // the car (Space is the handbrake and also presses the chosen button).
    float settle = 0.0f;
    // A screen played with the pointer (a puzzle drawn with the mouse): nothing is chosen when
    // it opens, so a mouse player sees no outline on a button they never aimed at; the first
    // arrow, Tab, Return or pad move chooses the opening button.
    bool untilKeys = false;

    static void Reflect(engine::RecordReflect<MenuNavPanel>& r) {
        r.field("panel", &MenuNavPanel::panel)
            .field("first", &MenuNavPanel::first)
            .field("back", &MenuNavPanel::back)
            .field("follow", &MenuNavPanel::follow)
            .field("settle", &MenuNavPanel::settle)
            .field("untilKeys", &MenuNavPanel::untilKeys);
    }

    // ---- runtime only
    bool wasOpen = false;
    float openedAt = 0.0f;                       // realtime
    engine::Ref<engine::GameObject> remembered;  // the selection when another panel covered it
    std::vector<bool> followShown;
    bool keysSeen = false;  // since it opened (untilKeys)
};

// Keeps keyboard and gamepad play of the menu on the panel the player sees: only the topmost
// open panel takes presses (the ones behind are locked by their canvas group), it opens with
// a sensible button selected, a covered panel gets its selection back when it is on top
// again, Cancel presses the panel's back control, and a selected button scrolled out of its
// list is scrolled into view.
class MenuNavigator : public engine::Behaviour {
public:
    // Back to front, in the order the canvas draws them.
    std::vector<MenuNavPanel> panels;
    // Seconds before a panel's opening selection is scrolled into view, so the list's own
    // scroll hint plays first.
    float revealDelay = 1.0f;

    void Start() override;
    void Update() override;

    // Index of the topmost open panel, -1 when none is open.
    int topPanel() const;
    // Scrolls `go`'s enclosing scroll view until `go` is inside its viewport.
    static void Reveal(engine::GameObject* go);

private:
    engine::GameObject* FirstChoice(const MenuNavPanel& p) const;
    bool Usable(engine::GameObject* go, const MenuNavPanel& p) const;
    void Select(engine::GameObject* go);

    int lastTop_ = -1;
    engine::Ref<engine::GameObject> lastSelected_;
    float revealAt_ = -1.0f;  // realtime; -1 when nothing waits
};

}  // namespace game
