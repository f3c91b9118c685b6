#pragma once
// Fitting UI rectangles into the screen's safe area, so notches and system bars never cover a
// menu or the in-game displays.
#include "engine/core/Math.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

namespace game {

/// Anchors `rectTransform` to `r`, a rectangle of the screen in pixels (nothing on an empty screen).
void FitToRect(engine::Rect r, engine::RectTransform& rectTransform);
/// Anchors the rect transform of `go` (if it has one) to the screen's safe area.
void FitToSafeArea(engine::GameObject* go);

}  // namespace game
