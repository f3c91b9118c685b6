#include "game/play/LevelWorld.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/play/AmmoCrate.h"
#include "game/uikit/UiKit.h"

namespace game {

engine::GameObject& AddLevelWall(engine::Scene& scene, const char* name, float x, float width) {
    engine::GameObject& wall = scene.CreateObject(name);
    // Shots pass through the edge triggers: a chicken stepping in from the edge is still a target.
    wall.layer = engine::Physics2D::IgnoreRaycastLayer;
    wall.transform().SetPosition({x, 0, 0});
    auto& box = wall.AddComponent<engine::BoxCollider2D>();
    box.size = {width, 40};  // tall enough for walkers and fliers alike
    box.isTrigger = true;
    return wall;
}

engine::GameObject& AddCrateTemplate(engine::Scene& scene) {
    engine::GameObject& crate = scene.CreateTemplate("AmmoCrate");
    engine::SpriteRenderer& sr = AddSprite(crate, "art/items/crate", kCrateOrder);
    engine::GameObject& chute = scene.CreateObject("Parachute", &crate.transform());
    chute.transform().SetLocalPosition({0, 1.45f, 0});
    AddSprite(chute, "art/items/parachute", kCrateOrder - 1);
    auto& rb = crate.AddComponent<engine::Rigidbody2D>();
    rb.freezeRotation = true;
    // The crate falls through the chickens rather than landing on them; the shot query still finds it.
    auto& box = crate.AddComponent<engine::BoxCollider2D>();
    box.size = sr.sprite ? sr.sprite->worldSize() : engine::Vector2{1.5f, 1.3f};
    box.isTrigger = true;
    crate.AddComponent<AmmoCrate>();
    return crate;
}

}  // namespace game
