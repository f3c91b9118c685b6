#pragma once
// The "CompletedScene": the farm at dawn on a tall sky that sinks away, the night sky behind it,
// the dashing chicken, two firework displays, the title, the congratulations and the continue
// button.
namespace engine {
class Scene;
}

namespace game {

/// Builds the scene's objects (the game manager first).
void BuildCompletedScene(engine::Scene& scene);
/// Registers BuildCompletedScene under the scene name "CompletedScene".
void RegisterCompletedScene();

}  // namespace game
