#pragma once
// The leaderboard screens' content: every leaderboard's best in two columns of eight, or one
// leaderboard's best with its recent scores.
#include <string>

namespace engine {
class GameObject;
class GameServices;
class Scene;
}  // namespace engine

namespace game {

/// Rows "Row0".. under `panel`: the bonus game first, then the levels in order.
void BuildAllLeaderboards(engine::Scene& scene, engine::GameObject& panel, const engine::GameServices& client);
/// The leaderboard `id` by name ("Heading"), its best (row "Best") and its newest scores
/// (rows "Row0"..).
void BuildOneLeaderboard(engine::Scene& scene, engine::GameObject& panel, const engine::GameServices& client,
                         const std::string& id);

/// The leaderboard's name in the current language: the bonus game's or its level's title.
std::string LeaderboardName(int index);
/// The position of `id` in the leaderboard table, or -1.
int LeaderboardIndex(const std::string& id);

}  // namespace game
