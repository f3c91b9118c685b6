/*
 * Turns anchors, offsets, pivots and local scales into rectangles on the screen. Frame and FrameOf
 * call each other up the hierarchy until they reach a topmost canvas or an object without a
 * parent, start there from the whole screen, and apply ChildFrame on the way back down. Nothing is
 * cached, so a result reflects the fields as they are at the call. Layout rectangles stay unscaled
 * all the way; the local scales gather separately in scale and offset, and are applied in world().
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {
namespace {

UiFrame ScreenFrame(float canvasScale) {
    UiFrame f;
    f.layout = {0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    f.canvasScale = canvasScale;
    return f;
}

/// A canvas with no canvas above it covers the screen, whatever its own anchors say.
const Canvas* RootCanvasOn(const GameObject& go) {
    const Canvas* c = go.GetComponent<Canvas>();
    if (!c) return nullptr;
    for (Transform* t = go.transform().parent(); t; t = t->parent())
        if (t->gameObject().GetComponent<Canvas>()) return nullptr;
    return c;
}

float CanvasScaleAbove(const GameObject& go) {
    for (const Transform* t = &go.transform(); t; t = t->parent())
        if (auto* c = t->gameObject().GetComponent<Canvas>()) {
            // A canvas on an object without a parent is itself the outermost, so no search for the
            // root is needed.
            if (!t->parent()) return c->ScaleFactor();
            // Nested canvases take the scale of the outermost one.
            Canvas* root = const_cast<Canvas*>(c)->rootCanvas();
            return root->ScaleFactor();
        }
    return 1;
}

}  // namespace

Rect UiFrame::world() const {
    Rect r{layout.x * scale.x + offset.x, layout.y * scale.y + offset.y, layout.width * scale.x,
           layout.height * scale.y};
    // A negative scale mirrors the rectangle and makes its size negative. Moving the corner
    // restores a positive size: x 100 with width -50 becomes x 50 with width 50.
    if (r.width < 0) {
        r.x += r.width;
        r.width = -r.width;
    }
    if (r.height < 0) {
        r.y += r.height;
        r.height = -r.height;
    }
    return r;
}

Vector2 RectTransform::offsetMin() const {
    return {anchoredPosition.x - sizeDelta.x * pivot.x, anchoredPosition.y - sizeDelta.y * pivot.y};
}

Vector2 RectTransform::offsetMax() const {
    return {anchoredPosition.x + sizeDelta.x * (1 - pivot.x), anchoredPosition.y + sizeDelta.y * (1 - pivot.y)};
}

void RectTransform::SetOffsetMin(Vector2 v) {
    // The opposite corner has to be read before sizeDelta changes, because it is derived from
    // sizeDelta and anchoredPosition. It then stays put while this corner moves.
    const Vector2 max = offsetMax();
    sizeDelta = max - v;
    anchoredPosition = {v.x + sizeDelta.x * pivot.x, v.y + sizeDelta.y * pivot.y};
}

void RectTransform::SetOffsetMax(Vector2 v) {
    const Vector2 min = offsetMin();
    sizeDelta = v - min;
    anchoredPosition = {min.x + sizeDelta.x * pivot.x, min.y + sizeDelta.y * pivot.y};
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    anchorMin = min;
    anchorMax = max;
}

void RectTransform::Stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    anchoredPosition = {0, 0};
    sizeDelta = {0, 0};
}

UiFrame RectTransform::ChildFrame(const UiFrame& parent) const {
    const Rect& p = parent.layout;
    const float s = parent.canvasScale;
    // Offsets are in UI units and the parent's layout is in pixels, so they are scaled first: an
    // offset of 10 at canvas scale 2 moves the edge by 20 pixels.
    const Vector2 lo = offsetMin() * s, hi = offsetMax() * s;
    const float x0 = p.x + p.width * anchorMin.x + lo.x, x1 = p.x + p.width * anchorMax.x + hi.x;
    const float y0 = p.y + p.height * anchorMin.y + lo.y, y1 = p.y + p.height * anchorMax.y + hi.y;
    UiFrame f;
    f.canvasScale = s;
    f.layout = {x0, y0, x1 - x0, y1 - y0};
    // Local scale works about the pivot: world = layout * scale + offset.
    const Vector3 k3 = transform().localScale();
    const Vector2 k{k3.x, k3.y};
    const Vector2 piv{x0 + (x1 - x0) * pivot.x, y0 + (y1 - y0) * pivot.y};
    f.scale = {k.x * parent.scale.x, k.y * parent.scale.y};
    // This offset keeps the pivot fixed while the rest scales around it. With an unscaled parent,
    // a pivot at 100 and local scale 2, the offset is -100, and 100 * 2 - 100 is 100 again.
    f.offset = {piv.x * (1 - k.x) * parent.scale.x + parent.offset.x,
                piv.y * (1 - k.y) * parent.scale.y + parent.offset.y};
    return f;
}

UiFrame RectTransform::FrameOf(const GameObject& go) {
    if (RootCanvasOn(go)) return ScreenFrame(go.GetComponent<Canvas>()->ScaleFactor());
    if (auto* rt = go.GetComponent<RectTransform>()) return rt->Frame();
    // An object without a RectTransform adds nothing of its own, so its children are laid out in
    // the nearest frame above.
    if (Transform* parent = go.transform().parent()) return FrameOf(parent->gameObject());
    return ScreenFrame(CanvasScaleAbove(go));
}

UiFrame RectTransform::Frame() const {
    const GameObject& go = gameObject();
    if (RootCanvasOn(go)) return ScreenFrame(go.GetComponent<Canvas>()->ScaleFactor());
    Transform* parent = go.transform().parent();
    return ChildFrame(parent ? FrameOf(parent->gameObject()) : ScreenFrame(CanvasScaleAbove(go)));
}

Rect RectTransform::rect() const {
    const UiFrame f = Frame();
    // Dividing by the canvas scale leads back to UI units, and a scale of zero or less counts as
    // 1. Local scale plays no part: 200 layout pixels at canvas scale 2 with a centred pivot give
    // x -50 and width 100.
    const float s = f.canvasScale > 0 ? f.canvasScale : 1;
    const float w = f.layout.width / s, h = f.layout.height / s;
    return {-pivot.x * w, -pivot.y * h, w, h};
}

Rect RectTransform::WorldRect() const { return Frame().world(); }

void RectTransform::ForceRebuildLayout(RectTransform& root) {
    // Outer groups first: an inner group's size may depend on where the outer one put it.
    for (LayoutGroup* g : root.gameObject().GetComponentsInChildren<LayoutGroup>(true)) g->SetLayout();
}

}  // namespace engine
