#pragma once
// The world pieces the single-player level and the two-player match build alike: the trigger at
// each end of the level that turns chickens back, and the ammo crate's template.
namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace game {

/// Drawing order of the crate (its parachute one below).
inline constexpr int kCrateOrder = 850;

/// An edge trigger of `width` centred at world x; shots pass through it.
engine::GameObject& AddLevelWall(engine::Scene& scene, const char* name, float x, float width);
/// The inactive template the crate drop copies: crate and parachute art, a falling body, a
/// trigger box the size of the art, the AmmoCrate component.
engine::GameObject& AddCrateTemplate(engine::Scene& scene);

}  // namespace game
