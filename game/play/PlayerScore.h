#pragma once
// One player's figures from a play: the points its hits scored, whether each shot hit, the
// chickens it brought down and the screen wipes it fired.
#include <vector>

namespace game {

struct PlayerScore {
    int points = 0;
    /// One entry a shot, in order: 1 for a hit, 0 for a miss.
    std::vector<float> shots;
    /// The share of shots that hit, as kept when the play ended.
    float averageAccuracy = 0;
    int kills = 0;
    int wipes = 0;

    /// A shot that hit a chicken for `scored` points (and brought it down when `killed`).
    void Hit(int scored, bool killed);
    /// A shot that hit no chicken.
    void Miss() { shots.push_back(0.0f); }
    /// The share of shots so far that hit; 0 before the first shot.
    float Accuracy() const;
};

}  // namespace game
