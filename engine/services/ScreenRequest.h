#pragma once
// A services screen the game asked for; the UI layer reads it and opens that screen.
#include <string>

namespace engine {

enum class ServicesScreen { None, Achievements, AllLeaderboards, Leaderboard };

struct ScreenRequest {
    ServicesScreen screen = ServicesScreen::None;
    std::string leaderboardId;  // set for ServicesScreen::Leaderboard only
};

}  // namespace engine
