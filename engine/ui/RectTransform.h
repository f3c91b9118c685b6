#pragma once
// Where a UI element sits: anchors as fractions of the parent rectangle, a pivot, and
// offsets in UI units (reference pixels, scaled by the canvas). The object's local scale
// scales the rectangle about its pivot; its position is not used by the layout.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class GameObject;

/// A laid-out rectangle: `layout` in screen pixels before scaling, and the accumulated
/// scale and offset that map it onto the screen.
struct UiFrame {
    Rect layout;
    Vector2 scale{1, 1};
    Vector2 offset{0, 0};
    /// Screen pixels per UI unit (the canvas scale factor).
    float canvasScale = 1;
    /// Screen pixels, origin bottom left.
    Rect world() const;
};

class RectTransform final : public ComponentOf<RectTransform> {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    /// The pivot's offset from the anchor reference point, UI units.
    Vector2 anchoredPosition{0, 0};
    /// Size beyond the anchors' span, UI units (the plain size when both anchors coincide).
    Vector2 sizeDelta{100, 100};

    /// Lower-left corner's offset from the lower-left anchor, UI units.
    Vector2 offsetMin() const;
    /// Upper-right corner's offset from the upper-right anchor, UI units.
    Vector2 offsetMax() const;
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);
    void SetAnchors(Vector2 min, Vector2 max);
    /// Fills the parent: anchors 0..1, no offsets.
    void Stretch();

    /// The rectangle in UI units, relative to the pivot (x, y are the lower-left corner).
    Rect rect() const;
    /// The rectangle on the screen, pixels, origin bottom left.
    Rect WorldRect() const;
    UiFrame Frame() const;
    /// This element's frame inside a parent frame.
    UiFrame ChildFrame(const UiFrame& parent) const;
    /// The frame an object's UI children are laid out in (its own, its canvas's or its parent's).
    static UiFrame FrameOf(const GameObject& go);

    /// Lays out every layout group under this element now, so sizes are right this frame.
    static void ForceRebuildLayout(RectTransform& root);
};

}  // namespace engine
