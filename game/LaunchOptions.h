#pragma once
// What the command line asks of the game itself (the program fills it in before the first scene).
#include <string>

namespace game {

struct LaunchOptions {
    /// Level to play when the game starts in the level scene (-1: the first level without an egg).
    int level = -1;
    /// Interface language by name ("Italian"); empty: follow the device language.
    std::string language;
    /// Bot accuracy 0..1 for a level played by itself; below 0: no bot.
    float autoplayAccuracy = -1;
    /// The bot presses Escape at this game time (below 0: never), to show the pause menu.
    float autoplayPauseAt = -1;
    /// After pausing, the bot also presses the pause menu's quit button (the confirm dialog).
    bool autoplayQuitAfterPause = false;
    /// Sign-in to the game services fails (to see the signed-out paths).
    bool offline = false;

    static LaunchOptions& current();
};

}  // namespace game
