/*
 * Walks the persistent and the active scene, turns every visible sprite renderer into a RenderItem
 * and sorts the result for drawing. Items keep a raw pointer to their renderer, so a list must not
 * be used after its renderers are gone.
 */
#include "engine/render/RenderList.h"

#include <algorithm>

#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {
namespace {

bool Visible(const SpriteRenderer& r) { return r.enabled() && r.sprite && r.color.a > 0; }

RenderItem ItemFor(const SpriteRenderer& r) {
    RenderItem item;
    item.renderer = &r;
    item.sprite = r.sprite;
    const Bounds b = r.bounds();
    // Bounds are stored by centre and the rectangle by corner: centre 3 with width 2 starts at 2.
    item.worldRect = {b.center.x - b.size.x / 2, b.center.y - b.size.y / 2, b.size.x, b.size.y};
    const Transform& t = r.transform();
    item.pivot = t.position().xy();
    item.rotation = t.eulerAngles().z;
    const Vector3 s = t.lossyScale();
    // Two mirrorings cancel out: a set flip flag on a negatively scaled object draws unflipped.
    item.flipX = r.flipX != (s.x < 0);
    item.flipY = r.flipY != (s.y < 0);
    item.color = r.color;
    item.sortingOrder = r.sortingOrder;
    return item;
}

}  // namespace

std::vector<RenderItem> RenderList::Collect() {
    std::vector<RenderItem> out;
    Collect(out);
    return out;
}

void RenderList::Collect(std::vector<RenderItem>& out) {
    out.clear();
    for (Scene* scene : {&SceneManager::persistentScene(), &SceneManager::activeScene()})
        for (auto& o : scene->objects()) {
            if (o->isDestroyed() || !o->activeInHierarchy()) continue;
            for (auto& c : o->components())
                if (auto* r = dynamic_cast<const SpriteRenderer*>(c.get()); r && !r->isDestroyed() && Visible(*r))
                    out.push_back(ItemFor(*r));
        }
    std::sort(out.begin(), out.end(), [](const RenderItem& a, const RenderItem& b) {
        // std::sort does not keep equal items in place, so creation order settles ties and keeps
        // overlapping sprites from swapping between frames.
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        return a.renderer->creationOrder() < b.renderer->creationOrder();
    });
}

}  // namespace engine
