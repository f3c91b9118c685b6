#pragma once
// A button a thumb must hit on a short (phone) window: it grows to at least kThumb points each
// way, about 9 mm on a phone, whatever its pixel density, about its own centre, moved in just enough to stay inside its
// parent (a panel, the safe area) where it fits there. On taller windows it keeps the size and
// place it was laid out at, so desktop screens stay as designed. A size or place the screen sets
// later (a layout of its own for phones) becomes the design it grows from.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace game {

class ThumbSize final : public engine::ComponentOf<ThumbSize> {
public:
    /// In points: CSS pixels, a 96th of an inch at the system's scale (window pixels on a
    /// 96-dpi screen).
    static constexpr float kThumb = 48.0f;
    /// Windows at most this many points tall are phones held sideways.
    static constexpr int kShortWindow = 400;

    /// Window pixels per point: three on a phone's browser page at pixel density 3.
    static float PixelsPerPoint();
    /// Whether the window is a phone's held sideways (at most kShortWindow points tall).
    static bool ShortWindow();

    /// Adds the rule to `button` (a RectTransform), remembering its laid-out size; a button that
    /// has it already keeps the one it has.
    static ThumbSize& AddTo(engine::GameObject& button);

    void Update() override { Fit(); }
    /// Sets the size for the window as it is now.
    void Fit();

    engine::Vector2 designed;
    /// Whether the button's picture (an Image on it that keeps its shape) stretches to fill the
    /// grown press area; otherwise it keeps its shape and size, centred in it.
    bool faceFills = false;
    /// The place it was laid out at (its anchored position), before any move to stay inside.
    engine::Vector2 designedAt() const { return designedAt_; }

private:
    engine::Vector2 designedAt_;
    engine::Vector2 applied_;
    engine::Vector2 appliedAt_;
    /// Whether the picture kept its shape as laid out (-1: not known yet).
    int faceKeptShape_ = -1;
};

}  // namespace game
