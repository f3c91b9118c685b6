#include "app/Program.h"

#include <atomic>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "app/BuildInfo.h"
#include "app/SceneRegistry.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/audio/ClipCache.h"
#include "engine/audio/Clips.h"
#include "engine/audio/SoundSheet.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/FrameStats.h"
#include "engine/core/QuitSignal.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/device/headless/RecordingAudioDevice.h"
#include "engine/device/sdl/FontMeasurer.h"
#include "engine/device/sdl/OpenALAudioDevice.h"
#include "engine/device/sdl/RasterDiskCache.h"
#include "engine/device/sdl/SdlDevice.h"
#include "engine/device/sdl/SheetPng.h"
#include "engine/device/sdl/SvgSampler.h"
#include "engine/device/sdl/SystemMemory.h"
#include "engine/device/sdl/WebPage.h"
#include "engine/prefs/PreferencesStore.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/replay/Replay.h"
#include "engine/setup/EngineSetup.h"
#include "engine/setup/RunEnd.h"
#include "game/LaunchOptions.h"
#include "game/actors/EnemyKindConfig.h"
#include "game/autoplay/AutoplayDirector.h"
#include "game/core/GameConfig.h"
#include "game/i18n/Lang.h"
#include "game/i18n/Translate.h"
#include "game/layout/LayoutCheck.h"
#include "game/play/LevelTuning.h"
#include "game/replay/ReplayDirector.h"

