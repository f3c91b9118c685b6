/*
 * Records runs as they are played and plays recordings back, either on screen or undrawn to
 * compare results. A change to a run's scene starts a recording, and RunEnded finishes it and
 * hands it to the shelf. For playback a ReplaySession borrows the preferences, clocks, pads and
 * game data in Enter and gives them back in Leave, while Drive or Verify feeds the recorded
 * frames. Both paths meet in OnSceneChanging, where a session in progress takes precedence over
 * recording.
 */
#include "game/replay/ReplayDirector.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <span>

#include <fmt/format.h>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputFeed.h"
#include "engine/input/InputMapper.h"
#include "engine/input/KeyCode.h"
#include "engine/input/ScriptedInput.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PreferencesStore.h"
#include "engine/render/Screen.h"
#include "engine/replay/ByteCodec.h"
#include "engine/replay/ReplayPlayer.h"
#include "engine/replay/ReplayRecorder.h"
#include "engine/services/GameServices.h"
#include "game/core/GameData.h"
#include "game/core/GameManager.h"
#include "game/replay/ReplaySettings.h"
#include "game/replay/WatchControls.h"
#include "game/replay/WatchOverlay.h"

namespace game::replay {
namespace {

// Set by the constructor and cleared by the destructor; the free functions at the end reach the
// director through it and must allow for null.
ReplayDirector* instance = nullptr;

// The data files whose content shapes play (the language file does not).
constexpr const char* kDataFiles[] = {"achievements.json", "enemies.json", "input.json",   "level.json",  "levels.json",
                                      "platform.json",     "sounds.json",  "sprites.json", "weapons.json"};
// Check cuts this prefix off a key with substr(5), so its length and that number must change
// together.
constexpr const char* kFilePrefix = "file:";
// How long the last frame of a watched run stays on screen before the watching ends.
constexpr double kEndHoldSeconds = 2.5;

// A file that cannot be opened yields the word "missing" instead of an error, so its absence
// becomes part of the fingerprint like any checksum.
std::string FileCrc(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return "missing";
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    return fmt::format("{:08x}", engine::Crc32(std::span<const std::uint8_t>(data, bytes.size())));
}

}  // namespace

// One replay playing: its player, and everything it borrowed from the game to be given back.
class ReplaySession {
public:
    ReplaySession(engine::Replay replay, RunKind runKind) : player(std::move(replay)), kind(runKind) {}

    // Everything is saved before it is replaced: ApplySettings writes to the manager, so its
    // fields and data must be copied first or Leave would put the run's values back.
    void Enter(engine::Engine& engine) {
        real = &engine::PlayerPrefs::Current();
        // The run starts from a copy of the player's preferences, so it reads the same values
        // while its writes land in the scratch store.
        scratch.CopyValuesFrom(*real);
        engine::PlayerPrefs::Use(&scratch);
        engine::GameServices::SetSuspended(true);
        clocks = engine::Time::Save();
        fixedAccumulator = engine.fixedAccumulator();
        if (GameManager* gm = GameManager::instance) {
            fields = ManagerFields::Of(*gm);
            data = *gm->gameData;
            ApplySettings(kind, player.replay().header.settings, *gm);
        }
        // The live pads steer the watching; the run plays with its own.
        engine::InputMapper::Instance().SetAsideJoysticks();
        entered = true;
    }

    // Undoes Enter, and does nothing when Enter never ran or Leave already has.
    void Leave(engine::Engine& engine) {
        if (!entered) return;
        entered = false;
        engine::InputFeed::Divert(nullptr);
        engine::InputMapper::Instance().BringBackJoysticks();
        engine::Screen::ReleaseSize();
        // The real store must be back before the achievement data is read again below, or the
        // records would come from the scratch copy.
        engine::PlayerPrefs::Use(real);
        engine::GameServices::SetSuspended(false);
        if (GameManager* gm = GameManager::instance) {
            fields.PutBack(*gm);
            *gm->gameData = data;
            // The achievement records go back to what the store holds.
            if (gm->achievementLedger && gm->gameData->usesPlayerPrefs()) gm->gameData->PopulateAchievementData();
        }
        // Nothing the run held stays held, and the clocks go on from where the watching began.
        engine::Input::Reset();
        engine::Time::Restore(clocks);
        engine.SetFixedAccumulator(fixedAccumulator);
        // Verify turns drawing off, and Drive does so for skipped frames, so a session may end
        // with it off.
        engine.SetRenderEnabled(true);
    }

