#pragma once
// One posted score of a leaderboard's history.
#include <cstdint>

namespace engine {

struct ScoreEntry {
    std::int64_t score = 0;
    std::int64_t time = 0;  // unix seconds when it was posted
};

}  // namespace engine
