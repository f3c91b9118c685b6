// Fitting UI rectangles into the screen's safe area, so notches and system bars never cover
// a menu or the in-game displays.
#include <fmt/format.h>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameManager.h"

namespace game {

engine::Rect GameManager::GetSafeArea() const { return engine::Screen::safeArea(); }

void GameManager::ApplySafeAreaScalingToRect(engine::GameObject* go) {
    if (!go) return;
    if (auto* rt = go->GetComponent<engine::RectTransform>()) ApplySafeAreaToRectTransform(GetSafeArea(), *rt);
}

void GameManager::ApplySafeAreaToRectTransform(engine::Rect r, engine::RectTransform& rectTransform) {
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    if (w <= 0 || h <= 0) return;
    rectTransform.anchorMin = {r.x / w, r.y / h};
    rectTransform.anchorMax = {(r.x + r.width) / w, (r.y + r.height) / h};
    lastSafeArea_ = r;
    engine::Debug::DevLog(fmt::format("New safe area applied to {}: x={}, y={}, w={}, h={} on full extents w={}, h={}",
                                      gameObject().name, r.x, r.y, r.width, r.height, w, h));
}

}  // namespace game
