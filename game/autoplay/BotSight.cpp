/*
 * Turns chickens in the world into screen points for the bots to aim at. Both searches try a fixed
 * list of points in order, project each through the camera and keep the first one that passes the
 * caller's field test and the hit test. When none does, they return false and leave the output
 * point untouched.
 */
#include "game/autoplay/BotSight.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "game/actors/Enemy.h"
#include "game/play/AmmoCrate.h"
#include "game/play/ShotTarget.h"

namespace game::bot {

const engine::GameObject* HitObject(engine::Vector3 world) { return ShotTarget(world.xy()); }

bool Live(const Enemy* e) { return e && !e->dead && !e->deadNoPoints && e->damageFraction() < 1.0f; }

engine::Vector3 Centre(const Enemy& e) {
    const auto* box = e.gameObject().GetComponent<engine::BoxCollider2D>();
    return box ? box->bounds().center : e.transform().position();
}

bool AimPointOn(const engine::Camera* cam, const Enemy& e, float leadFrames, const InField& inField,
                engine::Vector2& screen) {
    const auto* box = e.gameObject().GetComponent<engine::BoxCollider2D>();
    if (!cam || !box) return false;
    const engine::Bounds b = box->bounds();
    // Frames count as sixtieths of a second: speed 2 led by 3 frames moves the points 0.1 along x.
    const engine::Vector3 lead{e.speed * leadFrames / 60.0f, 0, 0};
    const engine::Vector3 ext = b.extents();
    // Fractions of the box's half size, middle first, so 0.8 still lies inside its edge.
    const engine::Vector2 offsets[] = {{0, 0}, {0, 0.5f}, {0, -0.5f}, {-0.5f, 0}, {0.5f, 0}, {0, 0.8f}, {0, -0.8f}};
    for (engine::Vector2 o : offsets) {
        const engine::Vector3 w = b.center + lead + engine::Vector3{o.x * ext.x, o.y * ext.y, 0};
        const engine::Vector2 p = cam->WorldToScreenPoint(w).xy();
        if (!inField(p) || HitObject(w) != &e.gameObject()) continue;
        screen = p;
        return true;
    }
    return false;
}

bool MissPointBeside(const engine::Camera* cam, const Enemy& e, const InField& inField, engine::Vector2& screen) {
    if (!cam) return false;
    const auto* box = e.gameObject().GetComponent<engine::BoxCollider2D>();
    const engine::Vector3 centre = Centre(e);
    const float extent = box ? box->bounds().extents().y : 0.5f;
    for (float dy : {0.6f, -0.6f, 1.2f, -1.2f, 2.4f, -2.4f}) {
        // The offset starts at the box's edge: with a half height of 0.5, 0.6 lands 1.1 above the
        // centre and -0.6 lands 1.1 below.
        const engine::Vector3 miss = centre + engine::Vector3{0, dy + (dy > 0 ? extent : -extent), 0};
        const engine::Vector2 q = cam->WorldToScreenPoint(miss).xy();
        if (!inField(q)) continue;
        const engine::GameObject* hit = HitObject(miss);
        if (hit && (hit->GetComponent<Enemy>() || hit->GetComponent<AmmoCrate>())) continue;
        screen = q;
        return true;
    }
    return false;
}

}  // namespace game::bot