namespace app {

namespace {

// A replay plays only on the build that recorded it.
constexpr const char* kBuildId = "coopshot " COOPSHOT_VERSION " (commit " COOPSHOT_COMMIT ")";

// Real seconds a headless screenshot run may wait beyond the asked-for game time.
constexpr double kHeadlessGrace = 15;

// ---- Signal save ------------------------------------------------------------------------------

// The save file that SIGTERM or SIGINT saves when they stop the game in the middle of a frame.
std::atomic<engine::PreferencesStore*> storeSavedOnSignal{nullptr};

// Before any thread starts, so that every thread leaves the two signals to the watcher.
void InstallSignalSave() {
    // A browser page is never sent a signal, and has no thread to watch for one.
    if (engine::sdl::WebPage::kInBrowser) return;
    engine::QuitSignal::Install([] {
        if (auto* store = storeSavedOnSignal.load(); store && store->IsPersistent())
            store->SaveWithin(std::chrono::milliseconds(1000));
    });
}

// While it lives, a signal saves this store; however the run ends, the watcher never reaches for
// a store that is gone.
class SignalSave {
public:
    explicit SignalSave(engine::PreferencesStore& store) { storeSavedOnSignal = &store; }
    ~SignalSave() {
        engine::QuitSignal::Finished();
        storeSavedOnSignal = nullptr;
    }
    SignalSave(const SignalSave&) = delete;
    SignalSave& operator=(const SignalSave&) = delete;
};

// ---- Before the game ------------------------------------------------------------------------

// $XDG_CACHE_HOME/coopshot, else ~/.cache/coopshot; empty (keep nothing) without either.
std::filesystem::path CacheFolder() {
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg == '/')
        return std::filesystem::path(xdg) / "coopshot";
    if (const char* home = std::getenv("HOME"); home && *home == '/')
        return std::filesystem::path(home) / ".cache" / "coopshot";
    return {};
}

// The sounds made when the game was built: installed beside its data, or, for a program still in
// the folder it was built in, in that folder. None in the browser, where nothing is built ahead.
std::filesystem::path ShippedSounds(const Options& o) {
    namespace fs = std::filesystem;
    if (engine::sdl::WebPage::kInBrowser) return {};
    constexpr const char* kFile = "sounds.bin";
    const fs::path beside = fs::path(engine::Resources::root()) / kFile;
    std::error_code ec;
    if (fs::exists(beside, ec)) return beside;
    const engine::Resources::Search search = engine::Resources::SearchFor(o.program);
    if (search.program.empty() || search.buildTree.empty()) return beside;
    const fs::path program = fs::weakly_canonical(search.program, ec);
    const fs::path build = ec ? fs::path() : fs::weakly_canonical(search.buildTree, ec);
    const fs::path inside = ec ? fs::path() : program.lexically_relative(build);
    return !inside.empty() && *inside.begin() != ".." ? search.buildTree / kFile : beside;
}

// Made sets of sounds: the one shipped with the game, then the user's cache folder.
void FindMadeSounds(const Options& o) {
    engine::ClipCache::SetShipped(ShippedSounds(o));
    engine::ClipCache::SetFolder(CacheFolder());
}

// The last run's lines, with times, for bug reports.
void OpenLog() {
    if (const auto log = engine::Debug::DefaultLogPath(); !log.empty()) {
        const std::string header =
            "coopshot " COOPSHOT_VERSION " (commit " COOPSHOT_COMMIT "), data from " + engine::Resources::root();
        if (auto error = engine::Debug::OpenLogFile(log, header); !error.empty())
            engine::Debug::Warning(error + " (this run keeps no log file)");
    }
}

void SetLaunchOptions(const Options& o) {
    auto& launch = game::LaunchOptions::current();
    launch.level = o.level;
    launch.language = o.lang;
    launch.offline = o.offline;
    launch.openScreen = o.openScreen;
}

// The sound set as files to listen to and look at, without starting the game.
int WriteSoundSheet(const std::string& dir) {
    engine::AudioLibrary library;
    std::string error = library.Load(engine::Resources::Path("sounds.json"));
    std::string table;
    if (error.empty()) error = engine::SoundSheet::Write(library, dir, engine::sdl::SaveSheetPng, &table);
    if (!error.empty()) {
        std::fprintf(stderr, "coopshot: --sound-sheet: %s\n", error.c_str());
        return 1;
    }
    std::fputs(table.c_str(), stdout);
    std::printf("Wrote %zu sounds, their spectrograms and sounds.png to %s\n", library.size(), dir.c_str());
    return 0;
}

// Every data file is read here, before the first scene, so a damaged one stops the game with one
// line naming the file and the field (exit status 2) rather than when a screen first needs it.
// The sound recipes follow in LoadSounds.
void CheckDataFiles() {
    const game::Lang english("languages", "English");
    game::GameConfig::Levels();
    game::GameConfig::Weapons();
    game::GameConfig::Achievements();
    game::GameConfig::CheckAchievementNames(english);
    game::GameConfig::OfferedTargetingTypes();
    game::GameConfig::ShowMultiplayer();
    game::LevelTuning::LoadOrDie();
    engine::SpriteLibrary::LoadAliases();
    // Every sprite a data file names, so a typo stops the game here rather than drawing nothing.
    game::EnemyKindConfig::CheckSpritesOrDie(game::EnemyKindConfig::LoadAllOrDie());
    game::GameConfig::CheckSprites();
    engine::LoadInputBindings();
}

// Every screen in every language and window size, headless, measured with the real font; the
// player's save file is left alone (the store stays in memory).
int CheckLayout(engine::Engine& engine, const Options& o) {
    engine::sdl::TextCache fonts(nullptr, o.font, engine::sdl::TextCache::kDefaultBoldFont);
    if (std::string error; !fonts.Open(error)) return Usage("--check-layout: " + error);
    engine::sdl::FontMeasurer measurer(fonts);
    measurer.Install();
    // The pictures' colours, for each text's contrast against what it stands on.
    engine::sdl::SvgSampler sampler;
    sampler.Install();
    engine::EngineServices services;
    CheckDataFiles();
    FindMadeSounds(o);
    services.LoadSounds();
    // Silent: nothing is heard, and no device keeps every sound the walk starts.
    services.UseAudio(nullptr);
    engine::InstallStandardSystems(engine);
    // Runs are recorded (in memory) as in play, so the walk sees the replay buttons and the watching.
    game::replay::ReplayDirector director(engine, {kBuildId, {}});
    game::LayoutCheck check(engine);
    check.StopWhen(&engine::QuitSignal::Requested);
    const int status = check.Run(stdout);
    engine::QuitSignal::Finished();
    if (status != game::LayoutCheck::kStopped) return status;
    const int sig = engine::QuitSignal::Signal();
    std::fprintf(stderr, "coopshot: --check-layout stopped by signal %d before the end\n", sig);
    return 128 + sig;
}

// The save file in --data-dir, else in the default folder. Without a usable default folder the
// game still runs and keeps nothing; a --data-dir asked for and not usable stops it, since the
// player expects the progress there. Returns the exit status of an unusable --data-dir.
std::optional<int> OpenSaveFile(engine::EngineServices& services, const std::string& dbPath, const Options& o) {
    if (std::string error; !services.OpenPreferences(dbPath, error)) {
        if (!o.dataDir.empty()) return Usage("--data-dir: " + error + "; the game stops");
        if (!engine::sdl::WebPage::StorageAvailable()) error = "the browser gives this page no storage";
        engine::Debug::Warning(error + "; nothing will be saved this run");
    }
    return std::nullopt;
}

// ---- Sound thread ---------------------------------------------------------------------------

// Where the sounds of this run came from, for --stats and the log.
const char* SoundSourceName(engine::ClipSource source) {
    switch (source) {
        case engine::ClipSource::Shipped: return "shipped";
        case engine::ClipSource::Cache: return "cache";
        case engine::ClipSource::Made: break;
    }
    return "synthesised";
}

// The sounds are read (or, for edited recipes, synthesised) while the rest starts up: the data
// files, the audio device, the window. Scenes look their clips up when built, so the first scene
// waits for them; a broken sound file still stops the game with its one message.
class SoundLoading {
public:
    explicit SoundLoading(engine::EngineServices& services)
        : services_(services),
          thread_([this] { error_ = services_.sounds().Load(engine::Resources::Path("sounds.json")); }) {}

