#include "app/Program.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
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
#include "engine/device/sdl/SystemMemory.h"
#include "engine/prefs/PreferencesStore.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/setup/EngineSetup.h"
#include "game/LaunchOptions.h"
#include "game/actors/EnemyKindConfig.h"
#include "game/autoplay/AutoplayDirector.h"
#include "game/core/GameConfig.h"
#include "game/i18n/Lang.h"
#include "game/i18n/Translate.h"
#include "game/layout/LayoutCheck.h"
#include "game/level/LevelTuning.h"

namespace app {

namespace {

// Real seconds a headless screenshot run may wait beyond the asked-for game time.
constexpr double kHeadlessGrace = 15;

// ---- Signal save ------------------------------------------------------------------------------

// The save file that SIGTERM or SIGINT saves when they stop the game in the middle of a frame.
std::atomic<engine::PreferencesStore*> storeSavedOnSignal{nullptr};

// Before any thread starts, so that every thread leaves the two signals to the watcher.
void InstallSignalSave() {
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
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg == '/') return std::filesystem::path(xdg) / "coopshot";
    if (const char* home = std::getenv("HOME"); home && *home == '/') return std::filesystem::path(home) / ".cache" / "coopshot";
    return {};
}

// The last run's lines, with times, for bug reports.
void OpenLog() {
    if (const auto log = engine::Debug::DefaultLogPath(); !log.empty()) {
        const std::string header = "coopshot " COOPSHOT_VERSION " (commit " COOPSHOT_COMMIT "), data from " +
                                   engine::Resources::root();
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
    if (error.empty()) error = engine::SoundSheet::Write(library, dir, &table);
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
    game::EnemyKindConfig::LoadAllOrDie();
    game::LevelTuning::LoadOrDie();
    engine::SpriteLibrary::LoadAliases();
    engine::LoadInputBindings();
}

// Every screen in every language and window size, headless, measured with the real font; the
// player's save file is left alone (the store stays in memory).
int CheckLayout(engine::Engine& engine, const Options& o) {
    engine::sdl::TextCache fonts(nullptr, o.font, engine::sdl::TextCache::kDefaultBoldFont);
    if (std::string error; !fonts.Open(error)) return Usage("--check-layout: " + error);
    engine::sdl::FontMeasurer measurer(fonts);
    measurer.Install();
    engine::EngineServices services;
    CheckDataFiles();
    engine::ClipCache::SetFolder(CacheFolder());
    services.LoadSounds();
    // Silent: nothing is heard, and no device keeps every sound the walk starts.
    services.UseAudio(nullptr);
    engine::InstallStandardSystems(engine);
    return game::LayoutCheck(engine).Run(stdout);
}

// The save file in --data-dir, else in the default folder; without a usable default folder the
// game still runs and keeps nothing. Returns the exit status of an unusable --data-dir.
std::optional<int> OpenSaveFile(engine::EngineServices& services, const std::string& dbPath, const Options& o) {
    if (std::string error; !services.OpenPreferences(dbPath, error)) {
        if (!o.dataDir.empty()) return Usage("--data-dir: " + error);
        engine::Debug::Warning(error + " (progress will not be kept this time)");
    }
    return std::nullopt;
}

// ---- Sound thread ---------------------------------------------------------------------------

// The sounds are synthesised (tens of milliseconds) while the rest starts up: the data files,
// the audio device, the window. Scenes look their clips up when built, so the first scene
// waits for them; a broken sound file still stops the game with its one message.
class SoundSynthesis {
public:
    explicit SoundSynthesis(engine::EngineServices& services)
        : services_(services), thread_([this] { error_ = services_.sounds().Load(engine::Resources::Path("sounds.json")); }) {}

    // Waits for the sounds and hands them to the game.
    void WaitReady() {
        if (!thread_.joinable()) return;
        thread_.join();
        if (!error_.empty()) engine::Debug::Fatal(error_);
        auto& sounds = services_.sounds();
        game::GameConfig::CheckWeaponSounds([&](std::string_view name) { return sounds.Find(name) != nullptr; });
        engine::Clips::Use(&sounds);
        engine::Debug::DevLog(fmt::format("Synthesised {} sounds in {:.0f} ms", sounds.names().size(),
                                          sounds.lastLoadSeconds() * 1000.0));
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
    Screenshot(const Options& o, engine::sdl::SdlDevice& device) : path_(o.screenshot), at_(o.screenshotAt), taken_(path_.empty()) {
        if (taken_) return;
        device.SetAfterDraw([this, &device] {
            if (taken_ || engine::Time::time() + 1e-4 < at_) return;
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
    bool failed_ = false;
};

// ---- Frame loop -----------------------------------------------------------------------------

// Runs frames until the game quits, a signal stops it or the command line's limit is reached.
// Returns the milliseconds from the program's start to the end of its first frame (with pixels).
double RunFrames(engine::Engine& engine, engine::sdl::SdlDevice& device, engine::EngineServices& services,
                 const Options& o, bool needsPixels, const Screenshot& shot) {
    double firstFrameMs = 0;
    for (int frame = 0;; ++frame) {
        if (engine::QuitSignal::Requested()) break;
        if (o.frames >= 0 && frame >= o.frames) break;
        if (o.seconds > 0 && engine::Time::time() >= o.seconds) break;
        if (!o.screenshot.empty() && shot.taken() && o.frames < 0 && o.seconds < 0) break;
        // A headless run waiting for a game time that a paused game never reaches gives up.
        if (o.headless && !shot.taken() && engine::Time::unscaledTime() > o.screenshotAt + kHeadlessGrace) break;
        if (needsPixels) {
            if (!device.RunFrame()) break;
            if (frame == 0)
                firstFrameMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - o.started).count();
        } else {
            const std::string scene = engine::SceneManager::activeScene().name();
            const auto start = std::chrono::steady_clock::now();
            engine.Frame(1.0 / o.fps);
            const double work = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            engine::FrameStats::Instance().Record(scene, work, 1.0 / o.fps);
            if (engine.quitRequested()) break;
        }
        if (auto* rec = dynamic_cast<engine::RecordingAudioDevice*>(services.audio())) rec->Advance(1.0 / o.fps);
    }
    return firstFrameMs;
}

// ---- Statistics -----------------------------------------------------------------------------

// --stats: the start-up figures, then one JSON line per scene played.
void PrintStatistics(double firstFrameMs, engine::EngineServices& services) {
    std::printf("{\"startup\":{\"main_to_first_frame_ms\":%.1f,\"sound_synthesis_ms\":%.1f}}\n", firstFrameMs,
                services.sounds().lastLoadSeconds() * 1000);
    for (const std::string& line : engine::FrameStats::Instance().JsonLines()) std::printf("%s\n", line.c_str());
}

// ---- The run --------------------------------------------------------------------------------

int RunGame(engine::Engine& engine, const Options& o, int w, int h) {
    engine::EngineServices services;
    const std::string dbPath = o.dataDir.empty() ? engine::PreferencesStore::DefaultPath().string()
                                                 : engine::PreferencesStore::PathInDataDir(o.dataDir).string();
    if (auto rc = OpenSaveFile(services, dbPath, o)) return *rc;
    SignalSave signalSave(services.preferences());
    // Every data file is read once here, so a broken one stops the game before the first scene
    // (and before the sound thread starts, which a stop must not leave running).
    CheckDataFiles();
    // Sounds made once are kept in the user's cache folder and read back at later starts.
    engine::ClipCache::SetFolder(CacheFolder());
    SoundSynthesis synthesis(services);
    ChooseAudioDevice(services, o);
    engine::InstallStandardSystems(engine);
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
    const Screenshot shot(o, device);

    synthesis.WaitReady();
    if (o.autoplay.accuracy >= 0) game::AutoplayDirector::Install(o.autoplay);
    engine.scenes().LoadNow(o.scene.empty() ? app::StartScene() : o.scene);
    const double firstFrameMs = RunFrames(engine, device, services, o, needsPixels, shot);
    // A warning that came every frame was written only now and then; its full count goes last.
    engine::Debug::ReportRepeats();
    // Whatever the last scene changed (settings, achievement progress) reaches the disk.
    const bool saved = services.preferences().IsPersistent() && services.preferences().Save();
    engine::QuitSignal::Finished();
    if (o.stats) PrintStatistics(firstFrameMs, services);
    if (const int sig = engine::QuitSignal::Signal()) {
        std::fprintf(stderr, "coopshot: stopped by signal %d; %s\n", sig,
                     saved ? "progress saved" : "progress could not be saved");
        return 128 + sig;
    }
    if (!shot.taken()) {
        std::fprintf(stderr,
                     "coopshot: game time %.2f s was not reached (the run ended, or the game stood paused at %.2f s); "
                     "no screenshot was written\n",
                     o.screenshotAt, engine::Time::time());
        return 1;
    }
    return shot.failed() ? 1 : engine.exitStatus();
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
    return RunGame(engine, o, w, h);
}

}  // namespace app
