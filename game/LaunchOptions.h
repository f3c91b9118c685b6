#pragma once
// What the command line asks of the game itself (the program fills it in before the first scene).
#include <string>

namespace game {

struct LaunchOptions {
    /// Level to play when the game starts in the level scene (-1: the level chosen in level
    /// select, the first level before any was chosen).
    int level = -1;
    /// Interface language by name ("Italian"); empty: follow the device language.
    std::string language;
    /// Sign-in to the game services fails (to see the signed-out paths).
    bool offline = false;
    /// A services screen to open over the first scene: "achievements" or "leaderboards" (empty: none).
    std::string openScreen;

    static LaunchOptions& current();
};

}  // namespace game
