#pragma once
// How the bots press: through the engine's scripted input, as a player's device would.
namespace engine {
class GameObject;
class ScriptedInput;
}  // namespace engine

namespace game::bot {

/// The scripted input of the running engine, or null when there is none.
engine::ScriptedInput* Input();
/// A number in [0, 1] from the bots' own random sequence: a bot never draws from the game's, so
/// a replay of its run (which plays without it) draws the game's numbers alike.
float Chance();
/// Starts the bots' sequence afresh from where the game's stands (a bot does as its run starts),
/// without drawing from the game's.
void BranchChances();
/// Clicks the middle of a shown UI object (down next frame, up the one after); false when the
/// object is missing, hidden or not laid out on a canvas.
bool ClickObject(engine::ScriptedInput& in, const engine::GameObject* go);

}  // namespace game::bot
