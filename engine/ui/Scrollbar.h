#pragma once
#include <vector>

#include "engine/core/Codec.h"
#include "engine/ui/Selectable.h"
#include "engine/core/Call.h"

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
    // Calls without an "arg" receive the new value.
    std::vector<Call> onValueChanged;

    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    bool vertical() const;

    void OnBeginDrag(const PointerEventData& e) override {}
    void OnDrag(const PointerEventData& e) override;
    void OnEndDrag(const PointerEventData& e) override {}
    void OnEnable() override { UpdateHandle(); }
    // Code may write `value` directly: the handle follows and listeners hear of it.
    void LateUpdate() override;

private:
    float Clean(float v) const;
    void UpdateHandle();
    float notified_ = -1.0f;
};

}  // namespace engine::ui

ENGINE_ENUM(engine::ui::ScrollDirection, {"LeftToRight", engine::ui::ScrollDirection::LeftToRight},
            {"RightToLeft", engine::ui::ScrollDirection::RightToLeft},
            {"BottomToTop", engine::ui::ScrollDirection::BottomToTop},
            {"TopToBottom", engine::ui::ScrollDirection::TopToBottom})
