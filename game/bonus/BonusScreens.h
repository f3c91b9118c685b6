#pragma once
// The bonus game's UI: the start panel, the in-flight score and the game-over panel, laid
// out on a 1920x1080 reference canvas and wired into the controller's fields.
namespace engine {
class Scene;
}

namespace game {

class BonusGame;

/// Creates the canvas, the event system and the three panels, and hands the controller its
/// labels, panels and buttons (with their click handlers).
void BuildBonusScreens(engine::Scene& scene, BonusGame& controller);

}  // namespace game