    // Waits for the sounds and hands them to the game.
    void WaitReady() {
        if (!thread_.joinable()) return;
        thread_.join();
        if (!error_.empty()) engine::Debug::Fatal(error_);
        auto& sounds = services_.sounds();
        game::GameConfig::CheckWeaponSounds([&](std::string_view name) { return sounds.Find(name) != nullptr; });
        engine::Clips::Use(&sounds);
        engine::Debug::DevLog(fmt::format("{} sounds ({}) in {:.0f} ms", sounds.names().size(),
                                          SoundSourceName(sounds.lastLoadSource()), sounds.lastLoadSeconds() * 1000.0));
    }

private:
    engine::EngineServices& services_;
    std::string error_;
    std::jthread thread_;  // last: it starts once the rest is in place
};

// ---- Device choice --------------------------------------------------------------------------

// Headless runs record what they would play; --mute plays nothing; otherwise OpenAL, or silence
// with a warning when there is no sound device.
void ChooseAudioDevice(engine::EngineServices& services, const Options& o) {
    if (o.headless || o.mute) {
        services.UseAudio(o.headless ? std::make_unique<engine::RecordingAudioDevice>() : nullptr);
    } else {
        std::string warning;
        auto device = engine::sdl::OpenALAudioDevice::Open(warning);
        if (!device) engine::Debug::Warning("no sound: " + warning);
        services.UseAudio(std::move(device));
    }
}

// A window, or an off-screen one for a headless screenshot. False (with the line written) when it
// cannot be opened.
bool OpenWindow(engine::sdl::SdlDevice& device, engine::Engine& engine, const Options& o, int w, int h,
                const std::filesystem::path& dataDir) {
    engine::sdl::SdlDeviceOptions d;
    d.width = w;
    d.height = h;
    d.fullscreen = o.fullscreen;
    d.fps = o.fps;
    d.offscreen = o.headless;
    d.font = o.font;
    d.dataDir = dataDir;
    d.statsOverlay = o.dev && !o.headless;
    d.rasterCacheFolder = engine::sdl::RasterDiskCache::DefaultFolder();
    d.icon = engine::Resources::Path("art/ui/app_icon.svg");
    // --window or --fullscreen decide this run's window; otherwise it opens as it was left.
    d.rememberWindow = !o.headless && !o.windowGiven && !o.fullscreen;
    if (std::string error; !device.Open(engine, d, error)) {
        std::fprintf(stderr, "coopshot: %s\n", error.c_str());
        return false;
    }
    device.screenshotKey().SetNoticeText([](const std::string& path) {
        std::string text = game::Translate("screenshot_saved");
        const auto at = text.find("{path}");
        return at == std::string::npos ? text + " " + path : text.replace(at, 6, path);
    });
    return true;
}

// ---- Screenshot -----------------------------------------------------------------------------

// --screenshot: the first frame drawn at or after --at seconds of game time goes to the PNG.
class Screenshot {
public:
    /// `clock` gives the time --at is measured on (the game's; a watched replay's own).
    Screenshot(const Options& o, engine::sdl::SdlDevice& device, std::function<double()> clock)
        : path_(o.screenshot), at_(o.screenshotAt), taken_(path_.empty()), clock_(std::move(clock)) {
        if (taken_) return;
        device.SetAfterDraw([this, &device] {
            if (taken_ || clock_() + 1e-4 < at_) return;
            taken_ = true;
            std::string error;
            if (!device.renderer().SavePng(path_, error)) {
                std::fprintf(stderr, "coopshot: %s\n", error.c_str());
                failed_ = true;
            }
        });
    }
    Screenshot(const Screenshot&) = delete;
    Screenshot& operator=(const Screenshot&) = delete;

