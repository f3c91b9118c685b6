#pragma once
// The achievement screen's content: one card per achievement in two columns, each with its
// name, what it asks for, a trophy or a padlock, and the count so far for those that count.
#include <vector>

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace game {

class Achievement;

/// Cards "Card0".. under `panel`, in the records' order (left column first).
void BuildAchievementsPage(engine::Scene& scene, engine::GameObject& panel, const std::vector<Achievement*>& records);

}  // namespace game
