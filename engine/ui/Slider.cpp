/*
 * Maps a number in a range to the anchors of a fill and a handle, and turns key moves and pointer
 * positions back into that number. Input ends in SetValue, which cleans the value, redraws and
 * then notifies, so listeners see the visuals already in place. Start and SetValueWithoutNotify
 * take the same path without the event.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

float Slider::Clean(float v) const {
    // The bounds are sorted because std::clamp needs them in order and minValue may be the larger.
    // NaN is replaced first, since it would pass through the clamp and never compare equal to
    // value_.
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    if (std::isnan(v)) v = lo;
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    return v;
}

void Slider::SetValue(float v) {
    const float clean = Clean(v);
    // The comparison uses the cleaned value, so dragging within one whole-number step raises no
    // event.
    if (clean == value_) return;
    value_ = clean;
    UpdateVisuals();
    onValueChanged.Invoke(value_);
}

void Slider::SetValueWithoutNotify(float v) {
    value_ = Clean(v);
    UpdateVisuals();
}

float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0;
    // A reversed range works too: from 10 to 0, the value 7.5 gives -2.5 / -10, or 0.25.
    return std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float n) { SetValue(minValue + (maxValue - minValue) * std::clamp(n, 0.0f, 1.0f)); }

void Slider::UpdateVisuals() {
    const float n = normalizedValue();
    if (auto* fill = fillRect.get()) {
        fill->anchorMin = {0, 0};
        fill->anchorMax = {n, 1};
    }
    if (auto* handle = handleRect.get()) {
        handle->anchorMin = {n, 0};
        handle->anchorMax = {n, 1};
    }
}

void Slider::Start() {
    // The range may have been set after value_ got its initial 0; with minValue 5 and maxValue 10
    // it becomes 5 here, without an event.
    value_ = Clean(value_);
    UpdateVisuals();
}

void Slider::RemapReferences(const ObjectMap& map) {
    Selectable::RemapReferences(map);
    map.Remap(fillRect);
    map.Remap(handleRect);
}

void Slider::OnMove(AxisEventData& e) {
    const bool horizontal = e.moveDir == MoveDirection::Left || e.moveDir == MoveDirection::Right;
    if (horizontal && IsInteractable() && !e.used) {
        const float step = keyStep > 0 ? keyStep : (wholeNumbers ? 1.0f : (maxValue - minValue) * 0.1f);
        SetValue(value_ + (e.moveDir == MoveDirection::Right ? step : -step));
        // The move is used up even at the end of the range, so holding a key there does not carry
        // the selection away.
        e.used = true;
        return;
    }
    Selectable::OnMove(e);
}

void Slider::SetFromPointer(Vector2 screen) {
    const RectTransform* area = nullptr;
    if (auto* h = handleRect.get(); h && h->transform().parent())
        area = h->transform().parent()->gameObject().GetComponent<RectTransform>();
    if (!area)
        if (auto* f = fillRect.get(); f && f->transform().parent())
            area = f->transform().parent()->gameObject().GetComponent<RectTransform>();
    if (!area) area = gameObject().GetComponent<RectTransform>();
    if (!area) return;
    const Rect r = area->WorldRect();
    if (r.width <= 0) return;
    // With the area starting at x 100 and 200 wide, a pointer at 150 gives 0.25. Positions outside
    // the area are clamped to the ends.
    SetNormalizedValue((screen.x - r.x) / r.width);
}

void Slider::OnPointerDown(const PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (IsInteractable()) SetFromPointer(e.position);
}

void Slider::OnDrag(const PointerEventData& e) {
    if (IsInteractable()) SetFromPointer(e.position);
}

}  // namespace engine
