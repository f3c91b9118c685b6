#pragma once
// The one place that builds the persistent game manager object: GameManager, SaveLoadAndroid,
// AchievementController, AchievementGooglePlay and the services screens, the achievement records, the effect source
// and its clips, and the fifteen level records from resources/levels.json.
// Every scene that needs the manager calls this first; in a scene loaded again the new copy
// notices the existing manager and removes itself, so calling it every time is safe.
namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace game {

engine::GameObject& AddGameManager(engine::Scene& scene);

}  // namespace game
