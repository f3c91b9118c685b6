#include "game/uikit/ThumbSize.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace game {
namespace {

/// How far a span [lo, hi] must move to stay inside [innerLo, innerHi] where it fits there; the
/// bounds are the parent's edges, or the designed span's own where that already went past them.
float Nudge(float lo, float hi, float innerLo, float innerHi) {
    if (hi - lo > innerHi - innerLo) return 0;
    if (lo < innerLo) return innerLo - lo;
    if (hi > innerHi) return innerHi - hi;
    return 0;
}

}  // namespace

float ThumbSize::PixelsPerPoint() { return std::max(1.0f, engine::Screen::dpi() / 96.0f); }

bool ThumbSize::ShortWindow() {
    return static_cast<float>(engine::Screen::height()) <= static_cast<float>(kShortWindow) * PixelsPerPoint();
}

ThumbSize& ThumbSize::AddTo(engine::GameObject& button) {
    if (auto* kept = button.GetComponent<ThumbSize>()) return *kept;
    auto& t = button.AddComponent<ThumbSize>();
    if (auto* rt = button.GetComponent<engine::RectTransform>()) {
        t.designed = t.applied_ = rt->sizeDelta;
        t.designedAt_ = t.appliedAt_ = rt->anchoredPosition;
    }
    t.Fit();
    return t;
}

void ThumbSize::Fit() {
    auto* rt = gameObject().GetComponent<engine::RectTransform>();
    if (!rt) return;
    // A size or place set from outside since the last fit (a screen laid out anew) is the new design.
    if (rt->sizeDelta.x != applied_.x || rt->sizeDelta.y != applied_.y) designed = rt->sizeDelta;
    if (rt->anchoredPosition.x != appliedAt_.x || rt->anchoredPosition.y != appliedAt_.y)
        designedAt_ = rt->anchoredPosition;
    engine::Vector2 size = designed;
    engine::Vector2 at = designedAt_;
    auto* canvas = gameObject().GetComponentInParent<engine::Canvas>();
    if (canvas) canvas = canvas->rootCanvas();
    // Window pixels per unit of the button's own size: the canvas's scale, and each scale set on
    // the button and the elements holding it.
    float scale = canvas ? canvas->ScaleFactor() : 1.0f;
    for (const engine::Transform* t = &gameObject().transform();
         t && canvas && &t->gameObject() != &canvas->gameObject(); t = t->parent())
        scale *= std::min(std::fabs(t->localScale().x), std::fabs(t->localScale().y));
    const engine::Vector3 own = gameObject().transform().localScale();
    const float ownScale = std::min(std::fabs(own.x), std::fabs(own.y));
    rt->anchoredPosition = at;
    if (ShortWindow() && scale > 0) {
        const float thumb = kThumb * PixelsPerPoint();
        size.x = std::max(size.x, thumb / scale);
        size.y = std::max(size.y, thumb / scale);
        // Grown, it stays inside its parent (a panel's rim, the window) where it fits there.
        const engine::Transform* up = gameObject().transform().parent();
        const auto* parent = up ? up->gameObject().GetComponent<engine::RectTransform>() : nullptr;
        if (parent && (size.x > designed.x || size.y > designed.y)) {
            const engine::Rect was = rt->WorldRect();
            const engine::Rect room = parent->WorldRect();
            const float growX = (size.x - designed.x) * scale / 2, growY = (size.y - designed.y) * scale / 2;
            const float dx =
                Nudge(was.x - growX, was.xMax() + growX, std::min(room.x, was.x), std::max(room.xMax(), was.xMax()));
            const float dy =
                Nudge(was.y - growY, was.yMax() + growY, std::min(room.y, was.y), std::max(room.yMax(), was.yMax()));
            // The place is in the parent's units: the button's own scale does not apply to it.
            const float parentScale = ownScale > 0 ? scale / ownScale : scale;
            at.x += dx / parentScale;
            at.y += dy / parentScale;
        }
    }
    rt->sizeDelta = applied_ = size;
    rt->anchoredPosition = appliedAt_ = at;
    if (auto* face = faceFills ? gameObject().GetComponent<engine::Image>() : nullptr) {
        if (faceKeptShape_ < 0) faceKeptShape_ = face->preserveAspect ? 1 : 0;
        const bool grown = size.x != designed.x || size.y != designed.y;
        face->preserveAspect = faceKeptShape_ == 1 && !grown;
    }
}

}  // namespace game
