/*
 * Turns a rectangle in screen pixels into anchors, which are fractions of the screen's size. Only
 * the anchors are written; any offsets the transform has stay as they were.
 */
#include "game/core/SafeAreaFit.h"

#include <fmt/format.h>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"

namespace game {

void FitToRect(engine::Rect r, engine::RectTransform& rectTransform) {
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    // Without this a screen of no size would divide by zero below.
    if (w <= 0 || h <= 0) return;
    // On a screen 2000 wide, x = 100 and width = 1800 give anchors from 0.05 to 0.95.
    rectTransform.anchorMin = {r.x / w, r.y / h};
    rectTransform.anchorMax = {(r.x + r.width) / w, (r.y + r.height) / h};
    engine::Debug::DevLog(fmt::format("New safe area applied to {}: x={}, y={}, w={}, h={} on full extents w={}, h={}",
                                      rectTransform.gameObject().name, r.x, r.y, r.width, r.height, w, h));
}

void FitToSafeArea(engine::GameObject* go) {
    if (!go) return;
    if (auto* rt = go->GetComponent<engine::RectTransform>()) FitToRect(engine::Screen::safeArea(), *rt);
}

}  // namespace game
