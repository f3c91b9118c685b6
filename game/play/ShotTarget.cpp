/*
 * Picks the topmost object under a point by asking physics for the colliders there, mapping each
 * to its owner and comparing sprite orders.
 */
#include "game/play/ShotTarget.h"

#include <limits>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/actors/Enemy.h"

namespace game {
namespace {

// A collider on a child object counts as the object that carries the body, where Enemy is looked
// for.
engine::GameObject& Owner(engine::Collider2D& c) {
    engine::Rigidbody2D* body = c.attachedRigidbody();
    return body ? body->gameObject() : c.gameObject();
}

int DrawOrder(const engine::GameObject& o) {
    const auto* sprite = o.GetComponentInChildren<engine::SpriteRenderer>();
    return sprite ? sprite->sortingOrder : std::numeric_limits<int>::min();
}

}  // namespace

engine::GameObject* ShotTarget(engine::Vector2 point) {
    engine::GameObject* best = nullptr;
    int bestOrder = std::numeric_limits<int>::min();
    for (engine::Collider2D* c : engine::Physics2D::OverlapPointAll(point)) {
        engine::GameObject& o = Owner(*c);
        if (const Enemy* e = o.GetComponent<Enemy>(); e && e->dead) continue;
        const int order = DrawOrder(o);
        // The test for no best yet lets an object without a sprite win when it is alone, since its
        // order equals the starting value. On a tie the earlier collider stays.
        if (!best || order > bestOrder) {
            best = &o;
            bestOrder = order;
        }
    }
    return best;
}

}  // namespace game
