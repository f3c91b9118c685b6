#pragma once
// The "MainMenu" scene: title, the main button panel, the save/load, languages and message
// panels, the services icons, the overlays and the loading screen, wired to MenuController.
namespace engine {
class Scene;
}

namespace game {

/// Builds the scene's objects (the game manager first, as every scene does).
void BuildMainMenuScene(engine::Scene& scene);
/// Registers BuildMainMenuScene under the scene name "MainMenu".
void RegisterMainMenuScene();

}  // namespace game
