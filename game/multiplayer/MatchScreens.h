#pragma once
// The match's screens, each built onto the match canvas and wired to the match controller: the
// split HUD, the countdown with each player's controls, the start screen, the connect panel,
// the control-method choice, the game-over panel, the pause menu with its confirm dialog, and
// the notice line about controllers.
namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace game {

class MultiplayerLevelManager;

namespace match {

void BuildHud(engine::Scene& scene, engine::GameObject& canvas, MultiplayerLevelManager& mm);
void BuildCountdown(engine::Scene& scene, engine::GameObject& canvas, MultiplayerLevelManager& mm);
void BuildStartScreen(engine::Scene& scene, engine::GameObject& canvas, MultiplayerLevelManager& mm);
void BuildConnectPanel(engine::Scene& scene, engine::GameObject& canvas, MultiplayerLevelManager& mm);
void BuildControlMethodPanel(engine::Scene& scene, engine::GameObject& canvas, MultiplayerLevelManager& mm);
void BuildGameOver(engine::Scene& scene, engine::GameObject& canvas, MultiplayerLevelManager& mm);
void BuildPauseAndConfirm(engine::Scene& scene, engine::GameObject& canvas, MultiplayerLevelManager& mm);
void BuildNotice(engine::Scene& scene, engine::GameObject& canvas, MultiplayerLevelManager& mm);

}  // namespace match
}  // namespace game
