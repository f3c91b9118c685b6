#pragma once
// How the bot plays: set from the command line (--autoplay and its companions) or by a test.

namespace game {

struct AutoplaySettings {
    /// Chance 0..1 that a shot is aimed at a live chicken; below 0 no bot plays.
    float accuracy = -1;
    /// The same for player 2 of a match (below 0: as player 1).
    float accuracyP2 = -1;
    /// Game time at which the bot presses Escape once (below 0: never).
    float pauseAt = -1;
    /// After pausing, press the pause menu's quit button too (the confirm dialog opens).
    bool quitAfterPause = false;
    /// Print the result line when the result shows (off for benchmarks that only step the scene).
    bool reportResult = true;
    /// Go on after each result: the next level (or Continue after the last one), through level
    /// select and the completed scene, until level select opens after the campaign's end.
    bool campaign = false;
    /// The bot never pulls the trigger: no shot at a chicken or at the crate (it still pans).
    bool neverFires = false;
    /// With neverFires: it still fires the screen wipe, each time the splats fill the view.
    bool wipesWhenFull = false;
};

}  // namespace game
