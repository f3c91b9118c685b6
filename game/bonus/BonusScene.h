#pragma once
// The "Bonus" scene: the flap game's world (sky, ground, columns, chicken), its screens and
// its controller.
namespace engine {
class Scene;
}

namespace game {

/// Builds the scene's objects (the game manager first, as every scene does).
void BuildBonusScene(engine::Scene& scene);
/// Registers BuildBonusScene under the scene name "Bonus".
void RegisterBonusScene();

}  // namespace game
