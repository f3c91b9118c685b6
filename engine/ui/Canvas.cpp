/*
 * Keeps a shared list of the enabled canvases and works out how many screen pixels one UI unit
 * covers. Enabling adds a canvas to the list; disabling, destroying or destructing takes it out,
 * and registered_ makes repeated calls harmless. Size and scale are computed from Screen on each
 * call, so nothing here needs refreshing when the window changes.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"

namespace engine {
namespace {
std::vector<Canvas*>& registry() {
    static std::vector<Canvas*> all;
    return all;
}
}  // namespace

// Leaves registered_ false whatever the source holds, so a copy joins the list only through its
// own OnEnable.
Canvas::Canvas(const Canvas& other)
    : ComponentOf<Canvas>(other),
      renderMode(other.renderMode),
      scaleMode(other.scaleMode),
      screenMatchMode(other.screenMatchMode),
      referenceResolution(other.referenceResolution),
      matchWidthOrHeight(other.matchWidthOrHeight),
      scaleFactor(other.scaleFactor),
      sortingOrder(other.sortingOrder) {}

Canvas::~Canvas() { Unregister(); }

const std::vector<Canvas*>& Canvas::allCanvases() { return registry(); }

void Canvas::OnEnable() {
    if (!registered_) registry().push_back(this);
    registered_ = true;
}

void Canvas::Unregister() {
    if (registered_) std::erase(registry(), this);
    registered_ = false;
}

void Canvas::OnDisable() { Unregister(); }
void Canvas::OnDestroy() { Unregister(); }

float Canvas::ScaleFactor() const {
    if (scaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1.0f;
    const float rw = referenceResolution.x > 0 ? referenceResolution.x : 1920;
    const float rh = referenceResolution.y > 0 ? referenceResolution.y : 1080;
    const float sx = static_cast<float>(Screen::width()) / rw, sy = static_cast<float>(Screen::height()) / rh;
    if (screenMatchMode == ScreenMatchMode::Shrink) return std::min(sx, sy);
    // Blending in log space keeps the result between the two ratios in a balanced way.
    const float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // Ratios 2 and 0.5 with m at 0.5 give exponents 1 and -1, so the scale is 1, where a plain
    // average would give 1.25.
    return std::pow(2.0f, std::log2(sx) * (1 - m) + std::log2(sy) * m);
}

Rect Canvas::pixelRect() const {
    return {0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

Canvas* Canvas::rootCanvas() {
    Canvas* root = this;
    for (Transform* t = transform().parent(); t; t = t->parent())
        if (auto* c = t->gameObject().GetComponent<Canvas>()) root = c;
    return root;
}

}  // namespace engine