    engine::ReplayPlayer player;
    RunKind kind;
    // The scene to load when the watcher leaves; Verify leaves it empty.
    std::string returnScene;
    bool entered = false;
    // Set when the load of the run's own scene has been seen; from then on a scene change ends the
    // session.
    bool started = false;
    bool leaving = false;
    // The first result the run reports while playing, and the player's frame at that moment (-1
    // until then).
    std::optional<RunResult> ended;
    int endedAtFrame = -1;
    // The watching.
    bool window = false;
    WatchControls controls;
    double endHold = 0;
    // The recorded steps played so far, so it counts the run's time, not the watcher's: at a
    // higher speed it grows faster than real time.
    double watched = 0;
    engine::GameObject* overlay = nullptr;

private:
    engine::PreferencesStore scratch;
    engine::PreferencesStore* real = nullptr;
    ManagerFields fields;
    GameData data;
    engine::Time::Clocks clocks;
    double fixedAccumulator = 0;
};

// Completes a recording's settings at the end of its first frame, when the run's own scene
// brought the game manager (the game started in it).
class SettingsCatch final : public engine::EngineSystem {
public:
    explicit SettingsCatch(ReplayDirector& director) : director_(director) {}
    // The engine owns this system and may still run it once the director is gone; comparing the
    // addresses first keeps the reference from being used then.
    void EndFrame() override {
        if (ReplayDirector::Instance() == &director_) director_.CatchUpSettings();
    }

private:
    ReplayDirector& director_;
};

// An error gives a line with nothing but the error and a false match. Otherwise the replayed
// result is shown, or the recorded one when the run did not end; "ended" tells the two apart. The
// recorded figures are added on a mismatch.
std::string Verdict::JsonLine(double seconds) const {
    if (!error.empty()) return fmt::format("{{\"error\":\"{}\",\"matches\":false}}", error);
    const RunResult shown = result ? *result : (recorded ? *recorded : RunResult{});
    std::string line = "{" + shown.JsonFields() +
                       fmt::format(",\"frames\":{},\"seconds\":{:.3f},\"ended\":{},\"matches\":{}", frames, seconds,
                                   result ? "true" : "false", matches ? "true" : "false");
    if (!matches && recorded) line += ",\"recorded\":{" + recorded->JsonFields() + "}";
    return line + "}";
}

ReplayDirector::ReplayDirector(engine::Engine& engine, Setup setup)
    : engine_(engine), setup_(std::move(setup)), shelf_(setup_.folder) {
    if (instance) engine::Debug::Fatal("Only one replay director may exist at a time");
    instance = this;
    // The fingerprint is a checksum over the joined file checksums, so adding or reordering names
    // in kDataFiles changes it and Check then refuses earlier recordings.
    std::string all;
    for (const char* name : kDataFiles) {
        const std::string crc = FileCrc(engine::Resources::Path(name));
        dataFiles_.emplace_back(std::string(kFilePrefix) + name, crc);
        all += crc;
    }
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(all.data());
    data_ = fmt::format("{:08x}", engine::Crc32(std::span<const std::uint8_t>(bytes, all.size())));
    recorder_ = &engine_.AddSystem(std::make_unique<engine::ReplayRecorder>());
    engine_.AddSystem(std::make_unique<SettingsCatch>(*this));
    sceneListener_ =
        engine::SceneManager::sceneChanging().Subscribe([this](const std::string& name) { OnSceneChanging(name); });
}

ReplayDirector::~ReplayDirector() {
    // A session has to end while the engine can still take back what was borrowed.
    if (session_) EndSession();
    if (engine::SceneManager::current()) engine::SceneManager::sceneChanging().Unsubscribe(sceneListener_);
    if (recorder_) recorder_->Cancel();
    instance = nullptr;
}

ReplayDirector* ReplayDirector::Instance() { return instance; }

// Without a game manager the settings hold just the file checksums, and CatchUpSettings fills in
// the rest after the first frame.
engine::ReplayHeader ReplayDirector::HeaderFor(RunKind kind) const {
    engine::ReplayHeader h;
    h.build = setup_.build;
    h.data = data_;
    h.kind = KindName(kind);
    if (GameManager* gm = GameManager::instance) h.settings = CaptureSettings(kind, *gm);
    // The checksum of each file goes in beside the combined one, so that Check can name the files
    // that differ.
    h.settings.insert(h.settings.end(), dataFiles_.begin(), dataFiles_.end());
    return h;
}

void ReplayDirector::CatchUpSettings() {
    if (!settingsPending_) return;
    // Cleared before the checks below, so there is one attempt per recording, whether or not it
    // succeeds.
    settingsPending_ = false;
    engine::ReplayHeader* header = recorder_->header();
    GameManager* gm = GameManager::instance;
    if (!header || !recordingKind_ || !gm) return;
    engine::ReplayFields settings = CaptureSettings(*recordingKind_, *gm);
    // The manager came up with the run's scene, out of any match: a match scene that finds it so
    // draws its level first, and a replay must find it the same.
    for (auto& [key, value] : settings)
        if (key == "multiplayer") value = "0";
    // The whole list is replaced, so the file checksums must be added again.
    settings.insert(settings.end(), dataFiles_.begin(), dataFiles_.end());
    header->settings = std::move(settings);
}

// Decides what a scene change means: the start of a playback, the end of one, the start of a
// recording, or the end of an unfinished one. The loads that Drive and Verify ask for arrive here
// too, which is how a playback gets its starting state.
void ReplayDirector::OnSceneChanging(const std::string& name) {
    if (session_) {
        ReplaySession& s = *session_;
        if (!s.started && name == SceneOf(s.kind)) {
            // The run's scene is about to be built: the engine goes back to how the run found it.
            engine::Random::InitState(s.player.replay().header.seed);
            // The run plays on a screen of the shape it was recorded on, whatever the window's.
            engine::Screen::HoldSize(s.player.replay().start.screenWidth, s.player.replay().start.screenHeight);
            s.player.RestoreStart(engine_);
            s.started = true;
            return;
        }
        // Any other scene ends the watching (the player left, or the run was over).
        EndSession();
        // EndSession has destroyed the session that s refers to, so nothing may use it from here
        // on.
        return;
    }
    const auto kind = KindOfScene(name);
    if (!kind) {
        // Leaving for a scene that is no run's drops the recording, so an abandoned run is not
        // kept.
        if (recorder_->recording()) recorder_->Cancel();
        recordingKind_.reset();
        return;
    }
    // A run starts: its own seed, drawn from the game's random numbers (a seeded game draws the
    // same), so the run is the same wherever it is played again.
    const auto high = static_cast<std::uint64_t>(engine::Random::Range(0, 1 << 30));
    const auto low = static_cast<std::uint64_t>(engine::Random::Range(0, 1 << 30));
    engine::ReplayHeader header = HeaderFor(*kind);
    // The first draw is moved up past the second's 30 bits: 1 and 5 give 1073741829.
    header.seed = (high << 30) | low;
    // Playback seeds the generator from the header at this same point, before the scene is built,
    // so both runs draw the same numbers.
    engine::Random::InitState(header.seed);
    recorder_->Begin(std::move(header));
    recordingKind_ = kind;
    settingsPending_ = GameManager::instance == nullptr;
}

void ReplayDirector::RunEnded(const RunResult& result) {
    if (session_) {
        // The first result counts, and later ones in the same playback are ignored. Its frame is
        // kept because Verify compares that as well.
        if (!session_->ended) {
            session_->ended = result;
            session_->endedAtFrame = session_->player.frame();
        }
        return;
    }
    // A result of another kind than the run being recorded leaves the recording going.
    if (!recorder_->recording() || recordingKind_ != result.kind) return;
    auto replay = recorder_->Finish(result.Fields());
    recordingKind_.reset();
    if (!replay) return;
    keepMessage_ = shelf_.Keep(result.kind, result, *replay);
    // An empty message means there is nothing to warn about; listeners are told in either case.
    if (!keepMessage_.empty()) engine::Debug::Warning(keepMessage_);
    runKept_.Invoke();
}

// Returns an empty string when the replay can be played here, else the reason it cannot. The kind
// comes first because reading the result at the end depends on it.
std::string ReplayDirector::Check(const engine::Replay& replay) const {
    const engine::ReplayHeader& h = replay.header;
    const auto kind = KindFromName(h.kind);
    if (!kind) return fmt::format("it holds a run of a kind this game does not play ('{}')", h.kind);
    if (h.build != setup_.build)
        return fmt::format("it was recorded by another build of the game ({}; this is {})", h.build, setup_.build);
    if (h.data != data_) {
        std::string files;
        // The combined checksum has shown that something differs; this finds which files, so
        // "file:levels.json" with another checksum is reported as "levels.json".
        for (const auto& [key, crc] : dataFiles_)
            if (engine::Replay::Field(h.settings, key) != crc) files += (files.empty() ? "" : ", ") + key.substr(5);
        return fmt::format("it was recorded with other data files ({} differ)",
                           files.empty() ? "the data files" : files);
    }
    if (engine::Replay::Field(h.settings, "bindings") != BindingsFingerprint())
        return "it was recorded with other control bindings (the Controls page changes them back)";
    // The result is read just to see that it can be; the value is dropped.
    if (!RunResult::FromFields(*kind, replay.result)) return "its result is missing or damaged";
    return {};
}

// Returns an empty string once the watching is set up, else the reason for refusing. Refusals come
// before anything is changed, so a recording in progress survives them. No scene is loaded here:
// the first call of Drive does that.
std::string ReplayDirector::Watch(engine::Replay replay, std::string returnScene, int speed) {
    if (session_) return "a replay is already playing";
    if (std::string why = Check(replay); !why.empty()) return why;
    // Check has already turned down a name without a kind, so the optional holds a value.
    const RunKind kind = *KindFromName(replay.header.kind);
    if (recorder_->recording()) recorder_->Cancel();
    recordingKind_.reset();
    session_ = std::make_unique<ReplaySession>(std::move(replay), kind);
    session_->returnScene = std::move(returnScene);
    session_->window = true;
    lastWatched_.reset();
    session_->controls.SetSpeed(speed);
    session_->Enter(engine_);
    engine::InputFeed::Divert(&session_->controls);
    engine_.SetFrameDriver([this](double step) { Drive(step); });
    return {};
}

// Stands in for the engine's own frame while a replay is watched. One call may run no frame of the
// run (paused, finished), one, or several, according to the speed.
void ReplayDirector::Drive(double deviceStep) {
    if (!session_) {
        engine_.SetFrameDriver(nullptr);
        engine_.Frame(deviceStep);
        return;
    }
    ReplaySession& s = *session_;
    if (!s.started) {
        // The load passes through OnSceneChanging, which restores the starting state and sets
        // started, so this branch is not taken again.
        engine_.LoadSceneNow(SceneOf(s.kind));
        s.overlay = &WatchOverlay::Create();
    }
    s.controls.TakeFrame();
    // The leaving flag keeps the return scene from being asked for again on the next call.
    if (s.controls.leaveAsked() && !s.leaving) {
        s.leaving = true;
        engine::SceneManager::LoadScene(s.returnScene);
    }
    if (s.leaving) {
        // One frame more lets the return scene load; the session ends as it does.
        engine_.Frame(deviceStep);
        return;
    }
    if (s.player.finished()) {
        // Counted in device time, so the hold lasts equally long at every speed.
        s.endHold += deviceStep;
        // The request is acted on in a later call, through the same path as when the watcher asks
        // to leave.
        if (s.endHold >= kEndHoldSeconds) s.controls.AskLeave();
        WatchOverlay::Update(s.overlay, true, true, s.controls.speed());
        StandStill();
        return;
    }
    WatchOverlay::Update(s.overlay, s.controls.paused(), false, s.controls.speed());
    if (s.controls.paused()) {
        StandStill();
        return;
    }
    const int frames = s.controls.speed();
    for (int i = 0; i < frames && !s.player.finished(); ++i) {
        // Of each batch just the last frame is drawn, or the recording's last: at speed 4 with two
        // frames left, the first is skipped and the second drawn.
        engine_.SetRenderEnabled(i + 1 == frames || s.player.frame() + 1 == s.player.frameCount());
        // The input and the step come from the recording, so the run advances by the recorded time
        // whatever the device's step is.
        const double step = s.player.FeedNext();
        s.watched += step;
        engine_.Frame(step);
        // By now s refers to a destroyed session, and Leave has turned drawing back on.
        if (!session_) return;  // the run itself changed the scene
    }
    engine_.SetRenderEnabled(true);
}

// Keeps a paused or finished run on screen without advancing its clock or its player.
void ReplayDirector::StandStill() {
    // No frame runs, so the live input is read here: scripted reports, and the live pads'
    // changes (the feed hands them to the watching). The run's own pads are left as they are.
    if (auto* scripted = engine_.GetSystem<engine::ScriptedInput>()) scripted->BeginFrame();
    engine::InputMapper::Instance().TakeDeviceChanges();
    engine_.Redraw();
}

void ReplayDirector::EndSession() {
    if (!session_) return;
    // Taken out of the member first, so that anything called during the teardown finds no session
    // and a nested call returns at once.
    std::unique_ptr<ReplaySession> s = std::move(session_);
    // Stays empty when the watcher left before the run reported a result.
    if (s->window) lastWatched_ = s->ended;
    if (s->overlay) engine::Object::Destroy(s->overlay);
    // Must come before the session is destroyed, because the preferences in use are its scratch
    // store until then.
    s->Leave(engine_);
    engine_.SetFrameDriver(nullptr);
}

// Plays the whole replay within this call and compares the outcome. Afterwards the borrowed state
// is back, but no return scene is loaded.
Verdict ReplayDirector::Verify(const engine::Replay& replay) {
    Verdict v;
    if (const auto kind = KindFromName(replay.header.kind)) v.recorded = RunResult::FromFields(*kind, replay.result);
    if (session_) {
        v.error = "a replay is already playing";
        return v;
    }
    if (std::string why = Check(replay); !why.empty()) {
        v.error = "this replay cannot be played: " + why;
        return v;
    }
    const RunKind kind = *KindFromName(replay.header.kind);
    if (recorder_->recording()) recorder_->Cancel();
    recordingKind_.reset();
    session_ = std::make_unique<ReplaySession>(replay, kind);
    session_->Enter(engine_);
    // As fast as it goes: nothing is drawn.
    engine_.SetRenderEnabled(false);
    engine_.LoadSceneNow(SceneOf(kind));
    // The run may change the scene during a step, which ends the session; the verdict then has no
    // result and does not match.
    while (session_ && session_->player.Step(engine_)) {}
    if (session_) {
        v.result = session_->ended;
        v.frames = session_->player.frame();
        // Equal figures are not enough: the result must also come on the recording's last frame.
        // With 600 frames, the same result at frame 598 is no match.
        v.matches = session_->ended && session_->endedAtFrame == session_->player.frameCount() && v.recorded &&
                    *session_->ended == *v.recorded;
        EndSession();
    }
    return v;
}

bool ReplayDirector::watching() const { return session_ && session_->window; }
bool ReplayDirector::paused() const { return session_ && session_->controls.paused(); }
int ReplayDirector::speed() const { return session_ ? session_->controls.speed() : 1; }
double ReplayDirector::watchedSeconds() const { return session_ ? session_->watched : 0; }

// Reads the recording and checks it without starting it, so a button can be offered or hidden.
bool CanWatchLast(RunKind kind) {
    ReplayDirector* d = ReplayDirector::Instance();
    if (!d || d->playing()) return false;
    const auto r = d->shelf().Last(kind);
    return r && d->Check(*r).empty();
}

// A missing director counts as a missing recording. The reason for a refusal is dropped: false
// covers all of them.
bool WatchLast(RunKind kind, const std::string& returnScene) {
    ReplayDirector* d = ReplayDirector::Instance();
    auto r = d ? d->shelf().Last(kind) : std::nullopt;
    return r && d->Watch(std::move(*r), returnScene).empty();
}

bool CanWatchBest(RunKind kind, int level) {
    ReplayDirector* d = ReplayDirector::Instance();
    // The shelf is asked whether a best run exists before it is fetched and checked.
    if (!d || d->playing() || !d->shelf().HasBest(kind, level)) return false;
    const auto r = d->shelf().Best(kind, level);
    return r && d->Check(*r).empty();
}

bool WatchBest(RunKind kind, int level, const std::string& returnScene) {
    ReplayDirector* d = ReplayDirector::Instance();
    auto r = d ? d->shelf().Best(kind, level) : std::nullopt;
    return r && d->Watch(std::move(*r), returnScene).empty();
}

// Without a director the result is simply dropped, so play code may report every run's end.
void ReportRunEnd(const RunResult& result) {
    if (ReplayDirector* d = ReplayDirector::Instance()) d->RunEnded(result);
}

bool ReplayPlaying() { return ReplayDirector::Instance() && ReplayDirector::Instance()->playing(); }

}  // namespace game::replay
