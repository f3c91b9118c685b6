#pragma once
// Lets the bot play: a persistent component that gives every level scene an AutoplayBot, and the
// two-player match a MatchBot, with the run's settings. In a campaign it also goes on after each result the way a player would: the
// result's continue button (try again while the level has no egg), level select's arrows and
// Return to open the following level, and the completed scene's continue button once it shows.
// When level select opens after the completed scene it prints {"campaign":"complete","levels":N}
// and ends the run; a level the bot cannot pass in a few tries ends it with
// {"campaign":"failed","level":L} and exit status 1.
#include <string>

#include "engine/core/Component.h"
#include "game/autoplay/AutoplaySettings.h"

namespace engine {
class GameObject;
class ScriptedInput;
}  // namespace engine

namespace game {

class AutoplayDirector final : public engine::ComponentOf<AutoplayDirector> {
public:
    /// Tries a campaign gives one level before it stops.
    static constexpr int kTriesPerLevel = 4;
    /// Real seconds the director waits on each screen before it presses on (menus ignore input
    /// for a moment after they open).
    static constexpr float kPressDelay = 1.0f;

    AutoplaySettings settings;
    /// Levels that earned their first egg in this campaign, and the level playing or last played.
    int levelsCompleted = 0;
    int currentLevel = -1;
    bool campaignComplete = false;
    /// Set when the campaign has stopped: 0 after the completed scene, 1 after a level it could not pass.
    int exitStatus = 0;

    void Awake() override;
    void Update() override;

    /// Adds a director with `settings` to the objects that survive scene loads (the engine must
    /// exist). Returns it; a second call replaces the first director's settings.
    static AutoplayDirector& Install(const AutoplaySettings& settings);

private:
    void OnLevelScene(engine::ScriptedInput& in);
    void OnMatchScene();
    void OnLevelSelect(engine::ScriptedInput& in);
    void OnCompletedScene(engine::ScriptedInput& in);
    bool Ready() const;
    void Wait();
    void Finish(const std::string& line, int status);

    std::string scene_;
    float pressAt_ = 0;
    int tries_ = 0;
    bool resultSeen_ = false;
    /// Presses made on this visit to level select (a campaign that cannot reach its level stops).
    int steps_ = 0;
};

}  // namespace game
