#include "engine/ui/Scrollbar.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/input/PointerEventData.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

ENGINE_REFLECT(Scrollbar, Selectable) {
    r.field("value", &Scrollbar::value)
        .field("size", &Scrollbar::size)
        .field("numberOfSteps", &Scrollbar::numberOfSteps)
        .field("direction", &Scrollbar::direction)
        .field("handleRect", &Scrollbar::handleRect)
        .field("fillRect", &Scrollbar::fillRect)
        .field("jumpToPress", &Scrollbar::jumpToPress)
        .field("onValueChanged", &Scrollbar::onValueChanged);
    r.op("SetValue", &Scrollbar::SetValue);
}

bool Scrollbar::vertical() const {
    return direction == ScrollDirection::BottomToTop || direction == ScrollDirection::TopToBottom;
}

float Scrollbar::Clean(float v) const {
    v = std::clamp(v, 0.0f, 1.0f);
    if (numberOfSteps > 1) v = std::round(v * (numberOfSteps - 1)) / (numberOfSteps - 1);
    return v;
}

void Scrollbar::SetValueWithoutNotify(float v) {
    value = Clean(v);
    notified_ = value;
    UpdateHandle();
}

void Scrollbar::SetValue(float v) {
    float old = notified_;
    SetValueWithoutNotify(v);
    if (value != old) Call::InvokeAll(onValueChanged, static_cast<double>(value));
}

void Scrollbar::LateUpdate() {
    if (notified_ < 0.0f) notified_ = Clean(value);  // the value scene data gave is no change
    if (value != notified_)
        SetValue(value);
    else
        UpdateHandle();
    Selectable::LateUpdate();
}

void Scrollbar::UpdateHandle() {
    int axis = vertical() ? 1 : 0;
    float s = std::clamp(size, 0.0f, 1.0f);
    float start = (reversed() ? 1.0f - Clean(value) : Clean(value)) * (1.0f - s);
    if (RectTransform* f = fillRect.get()) {
        // From the end value 0 sits at, to the handle's middle.
        const float middle = start + s * 0.5f;
        f->anchorMin[axis] = reversed() ? middle : 0.0f;
        f->anchorMax[axis] = reversed() ? 1.0f : middle;
        f->anchoredPosition[axis] = 0.0f;
        f->sizeDelta[axis] = 0.0f;
    }
    RectTransform* h = handleRect.get();
    if (!h) return;
    h->anchorMin[axis] = start;
    h->anchorMax[axis] = start + s;
    h->anchoredPosition[axis] = 0.0f;
    h->sizeDelta[axis] = 0.0f;
}

Rect Scrollbar::Track(float* travel) const {
    // The handle slides in its parent (the sliding area); its length on screen turns pixels
    // into value.
    const GameObject* area = gameObject();
    if (RectTransform* h = handleRect.get(); h && h->transform()->parent())
        area = h->transform()->parent()->gameObject();
    RectTransform::Space sp = RectTransform::Resolve(area);
    glm::mat3 m = sp.canvas ? sp.canvas->CanvasToScreen() * sp.toCanvas : sp.toCanvas;
    Rect track = RectTransform::Bounds(m, sp.rect);
    *travel = (vertical() ? track.height : track.width) * (1.0f - std::clamp(size, 0.0f, 1.0f));
    return track;
}

bool Scrollbar::reversed() const {
    return direction == ScrollDirection::RightToLeft || direction == ScrollDirection::TopToBottom;
}

float Scrollbar::ValueAt(glm::vec2 screen) const {
    float travel = 0.0f;
    const Rect track = Track(&travel);
    if (travel <= 0.0f) return value;
    const int axis = vertical() ? 1 : 0;
    const float handle = (axis ? track.height : track.width) * std::clamp(size, 0.0f, 1.0f);
    // Screen y grows upwards, so a bottom-to-top bar counts from the track's lower edge.
    const float from = screen[axis] - track.min()[axis] - handle * 0.5f;
    const float v = std::clamp(from / travel, 0.0f, 1.0f);
    return reversed() ? 1.0f - v : v;
}

void Scrollbar::OnPointerDown(const PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (!jumpToPress || !IsInteractable()) return;
    // A press on the handle itself is the start of a drag: the handle stays under the pointer.
    if (RectTransform* h = handleRect.get(); h && h->ContainsScreenPoint(e.position)) return;
    SetValue(ValueAt(e.position));
}

// Not the base's: a drag on the bar moves the bar, not a scroll view around it.
void Scrollbar::OnBeginDrag(const PointerEventData& e) {
    float travel = 0.0f;
    Track(&travel);
    // The pointer moved a little before it counted as a drag; the handle makes that up.
    const int axis = vertical() ? 1 : 0;
    const float before =
        travel > 0.0f ? (e.position - e.delta - e.pressPosition)[axis] / travel : 0.0f;
    dragged_ = value + (reversed() ? -before : before);
}

void Scrollbar::OnDrag(const PointerEventData& e) {
    if (!IsInteractable()) return;
    float travel = 0.0f;
    Track(&travel);
    if (travel <= 0.0f) return;
    float d = e.delta[vertical() ? 1 : 0] / travel;
    dragged_ += reversed() ? -d : d;
    SetValue(dragged_);
}

}  // namespace engine::ui
