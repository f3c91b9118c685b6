#pragma once
// What the local game services know of one achievement, for the achievement screen.
#include <cstdint>
#include <optional>
#include <string>

namespace engine {

struct AchievementStatus {
    std::string id;
    double percent = 0;                      // highest reported, 0 to 100
    bool unlocked = false;                   // reached 100 at some point
    std::optional<std::int64_t> unlockTime;  // unix seconds of the first 100, when unlocked
};

}  // namespace engine
