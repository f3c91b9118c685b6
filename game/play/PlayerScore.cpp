/*
 * Logs each hit as a 1 among the shots and averages them: hit, miss, hit, hit gives 0.75.
 */
#include "game/play/PlayerScore.h"

namespace game {

void PlayerScore::Hit(int scored, bool killed) {
    shots.push_back(1.0f);
    points += scored;
    if (killed) ++kills;
}

float PlayerScore::Accuracy() const {
    if (shots.empty()) return 0;
    double sum = 0;
    for (float a : shots) sum += a;
    return static_cast<float>(sum / static_cast<double>(shots.size()));
}

}  // namespace game
