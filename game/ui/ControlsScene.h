#pragma once
// The "Controls" scene: the farmyard backdrop, the controls board with its two pages (keyboard
// and mouse, gamepad), the menu music, and the Controls controller wired to all of it.
namespace engine {
class Scene;
}

namespace game {

/// Builds the scene's objects (the game manager first).
void BuildControlsScene(engine::Scene& scene);
/// Registers BuildControlsScene under the scene name "Controls".
void RegisterControlsScene();

}  // namespace game
