#pragma once
// Builds the menus' loading screen (a canvas over the scene's own UI: a veil, the loading
// backdrop, a spinner and the pulsing text) and the SceneLoader that drives it.
namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace game {

class SceneLoader;

/// Adds the loading canvas to `scene` and a SceneLoader on `owner`. The screen starts hidden
/// unless `shownAtStart` (level select opens behind it until its tiles are laid out).
SceneLoader& AddLoadingScreen(engine::Scene& scene, engine::GameObject& owner, bool shownAtStart, float minLoadTime);

}  // namespace game
