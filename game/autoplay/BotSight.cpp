#include "game/autoplay/BotSight.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/actors/Enemy.h"
#include "game/level/ShotTarget.h"

namespace game::bot {

const engine::GameObject* HitObject(engine::Vector3 world) { return ShotTarget(world.xy()); }

bool Live(const Enemy* e) { return e && !e->dead && !e->deadNoPoints && e->damageFraction() < 1.0f; }

engine::Vector3 Centre(const Enemy& e) {
    const auto* box = e.gameObject().GetComponent<engine::BoxCollider2D>();
    return box ? box->bounds().center : e.transform().position();
}

}  // namespace game::bot
