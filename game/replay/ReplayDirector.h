#pragma once
// The replays of the game: every level run, flap game and match is recorded from the moment its
// scene is built until its result settles, and kept on the shelf; a kept or opened replay can
// be watched (in the window, with pause, x2 and x4) or checked (headless, as fast as it goes).
// While a replay plays, nothing of it reaches the real save, the achievements or the
// leaderboards, and the live input only steers the watching.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "engine/replay/Replay.h"
#include "game/replay/ReplayShelf.h"
#include "game/replay/RunResult.h"

namespace engine {
class Engine;
class ReplayRecorder;
}  // namespace engine

namespace game::replay {

class ReplaySession;

/// What checking a replay found.
struct Verdict {
    /// Why the replay was not played (damaged or foreign); empty when it was.
    std::string error;
    std::optional<RunResult> recorded;
    /// The result the run ended with when played again (none: it never ended).
    std::optional<RunResult> result;
    int frames = 0;
    bool matches = false;
    /// One JSON line of the figures.
    std::string JsonLine(double seconds) const;
};

class ReplayDirector final {
public:
    struct Setup {
        /// The program's version and commit: a replay plays only on the build that made it.
        std::string build;
        /// Where kept replays go (empty: memory only).
        std::filesystem::path folder;
    };

    ReplayDirector(engine::Engine& engine, Setup setup);
    ~ReplayDirector();
    ReplayDirector(const ReplayDirector&) = delete;
    ReplayDirector& operator=(const ReplayDirector&) = delete;

    /// The director of the running game, or null.
    static ReplayDirector* Instance();

    ReplayShelf& shelf() { return shelf_; }
    const Setup& setup() const { return setup_; }
    /// A fingerprint of the data files that shape play, and each file's own.
    const std::string& dataFingerprint() const { return data_; }

    /// A play controller's final result (once per run, when its tally settles).
    void RunEnded(const RunResult& result);
    /// A recorded run is playing now (watched or checked).
    bool playing() const { return session_ != nullptr; }
    /// The last kept run's outcome ("" or why it was not kept), for tests and the log.
    const std::string& lastKeepMessage() const { return keepMessage_; }
    /// Raised after a finished run is kept (or not): tests and the result screen look at it.
    engine::Event<>& runKept() { return runKept_; }

    /// "" when this build can play the replay, else one line naming what differs.
    std::string Check(const engine::Replay& replay) const;

    /// Starts watching with the next frame; the watching ends by itself at the run's end, or
    /// when the player leaves, and `returnScene` opens. "" or why the replay was refused.
    std::string Watch(engine::Replay replay, std::string returnScene, int speed = 1);
    /// Plays the replay headless to its end and compares the result.
    Verdict Verify(const engine::Replay& replay);

    // The watching, for its overlay and tests.
    bool watching() const;
    bool paused() const;
    int speed() const;
    /// Seconds of the run watched so far.
    double watchedSeconds() const;
    /// What the last watched run ended with as it played (none: it was left before its end).
    const std::optional<RunResult>& lastWatchedResult() const { return lastWatched_; }

    /// The header a recording of a run starting now gets.
    engine::ReplayHeader HeaderFor(RunKind kind) const;

private:
    void OnSceneChanging(const std::string& name);
    friend class SettingsCatch;
    void CatchUpSettings();
    void Drive(double deviceStep);
    void EndSession();
    void StandStill();

    engine::Engine& engine_;
    Setup setup_;
    ReplayShelf shelf_;
    std::string data_;
    engine::ReplayFields dataFiles_;
    engine::ReplayRecorder* recorder_ = nullptr;
    std::optional<RunKind> recordingKind_;
    // The run's scene brought the game manager with it: its settings are read after its first frame.
    bool settingsPending_ = false;
    std::unique_ptr<ReplaySession> session_;
    int sceneListener_ = 0;
    std::string keepMessage_;
    std::optional<RunResult> lastWatched_;
    engine::Event<> runKept_;
};

/// Whether the kept last run of a kind (or best of a level; -1 for the flap game) can be watched
/// on this build, and the watching of it (false, changing nothing, when it cannot).
bool CanWatchLast(RunKind kind);
bool WatchLast(RunKind kind, const std::string& returnScene);
bool CanWatchBest(RunKind kind, int level);
bool WatchBest(RunKind kind, int level, const std::string& returnScene);

/// Reports a run's end to the director, when there is one.
void ReportRunEnd(const RunResult& result);
/// Whether a recorded run plays now (no director: no).
bool ReplayPlaying();

}  // namespace game::replay
