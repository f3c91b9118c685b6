#pragma once
// The "Credits" scene: the night farm backdrop with the intro's chickens strolling along its
// bottom, the credit lines on a dark board, a back button and the hint that any button leaves.
namespace engine {
class Scene;
}

namespace game {

/// Builds the scene's objects (the game manager first).
void BuildCreditsScene(engine::Scene& scene);
/// Registers BuildCreditsScene under the scene name "Credits".
void RegisterCreditsScene();

}  // namespace game
