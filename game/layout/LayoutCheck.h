#pragma once
// Opens every screen and panel of the game headless, in every language and at a 4:3, a 16:9, a
// 21:9 and a 32:9 window, two landscape phones and a tablet, the way a player reaches them
// (pressing the buttons, keys and the controllers' own operations), and reports each label that
// does not fit its box even when fitted, each pair of labels or buttons that overlap, each
// element that leaves the window, each text too faint against what it stands on (see Contrast),
// and on the phones each button smaller than a thumb.
//
// The labels are measured with the font the device installed (engine::TextMeasurer); without
// one, labels are not checked for fit.
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/UiDrawList.h"
#include "game/level/LevelManager.h"

namespace engine {
class Engine;
class ScriptedInput;
}  // namespace engine

namespace game {

class LayoutCheck final {
public:
    struct WindowSize {
        int width, height;
    };
    // Desktop windows (the last one 32:9), then landscape phones and a tablet.
    static constexpr WindowSize kSizes[] = {{1024, 768}, {1920, 1080}, {2560, 1080}, {3840, 1080},
                                            {844, 390},  {800, 360},   {1180, 820}};

    /// `engine` runs the scenes (its standard systems installed, the scenes registered).
    explicit LayoutCheck(engine::Engine& engine);

    /// Walks every screen in every language of resources/languages.xml at every size, writes one
    /// line per problem and a last line summing up, and returns the exit status (1: problems).
    int Run(std::FILE* out);

    /// Asked between screens and frames; once it answers true the walk stops where it is and Run
    /// returns kStopped without its summary (a quit signal stops the check as it stops the game).
    void StopWhen(std::function<bool()> stop) { stop_ = std::move(stop); }
    static constexpr int kStopped = -1;

    /// Only these languages and sizes (tests and quick looks); empty: all.
    void Limit(std::vector<std::string> languages, std::vector<WindowSize> sizes);

    /// The problems of a UI list in a window of the given size, one line each.
    static std::vector<std::string> Problems(const std::vector<engine::UiDrawItem>& items, int width, int height);
    /// At a phone size (a window at most kPhoneHeight points tall): each button smaller than a
    /// thumb in either direction (kThumb points), one line each; nothing at other sizes. Points
    /// are window pixels at the screen's pixel density (see ThumbSize::PixelsPerPoint).
    static std::vector<std::string> SmallForAThumb(const std::vector<engine::UiDrawItem>& items, int width, int height);
    static constexpr int kPhoneHeight = 400;
    static constexpr float kThumb = 48.0f;
    /// Where the pictures of the scene (sprites of the main camera at least half opaque) leave
    /// the window bare, showing only the camera's clear colour: "" when they cover all of it,
    /// else the share left bare and the first bare stretch, for a problem line.
    static std::string Uncovered(int width, int height);
    /// Where a label's text lands in its box (its drawn lines, not the box).
    static engine::Rect TextRect(const engine::UiDrawItem& item);

    int screens() const { return screens_; }
    int elements() const { return elements_; }
    const std::vector<std::string>& problems() const { return problems_; }
    /// The screens checked, by name, in the order first reached.
    const std::vector<std::string>& screenNames() const { return screenList_; }

private:
    void StopIfAsked() const;
    std::function<bool()> stop_;
    void Walk(const std::string& language, WindowSize size);
    void Reset();
    void Load(const std::string& scene);
    void Frames(int n);
    void RunFor(float seconds);
    bool RunUntil(bool (*done)(), float seconds);
    void Click(const std::string& object);
    void Key(int keyCode);
    /// Checks what shows now as `screen`.
    void Check(const std::string& screen);
    /// Shows the achievement notice over what shows now, where it would come in, and checks
    /// that it covers none of the screen's texts and buttons.
    void CheckNoticeOver(const std::string& screen);
    /// Checks what shows now as `screen`, and that its pictures cover the whole window.
    void CheckCovered(const std::string& screen);

    void MainMenu();
    void LevelSelect();
    void SettingsPages();
    /// The level's screens; at the first size also its results, played to (see CheckAtEverySize).
    void LevelScreens(WindowSize size);
    /// Checks what shows now in every window size, resizing the window, then sets it back.
    void WatchReplay();
    void CheckAtEverySize(const std::string& screen);
    void Match();
    void Bonus();
    /// Checks the scene at each of `times`; `covered`: its pictures must cover the whole window.
    void SimpleScene(const std::string& scene, const std::string& screen, std::vector<float> times,
                     bool covered = false);
    /// Runs until `scene` is the active scene (a button's scene change), up to a few seconds.
    void ReachScene(const std::string& scene);
    /// Checks the main menu's quit question, if it shows, and answers No.
    void QuitQuestion(const std::string& screen);
    /// Plays the level from its weapon choice with the bot at `accuracy`, in frames of `frame`
    /// seconds, until it ends as `end` and its result has counted up; checks it as `screen`.
    void PlayToResult(float accuracy, double frame, LevelManager::LevelEnd end, const std::string& screen);
    /// Runs until the result's tally has counted up.
    void WaitForTally(const LevelManager& lm);
    /// Runs in frames of `frame` seconds until the level is over, up to `seconds`; whether it is.
    bool RunUntilOver(const LevelManager& lm, float seconds, double frame);
    /// The achievement notice with the longest name in the current language, as it stands in play.
    void AchievementNotice();

    engine::Engine& engine_;
    engine::ScriptedInput* input_ = nullptr;
    std::vector<std::string> languages_;
    std::vector<WindowSize> sizes_;
    std::string prefix_;
    std::string language_;
    int screens_ = 0;
    int screenNames_ = 0;
    int elements_ = 0;
    std::vector<std::string> problems_;
    std::vector<std::string> screenList_;
};

}  // namespace game
