/*
 * Keeps a snapshot of padded screen rectangles that Read rebuilds and Clear tests points against,
 * so Clear is only as fresh as the last Read.
 */
#include "game/autoplay/HudOutline.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace game {

void HudOutline::Read(std::initializer_list<const engine::GameObject*> roots, float margin) {
    rects_.clear();
    for (const engine::GameObject* root : roots) {
        if (!root || !root->activeInHierarchy()) continue;
        for (const engine::Graphic* g : root->GetComponentsInChildren<engine::Graphic>()) {
            if (!g->enabled() || g->color.a <= 0) continue;
            const auto* rt = g->gameObject().GetComponent<engine::RectTransform>();
            if (!rt) continue;
            const engine::Rect r = rt->WorldRect();
            // The corner moves back one margin and the size grows by two: x 100, width 50, margin
            // 20 spans 80 to 170.
            rects_.push_back({r.x - margin, r.y - margin, r.width + 2 * margin, r.height + 2 * margin});
        }
    }
}

bool HudOutline::Clear(engine::Vector2 screen) const {
    for (const engine::Rect& r : rects_)
        if (r.Contains(screen)) return false;
    return true;
}

}  // namespace game
