#pragma once
#include <vector>

#include "engine/core/Call.h"
#include "engine/core/Codec.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class RectTransform;

enum class ScrollDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

// A handle sliding along a track: value 0..1 from code or from dragging the handle.
class Scrollbar : public Selectable {
public:
    float value = 0.0f;
    float size = 0.2f;  // the handle's share of the track, 0..1
    int numberOfSteps = 0;
    ScrollDirection direction = ScrollDirection::LeftToRight;
    Ref<RectTransform> handleRect;
    // Optional: stretched from the track's start to the handle's middle, so a slider shows its
    // level as a filled part (a sibling of the handle, drawn before it).
    Ref<RectTransform> fillRect;
    // A press on the track away from the handle brings the handle's middle to it (a slider);
    // off, only dragging the handle moves it (a list's scrollbar).
    bool jumpToPress = false;
    // Calls without an "arg" receive the new value.
    std::vector<Call> onValueChanged;

    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    bool vertical() const;
    bool reversed() const;  // value 0 at the right or the top

    // The value that puts the handle's middle at a screen point, 0..1 (steps not applied).
    float ValueAt(glm::vec2 screen) const;

    void OnPointerDown(const PointerEventData& e) override;
    void OnBeginDrag(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnEndDrag(const PointerEventData& e) override {}
    void OnEnable() override { UpdateHandle(); }
    // Code may write `value` directly: the handle follows and listeners hear of it.
    void LateUpdate() override;

private:
    float Clean(float v) const;
    // The area the handle slides in, on screen, and how far its middle can travel.
    Rect Track(float* travel) const;
    void UpdateHandle();
    float notified_ = -1.0f;
    // Where the drag has taken the handle before steps and ends apply: a bar with steps would
    // otherwise round every small movement away and never follow a slow drag.
    float dragged_ = 0.0f;
};

}  // namespace engine::ui

ENGINE_ENUM(engine::ui::ScrollDirection, {"LeftToRight", engine::ui::ScrollDirection::LeftToRight},
            {"RightToLeft", engine::ui::ScrollDirection::RightToLeft},
            {"BottomToTop", engine::ui::ScrollDirection::BottomToTop},
            {"TopToBottom", engine::ui::ScrollDirection::TopToBottom})
