#pragma once
// One level of the campaign: its names, the mix of chicken kinds in its spawn bag and the
// height bands (fractions of the screen height) in which walkers and flyers appear.
// The records live on the game manager's object, one component per level, in level order.
#include <string>

#include "engine/core/Component.h"

namespace game {

class Level final : public engine::ComponentOf<Level> {
public:
    /// Identifying name; the spawn queue finds the record by it, and it names the leaderboard.
    std::string levelName;
    /// Background sprite, loaded from "Images/Levels/" + bgSpriteName.
    std::string bgSpriteName;
    /// Title key: the language key "level_" + levelKey gives the level's title.
    std::string levelKey;
    // Entries of each chicken kind in the weighted spawn bag.
    int basicRatio = 1;
    int policeRatio = 0;
    int riotRatio = 0;
    int robotRatio = 0;
    int ninjaRatio = 0;
    int helicopterRatio = 0;
    int rocketRatio = 0;
    int tankRatio = 0;
    int bunkerRatio = 0;
    /// Kept with the record for tuning; no rule reads it.
    float difficultyFactor = 1.0f;
    /// Kept with the record; locks are decided by the stored scores.
    bool locked = true;
    /// Band for walking enemies (and where falling crates stop), fractions of screen height.
    float walkingEnemyMin = 0.0f;
    float walkingEnemyMax = 0.0f;
    /// Band for flying enemies.
    float flyingEnemyMin = 0.0f;
    float flyingEnemyMax = 0.0f;
};

}  // namespace game
