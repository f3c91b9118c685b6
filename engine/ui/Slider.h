#pragma once
// A control with a value between minValue and maxValue, shown by a fill and a handle.
// Left and right moves change the value while it is selected; a pointer drags it.
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class RectTransform;

class Slider final : public ComponentOf<Slider, Selectable>, public IDragHandler {
public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    /// Stretched from the left to the value.
    Ref<RectTransform> fillRect;
    /// Placed at the value; its parent is the area the handle slides over.
    Ref<RectTransform> handleRect;
    /// The change a left or right move makes; 0 means a tenth of the range (1 for whole numbers).
    float keyStep = 0;
    UiEvent<float> onValueChanged;

    float value() const { return value_; }
    /// Clamps (and rounds, for whole numbers); raises onValueChanged if the value changed.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void SetNormalizedValue(float n);
    /// Places the fill and the handle for the current value.
    void UpdateVisuals();

    void Start() override;
    void RemapReferences(const ObjectMap& map) override;
    void OnMove(AxisEventData& e) override;
    void OnPointerDown(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;

private:
    float Clean(float v) const;
    void SetFromPointer(Vector2 screen);
    float value_ = 0;
};

}  // namespace engine