    /// Written, or none asked for.
    bool taken() const { return taken_; }
    bool failed() const { return failed_; }

private:
    std::string path_;
    double at_;
    bool taken_;
    std::function<double()> clock_;
    bool failed_ = false;
};

// ---- Frame loop -----------------------------------------------------------------------------

// Runs frames until the game quits, a signal stops it or the command line's limit is reached.
// Returns the milliseconds from the program's start to the end of its first frame (with pixels).
double RunFrames(engine::Engine& engine, engine::sdl::SdlDevice& device, engine::EngineServices& services,
                 const Options& o, bool needsPixels, const Screenshot& shot, const std::function<double()>& clock) {
    double firstFrameMs = 0;
    int frame = 0;
    // The desktop loops here; in the browser each animation frame runs one turn.
    engine::sdl::WebPage::RunFrames(
        [&]() -> bool {
            if (engine::QuitSignal::Requested()) return false;
            if (o.frames >= 0 && frame >= o.frames) return false;
            if (o.seconds > 0 && clock() >= o.seconds) return false;
            if (!o.screenshot.empty() && shot.taken() && o.frames < 0 && o.seconds < 0) return false;
            // A headless run waiting for a game time that a paused game never reaches gives up.
            const double waited = o.replay.empty() ? engine::Time::unscaledTime() : frame / static_cast<double>(o.fps);
            if (o.headless && !shot.taken() && waited > o.screenshotAt + kHeadlessGrace) return false;
            if (needsPixels) {
                if (!device.RunFrame()) return false;
                if (frame == 0)
                    firstFrameMs =
                        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - o.started).count();
            } else {
                const std::string scene = engine::SceneManager::activeScene().name();
                const auto start = std::chrono::steady_clock::now();
                engine.Frame(1.0 / o.fps);
                const double work = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
                engine::FrameStats::Instance().Record(scene, work, 1.0 / o.fps);
                if (engine.quitRequested()) return false;
            }
            if (auto* rec = dynamic_cast<engine::RecordingAudioDevice*>(services.audio())) rec->Advance(1.0 / o.fps);
            ++frame;
            return true;
        },
        [&] {
            // The browser runs nothing after the frames: what the last scene changed is saved here.
            if (services.preferences().IsPersistent()) services.preferences().Save();
        });
    return firstFrameMs;
}

// ---- Replays --------------------------------------------------------------------------------

