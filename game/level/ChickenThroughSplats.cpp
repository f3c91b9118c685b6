/*
 * Each frame, redraws the live enemies hidden behind splats as see-through copies. The main
 * camera's splats are reduced to boxes, enemies whose centre lies in a box lend their look and
 * pose to the next entry of a fixed set of sprites, and the entries left over are switched off.
 * Nothing carries over between frames, so a copy follows its enemy without being tied to it.
 */
#include "game/level/ChickenThroughSplats.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/actors/ActorTemplates.h"
#include "game/actors/Enemy.h"
#include "game/actors/Splats.h"

namespace game {

void ChickenThroughSplats::LateUpdate() {
    const engine::Camera* cam = engine::Camera::main();
    const Splats* splats = cam ? cam->gameObject().GetComponent<Splats>() : nullptr;
    // The splats that show now, by the part of them that hides what is behind.
    std::vector<engine::Bounds> cover;
    if (splats)
        for (const engine::GameObject* p : splats->splatPositions) {
            const auto* r = p ? p->GetComponent<engine::SpriteRenderer>() : nullptr;
            if (!r || !r->sprite || r->color.a < 0.5f) continue;
            engine::Bounds b = r->bounds();
            // Shrinks the box about its centre: with splatCore 0.6, a splat 2 units wide hides 0.6
            // to either side.
            b.size = b.size * splatCore;
            cover.push_back(b);
        }
    shown_ = 0;
    if (!cover.empty())
        for (const auto& o : engine::SceneManager::activeScene().objects()) {
            // Once the sprites run out, enemies later in the scene's object order get no copy.
            if (shown_ >= static_cast<int>(sprites.size())) break;
            if (o->isDestroyed() || !o->activeInHierarchy()) continue;
            const Enemy* e = o->GetComponent<Enemy>();
            const auto* body = e ? o->GetComponent<engine::SpriteRenderer>() : nullptr;
            if (!e || e->dead || !body || !body->sprite || !body->enabled()) continue;
            const engine::Vector3 mid = body->bounds().center;
            bool hidden = false;
            // Only the centre point counts, so an enemy covered just at its edge gets no copy.
            for (const engine::Bounds& b : cover) hidden = hidden || b.Contains(mid.xy());
            if (!hidden) continue;
            engine::SpriteRenderer& r = *sprites[static_cast<std::size_t>(shown_++)];
            r.sprite = body->sprite;
            r.flipX = body->flipX;
            r.flipY = body->flipY;
            r.color = {body->color.r, body->color.g, body->color.b, body->color.a * alpha};
            auto& t = r.transform();
            t.SetPosition(o->transform().position());
            t.SetEulerAngles(o->transform().eulerAngles());
            t.SetLocalScale(o->transform().lossyScale());
            r.gameObject().SetActive(true);
        }
    // shown_ is now the first unused index: with 2 of 5 in use, entries 2 to 4 go off. With no
    // cover it is 0, which clears them all.
    for (std::size_t i = static_cast<std::size_t>(shown_); i < sprites.size(); ++i)
        if (sprites[i] && sprites[i]->gameObject().activeSelf()) sprites[i]->gameObject().SetActive(false);
}

}  // namespace game
