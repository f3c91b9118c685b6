#pragma once
// The achievement services that sit on the game manager's object, found through the manager.
namespace game {

class GameManager;
class AchievementController;
class AchievementGooglePlay;

/// The achievement records and their events; null on a manager without them.
AchievementController* AchievementsOf(GameManager& gm);
/// The bridge to the platform's game services; null on a manager without it.
AchievementGooglePlay* AchievementPlatformOf(GameManager& gm);

}  // namespace game