// --replay-export LEVEL FILE: the kept best run of a level (or of the flap game) as a file.
int ExportReplay(game::replay::ReplayDirector& director, const std::vector<std::string>& args) {
    using game::replay::RunKind;
    const std::string& which = args[0];
    RunKind kind = RunKind::Level;
    int level = -1;
    if (which == "bonus") {
        kind = RunKind::Bonus;
    } else {
        const auto [end, error] = std::from_chars(which.data(), which.data() + which.size(), level);
        if (which.empty() || error != std::errc() || end != which.data() + which.size() || level < 0 || level > 14)
            return Usage("--replay-export: LEVEL is 0 to 14 or bonus, got '" + which + "'");
    }
    std::string error;
    const auto best = director.shelf().Best(kind, level, &error);
    const std::string what = kind == RunKind::Bonus ? std::string("the flap game") : "level " + std::to_string(level);
    if (!best) {
        std::fprintf(stderr, "coopshot: --replay-export: %s\n",
                     (error.empty() ? "no best run of " + what + " is kept" : error).c_str());
        return 1;
    }
    if (std::string e = engine::ReplayFile::Write(args[1], *best); !e.empty()) {
        std::fprintf(stderr, "coopshot: --replay-export: %s\n", e.c_str());
        return 1;
    }
    std::printf("Wrote the best run of %s (score %s) to %s\n", what.c_str(),
                engine::Replay::Field(best->result, "score").c_str(), args[1].c_str());
    return 0;
}

// --verify-replay: the run again, headless and as fast as it goes; one JSON line.
int VerifyReplay(engine::Engine& engine, game::replay::ReplayDirector& director, const engine::Replay& replay) {
    // The game manager comes up as it does for a player, in the menu, before the run.
    engine.scenes().LoadNow("MainMenu");
    engine.Frame(1.0 / 60);
    const auto start = std::chrono::steady_clock::now();
    const game::replay::Verdict verdict = director.Verify(replay);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!verdict.error.empty()) {
        std::fprintf(stderr, "coopshot: --verify-replay: %s\n", verdict.error.c_str());
        return 2;
    }
    std::printf("%s\n", verdict.JsonLine(seconds).c_str());
    return verdict.matches ? 0 : 1;
}

// ---- Statistics -----------------------------------------------------------------------------

// --stats: the start-up figures, then one JSON line per scene played.
void PrintStatistics(double firstFrameMs, engine::EngineServices& services) {
    std::printf("{\"startup\":{\"main_to_first_frame_ms\":%.1f,\"sounds_ms\":%.1f,\"sounds\":\"%s\"}}\n", firstFrameMs,
                services.sounds().lastLoadSeconds() * 1000, SoundSourceName(services.sounds().lastLoadSource()));
    for (const std::string& line : engine::FrameStats::Instance().JsonLines()) std::printf("%s\n", line.c_str());
}

// ---- The run --------------------------------------------------------------------------------

