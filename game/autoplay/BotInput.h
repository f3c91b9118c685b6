#pragma once
// How the bots press: through the engine's scripted input, as a player's device would.
namespace engine {
class GameObject;
class ScriptedInput;
}  // namespace engine

namespace game::bot {

/// The scripted input of the running engine, or null when there is none.
engine::ScriptedInput* Input();
/// Clicks the middle of a shown UI object (down next frame, up the one after); false when the
/// object is missing, hidden or not laid out on a canvas.
bool ClickObject(engine::ScriptedInput& in, const engine::GameObject* go);

}  // namespace game::bot
