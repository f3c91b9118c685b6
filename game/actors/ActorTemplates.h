#pragma once
// What a scene builder calls to put the actors into a level or match scene.
//
//   auto kinds = EnemyKindConfig::LoadAllOrDie();                 // resources/enemies.json
//   levelManager.enemies.Set(EnemyKind::Basic, &CreateEnemyTemplate(scene, EnemyKindConfig::Find(kinds, EnemyKind::Basic)));
//   ... one template per kind ...
//   Splats& splats = CreateSplatsOn(mainCamera);                  // grid "EggR1C1".."EggR3C8" + egg template
//   splats.queueAmmoCrate = [&levelManager] { levelManager.QueueAmmoCrate(); };
//   splats.gameOver = [&levelManager] { levelManager.GameOver(); };
//
// Enemy templates are inactive objects tagged "Enemy" with a sprite renderer, an animator
// (walk, hurt and dead looks), a dynamic body (gravity scale from the kind) and a box collider
// that shots hit; copies are made with Object::Instantiate and activated by the spawner. The
// ghost template (tagged "Ghost") is created once per scene by the first enemy template.
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/actors/EnemyKindConfig.h"

namespace game {

class Splats;

/// Physics layer of enemies: they pass through each other instead of pushing.
inline constexpr int kEnemyLayer = 8;
/// Drawing orders: enemies use up to 100 (set at spawn), eggs fly over them, splats cover all.
inline constexpr int kEggSortingOrder = 900;
inline constexpr int kSplatSortingOrder = 1000;

/// An inactive enemy template of one kind, named after it ("Basic", "Police", ...).
engine::GameObject& CreateEnemyTemplate(engine::Scene& scene, const EnemyKindConfig& config);

/// The scene's ghost template (created on first use): tagged "Ghost", art/items/ghost, transparent.
engine::GameObject& GhostTemplate(engine::Scene& scene);

/// Adds the splat controller to a camera object, with its rows × cols positions as children
/// of the camera (so they stay on screen however it pans) and the egg template.
Splats& CreateSplatsOn(engine::GameObject& camera, int rows = 3, int cols = 8);

}  // namespace game
