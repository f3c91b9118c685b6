#pragma once
// The "DisplaySettings" scene, the second settings page: the farmyard backdrop, a board with the
// full-screen, crosshair colour and size, reduced-motion and vibration rows, the crosshair
// preview and the back button, the menu music, and the DisplaySettings controller.
namespace engine {
class Scene;
}

namespace game {

inline constexpr const char* kDisplaySettingsSceneName = "DisplaySettings";

/// Builds the scene's objects (the game manager first).
void BuildDisplaySettingsScene(engine::Scene& scene);
/// Registers BuildDisplaySettingsScene under kDisplaySettingsSceneName.
void RegisterDisplaySettingsScene();

}  // namespace game
