#pragma once
// The intro scene ("Intro"), the first scene of the game: the three cartoon panels, the four
// actors, the egg and its ten splat places, the maker's logo and the title.
namespace engine {
class Scene;
}

namespace game {

/// The intro's scene name.
inline constexpr const char* kIntroSceneName = "Intro";

/// Builds the scene's objects. The intro needs no game manager; the main menu creates it.
void BuildIntroScene(engine::Scene& scene);
/// Registers BuildIntroScene under kIntroSceneName.
void RegisterIntroScene();

}  // namespace game
