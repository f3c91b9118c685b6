#pragma once
// One achievement: the key gameplay reports under, the events counted so far against its goal,
// and its identifier at the game services.
#include <string>

#include "engine/core/Component.h"

namespace game {

class Achievement final : public engine::ComponentOf<Achievement> {
public:
    /// The key gameplay reports under ("enemy_ninja", "level1", ...).
    std::string title;
    /// progress >= goal.
    bool achieved = false;
    /// Events counted so far; keeps counting after the goal.
    int progress = 0;
    /// Events needed; a goal of 0 or less counts as met by the first event.
    int goal = 1;
    /// The unlock has been sent during this run (not stored).
    bool reported = false;
    /// Position in the controller's list; forms the preference key "Achievement" + index.
    int index = 0;
    /// The achievement's identifier at the game services (a GPGSIds constant).
    std::string googlePlayId;
    /// Language key of the achievement's name, for the achievement screen.
    std::string nameKey;
};

}  // namespace game