int RunGame(engine::Engine& engine, const Options& o, int w, int h, const std::optional<engine::Replay>& replay) {
    // A phone or tablet in the browser plays as the phone build does.
    if (engine::sdl::WebPage::IsTouchDevice()) game::GameConfig::SetPlatformProfile("phone");
    engine::EngineServices services;
    // Where the browser refuses its storage the game plays on and keeps nothing.
    const std::string dbPath = !engine::sdl::WebPage::StorageAvailable() ? std::string()
                               : o.dataDir.empty() ? engine::PreferencesStore::DefaultPath().string()
                                                   : engine::PreferencesStore::PathInDataDir(o.dataDir).string();
    if (auto rc = OpenSaveFile(services, dbPath, o)) return *rc;

    SignalSave signalSave(services.preferences());
    // Every data file is read once here, so a broken one stops the game before the first scene
    // (and before the sound thread starts, which a stop must not leave running).
    CheckDataFiles();
    // The sounds come made with the game; sounds made here (for edited recipes) are kept in the
    // user's cache folder and read back at later starts.
    FindMadeSounds(o);
    SoundLoading sounds(services);
    ChooseAudioDevice(services, o);
    engine::InstallStandardSystems(engine);
    // Every run is recorded; the kept replays live beside the save file.
    const std::filesystem::path dataDir = std::filesystem::path(dbPath).parent_path();
    game::replay::ReplayDirector director(
        engine, {kBuildId, services.preferences().IsPersistent() ? dataDir / "replays" : std::filesystem::path()});
    if (!o.replayExport.empty()) return ExportReplay(director, o.replayExport);
    engine::FrameStats::Instance().SetBudget(1.0 / o.fps);

    const bool needsPixels = !o.headless || !o.screenshot.empty();
    engine::sdl::SdlDevice device;
    if (needsPixels) {
        if (!OpenWindow(device, engine, o, w, h, std::filesystem::path(dbPath).parent_path())) return 1;
    } else {
        engine::Screen::SetSize(w, h);
    }
    // Without pixels, labels are still fitted with the real font, as they would be drawn.
    engine::sdl::TextCache headlessFonts(nullptr, o.font, engine::sdl::TextCache::kDefaultBoldFont);
    engine::sdl::FontMeasurer headlessMeasurer(headlessFonts);
    if (std::string error; !needsPixels && headlessFonts.Open(error)) headlessMeasurer.Install();
    const std::function<double()> clock = [&]() -> double {
        return o.replay.empty() ? engine::Time::time() : director.watchedSeconds();
    };
    const Screenshot shot(o, device, clock);

    sounds.WaitReady();
    if (!o.verifyReplay.empty()) return VerifyReplay(engine, director, *replay);
    if (o.autoplay.accuracy >= 0) game::AutoplayDirector::Install(o.autoplay);
    engine.scenes().LoadNow(replay ? std::string("MainMenu") : o.scene.empty() ? app::StartScene() : o.scene);
    if (replay) {
        if (std::string why = director.Watch(*replay, "MainMenu", o.replaySpeed); !why.empty())
            return Usage("--replay: " + o.replay + ": this replay cannot be played: " + why);
    }
    const double firstFrameMs = RunFrames(engine, device, services, o, needsPixels, shot, clock);
    // A warning that came every frame was written only now and then; its full count goes last.
    engine::Debug::ReportRepeats();
    // However the run ended: the open screen keeps what the player did, then the save, then the
    // exit line (a quit signal, a save that failed).
    const int status = engine::EndRun(engine, services.preferences(), engine.exitStatus(), stderr);
    if (o.stats) PrintStatistics(firstFrameMs, services);
    if (engine::QuitSignal::Signal()) return status;
    if (!shot.taken()) {
        std::fprintf(stderr,
                     "coopshot: game time %.2f s was not reached (the run ended, or the game stood paused at %.2f s); "
                     "no screenshot was written\n",
                     o.screenshotAt, engine::Time::time());
        return 1;
    }
    return shot.failed() ? 1 : status;
}

}  // namespace

int Run(const Options& o) {
    engine::sdl::ReturnLargeBuffersWhenFreed();
    InstallSignalSave();
    if (o.dev) engine::Debug::SetDevelopmentBuild(true);
    engine::Resources::SetRoot(o.resources.empty() ? engine::Resources::DefaultRoot(o.program) : o.resources);
    OpenLog();
    engine::Random::InitState(o.seedGiven ? o.seed : static_cast<std::uint64_t>(std::time(nullptr)));
    if (!o.soundSheet.empty()) return WriteSoundSheet(o.soundSheet);
    SetLaunchOptions(o);

    engine::Engine engine;
    app::RegisterScenes();
    int w = 0, h = 0;
    if (auto rc = CheckOptions(o, w, h)) return *rc;
    if (o.checkLayout) return CheckLayout(engine, o);
    // A replay is read before anything opens: a damaged file ends the run with one line.
    std::optional<engine::Replay> replay;
    if (const std::string& file = !o.verifyReplay.empty() ? o.verifyReplay : o.replay; !file.empty()) {
        replay.emplace();
        if (std::string error = engine::ReplayFile::Read(file, *replay); !error.empty())
            return Usage((o.verifyReplay.empty() ? "--replay: " : "--verify-replay: ") + error);
    }
    if (!o.verifyReplay.empty()) {
        // Checked headless, at the size it was played at.
        Options headless = o;
        headless.headless = true;
        headless.screenshot.clear();
        return RunGame(engine, headless, replay->start.screenWidth, replay->start.screenHeight, replay);
    }
    // Watched at the size it was played at, unless --window says otherwise.
    if (replay && !o.windowGiven) {
        w = replay->start.screenWidth;
        h = replay->start.screenHeight;
    }
    return RunGame(engine, o, w, h, replay);
}

}  // namespace app
