// coopshot: reads the command line, picks the device, registers the scenes and runs the game.
#include <atomic>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <regex>
#include <string>
#include <thread>

#include <CLI/CLI.hpp>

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
#include "engine/device/sdl/FontMeasurer.h"
#include "engine/device/headless/RecordingAudioDevice.h"
#include "engine/device/sdl/OpenALAudioDevice.h"
#include "engine/device/sdl/RasterDiskCache.h"
#include "engine/device/sdl/SdlDevice.h"
#include "engine/prefs/PreferencesStore.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/setup/EngineSetup.h"
#include "game/LaunchOptions.h"
#include "game/actors/EnemyKindConfig.h"
#include "game/autoplay/AutoplayDirector.h"
#include "game/i18n/Translate.h"
#include "game/core/GameConfig.h"
#include "game/i18n/Lang.h"
#include "game/layout/LayoutCheck.h"
#include "game/level/LevelTuning.h"

namespace {

struct Options {
    std::string scene;
    int level = -1;
    bool headless = false;
    int frames = -1;
    double seconds = -1;
    std::string screenshot;
    double screenshotAt = 0;
    std::uint64_t seed = 0;
    bool seedGiven = false;
    bool dev = false;
    bool stats = false;
    std::string dataDir;
    std::string resources;
    std::string lang;
    std::string window = "1280x720";
    bool fullscreen = false;
    bool mute = false;
    int fps = 60;
    bool offline = false;
    std::string openScreen;
    game::AutoplaySettings autoplay;
    std::string font = engine::sdl::TextCache::kDefaultFont;
    std::string soundSheet;
    bool checkLayout = false;
};

// Real seconds a headless screenshot run may wait beyond the asked-for game time.
constexpr double kHeadlessGrace = 15;

// Values that would make a run never end ("nan", "inf", "-1" read as 2^64 - 1, an empty path
// taken for "not given") are refused where they are read, with one line naming the option.
const CLI::Validator kFinite(
    [](std::string& text) -> std::string {
        double value = 0;
        if (!CLI::detail::lexical_cast(text, value) || !std::isfinite(value))
            return "expected a finite number, got '" + text + "'";
        return {};
    },
    "NUMBER");
const CLI::Validator kWholeNumber(
    [](std::string& text) -> std::string {
        std::uint64_t value = 0;
        const char* end = text.data() + text.size();
        const auto [at, error] = std::from_chars(text.data(), end, value);
        if (text.empty() || error != std::errc() || at != end)
            return "expected a whole number from 0 to 18446744073709551615, got '" + text + "'";
        return {};
    },
    "UINT");
const CLI::Validator kNotEmpty(
    [](std::string& text) -> std::string { return text.empty() ? "expected a path, got an empty text" : ""; },
    "PATH");

// The save file that SIGTERM or SIGINT saves when they stop the game in the middle of a frame.
std::atomic<engine::PreferencesStore*> storeSavedOnSignal{nullptr};

int Usage(const std::string& message) {
    std::fprintf(stderr, "coopshot: %s\n", message.c_str());
    return 2;
}

bool ParseWindow(const std::string& text, int& w, int& h) {
    std::smatch m;
    static const std::regex pattern(R"((\d{2,5})x(\d{2,5}))");
    if (!std::regex_match(text, m, pattern)) return false;
    w = std::stoi(m[1]);
    h = std::stoi(m[2]);
    return w >= 160 && h >= 120 && w <= 16384 && h <= 16384;
}

// $XDG_CACHE_HOME/coopshot, else ~/.cache/coopshot; empty (keep nothing) without either.
std::filesystem::path CacheFolder() {
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg == '/') return std::filesystem::path(xdg) / "coopshot";
    if (const char* home = std::getenv("HOME"); home && *home == '/') return std::filesystem::path(home) / ".cache" / "coopshot";
    return {};
}

// Checks before anything starts, so a bad argument never leaves a half-started game.
std::optional<int> Validate(const Options& o, int& w, int& h) {
    if (!ParseWindow(o.window, w, h))
        return Usage("--window expects WIDTHxHEIGHT, for example 1920x1080 (at least 160x120), got '" + o.window + "'");
    if (!o.scene.empty() && !engine::SceneManager::HasScene(o.scene)) {
        std::string names;
        for (auto& n : engine::SceneManager::SceneNames()) names += (names.empty() ? "" : ", ") + n;
        return Usage("--scene: no scene called '" + o.scene + "' (scenes: " + names + ")");
    }
    if (!o.screenshot.empty()) {
        auto dir = std::filesystem::absolute(o.screenshot).parent_path();
        std::error_code ec;
        if (!std::filesystem::is_directory(dir, ec))
            return Usage("--screenshot: folder '" + dir.string() + "' does not exist");
    }
    if (o.resources.empty() && engine::Resources::root().empty())
        return Usage("the game's data folder was not found (looked next to the program, in $XDG_DATA_DIRS and in "
                     "the source tree); --resources or COOPSHOT_RESOURCES names it");
    if (!std::filesystem::is_directory(engine::Resources::root()))
        return Usage("--resources: '" + engine::Resources::root() + "' is not a folder");
    return std::nullopt;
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

}  // namespace

int main(int argc, char** argv) {
    const auto started = std::chrono::steady_clock::now();
    Options o;
    CLI::App cli{"Coop Shot: a shooting gallery with chickens in costumes"};
    cli.set_version_flag("--version", "coopshot " COOPSHOT_VERSION " (commit " COOPSHOT_COMMIT ")",
                         "Print the version and the commit it was built from");
    cli.add_option("--scene", o.scene, "Scene to start in (default: the intro)");
    cli.add_option("--level", o.level, "Level to play in the level scene (0 to 14)")->check(CLI::Range(0, 14));
    cli.add_flag("--headless", o.headless, "No window and no sound; runs as fast as it can");
    cli.add_option("--frames", o.frames, "Stop after this many frames")->check(CLI::PositiveNumber);
    cli.add_option("--seconds", o.seconds, "Stop after this many seconds of game time")->check(kFinite)->check(CLI::PositiveNumber);
    auto* shot = cli.add_option("--screenshot", o.screenshot, "Write a PNG of the frame at --at seconds")->check(kNotEmpty);
    cli.add_option("--at", o.screenshotAt, "Game time of the screenshot, in seconds")->check(kFinite)->check(CLI::NonNegativeNumber)->needs(shot);
    cli.add_option("--seed", o.seed, "Seed of the game's random numbers")->check(kWholeNumber);
    cli.add_flag("--dev", o.dev, "Development build behaviour: diagnostic log lines, debug inputs, frame figures on screen");
    cli.add_flag("--stats", o.stats, "At exit, print one JSON line of frame-time figures per scene played");
    cli.add_option("--data-dir", o.dataDir, "Folder of the save file (default: $XDG_DATA_HOME/coopshot)")->check(kNotEmpty);
    cli.add_option("--resources", o.resources, "Folder of the game's resources");
    cli.add_option("--lang", o.lang, "Interface language: English, French, German, Spanish, Italian, Portuguese, Dutch")
        ->check(CLI::IsMember({"English", "French", "German", "Spanish", "Italian", "Portuguese", "Dutch"}));
    cli.add_option("--window", o.window, "Window size, WIDTHxHEIGHT");
    cli.add_flag("--fullscreen", o.fullscreen, "Start in borderless full screen (F11 or Alt+Enter toggles)");
    cli.add_flag("--mute", o.mute, "No sound");
    cli.add_option("--fps", o.fps, "Frames per second")->check(CLI::Range(10, 480));
    cli.add_flag("--offline", o.offline, "Game services sign-in fails");
    cli.add_option("--open", o.openScreen, "Open a services screen over the first scene: achievements or leaderboards")
        ->check(CLI::IsMember({"achievements", "leaderboards"}));
    auto* autoplay = cli.add_option("--autoplay", o.autoplay.accuracy, "A bot plays the level with this accuracy (0 to 1)")
                         ->check(kFinite)
                         ->check(CLI::Range(0.0, 1.0));
    cli.add_option("--autoplay-p2", o.autoplay.accuracyP2,
                   "In a two-player match, player 2's accuracy (0 to 1; default: as --autoplay)")
        ->check(CLI::Range(0.0, 1.0))
        ->needs(autoplay);
    cli.add_option("--autoplay-pause-at", o.autoplay.pauseAt, "The bot pauses the level at this game time")
        ->check(kFinite)
        ->check(CLI::NonNegativeNumber)
        ->needs(autoplay);
    cli.add_flag("--autoplay-quit", o.autoplay.quitAfterPause, "After pausing, the bot opens the quit dialog")
        ->needs(autoplay);
    cli.add_flag("--autoplay-campaign", o.autoplay.campaign,
                 "After each result the bot goes on to the following level, through the completed scene, "
                 "until level select opens after the last level")
        ->needs(autoplay);
    cli.add_option("--font", o.font, "TrueType font for every text");
    cli.add_flag("--check-layout", o.checkLayout,
                 "Open every screen in every language at 1024x768, 1920x1080, 2560x1080 and 3840x1080 headless, print each "
                 "label that does not fit, each overlap and each element outside the window, then stop (exit 1 if any)");
    cli.add_option("--sound-sheet", o.soundSheet,
                   "Write every sound as WAV and spectrogram PNG, one sheet of them and the levels table into this "
                   "folder, then stop");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        if (e.get_exit_code() == 0) return cli.exit(e);  // --help
        return Usage(e.what());
    }
    o.seedGiven = cli.count("--seed") > 0;
    // Before any thread starts, so that every thread leaves the two signals to the watcher.
    engine::QuitSignal::Install([] {
        if (auto* store = storeSavedOnSignal.load(); store && store->IsPersistent())
            store->SaveWithin(std::chrono::milliseconds(1000));
    });
    if (const char* font = std::getenv("COOPSHOT_FONT"); font && *font && cli.count("--font") == 0) o.font = font;

    if (o.dev) engine::Debug::SetDevelopmentBuild(true);
    engine::Resources::SetRoot(o.resources.empty() ? engine::Resources::DefaultRoot(argv[0]) : o.resources);
    // The last run's lines, with times, for bug reports.
    if (const auto log = engine::Debug::DefaultLogPath(); !log.empty()) {
        const std::string header = "coopshot " COOPSHOT_VERSION " (commit " COOPSHOT_COMMIT "), data from " +
                                   engine::Resources::root();
        if (auto error = engine::Debug::OpenLogFile(log, header); !error.empty())
            engine::Debug::Warning(error + " (this run keeps no log file)");
    }
    engine::Random::InitState(o.seedGiven ? o.seed : static_cast<std::uint64_t>(std::time(nullptr)));
    if (!o.soundSheet.empty()) return WriteSoundSheet(o.soundSheet);

    auto& launch = game::LaunchOptions::current();
    launch.level = o.level;
    launch.language = o.lang;
    launch.offline = o.offline;
    launch.openScreen = o.openScreen;

    engine::Engine engine;
    app::RegisterScenes();
    int w = 0, h = 0;
    if (auto rc = Validate(o, w, h)) return *rc;
    if (o.checkLayout) return CheckLayout(engine, o);

    engine::EngineServices services;
    const std::string dbPath = o.dataDir.empty() ? engine::PreferencesStore::DefaultPath().string()
                                                 : engine::PreferencesStore::PathInDataDir(o.dataDir).string();
    if (std::string error; !services.OpenPreferences(dbPath, error)) {
        if (!o.dataDir.empty()) return Usage("--data-dir: " + error);
        engine::Debug::Warning(error + " (progress will not be kept this time)");
    }
    storeSavedOnSignal = &services.preferences();
    // However main ends from here on, the watcher never reaches for a store that is gone.
    struct SignalSaveOff {
        ~SignalSaveOff() {
            engine::QuitSignal::Finished();
            storeSavedOnSignal = nullptr;
        }
    } signalSaveOff;
    // Every data file is read once here, so a broken one stops the game before the first scene
    // (and before the sound thread starts, which a stop must not leave running).
    CheckDataFiles();
    // Sounds made once are kept in the user's cache folder and read back at later starts.
    engine::ClipCache::SetFolder(CacheFolder());
    // The sounds are synthesised (tens of milliseconds) while the rest starts up: the data files,
    // the audio device, the window. Scenes look their clips up when built, so the first scene
    // waits for them; a broken sound file still stops the game with its one message.
    std::string soundError;
    std::jthread synthesis([&] { soundError = services.sounds().Load(engine::Resources::Path("sounds.json")); });
    auto soundsReady = [&] {
        if (!synthesis.joinable()) return;
        synthesis.join();
        if (!soundError.empty()) engine::Debug::Fatal(soundError);
        game::GameConfig::CheckWeaponSounds([&](std::string_view name) { return services.sounds().Find(name) != nullptr; });
        engine::Clips::Use(&services.sounds());
        engine::Debug::DevLog(fmt::format("Synthesised {} sounds in {:.0f} ms", services.sounds().names().size(),
                                          services.sounds().lastLoadSeconds() * 1000.0));
    };
    if (o.headless || o.mute) {
        services.UseAudio(o.headless ? std::make_unique<engine::RecordingAudioDevice>() : nullptr);
    } else {
        std::string warning;
        auto device = engine::sdl::OpenALAudioDevice::Open(warning);
        if (!device) engine::Debug::Warning("no sound: " + warning);
        services.UseAudio(std::move(device));
    }
    engine::InstallStandardSystems(engine);
    engine::FrameStats::Instance().SetBudget(1.0 / o.fps);

    const bool needsPixels = !o.headless || !o.screenshot.empty();
    engine::sdl::SdlDevice device;
    if (needsPixels) {
        engine::sdl::SdlDeviceOptions d;
        d.width = w;
        d.height = h;
        d.fullscreen = o.fullscreen;
        d.fps = o.fps;
        d.offscreen = o.headless;
        d.font = o.font;
        d.dataDir = std::filesystem::path(dbPath).parent_path();
        d.statsOverlay = o.dev && !o.headless;
        d.rasterCacheFolder = engine::sdl::RasterDiskCache::DefaultFolder();
        // --window or --fullscreen decide this run's window; otherwise it opens as it was left.
        d.rememberWindow = !o.headless && cli.count("--window") == 0 && !o.fullscreen;
        if (std::string error; !device.Open(engine, d, error)) {
            std::fprintf(stderr, "coopshot: %s\n", error.c_str());
            return 1;
        }
        device.screenshotKey().SetNoticeText([](const std::string& path) {
            std::string text = game::Translate("screenshot_saved");
            const auto at = text.find("{path}");
            return at == std::string::npos ? text + " " + path : text.replace(at, 6, path);
        });
    } else {
        engine::Screen::SetSize(w, h);
    }
    // Without pixels, labels are still fitted with the real font, as they would be drawn.
    engine::sdl::TextCache headlessFonts(nullptr, o.font, engine::sdl::TextCache::kDefaultBoldFont);
    engine::sdl::FontMeasurer headlessMeasurer(headlessFonts);
    if (std::string error; !needsPixels && headlessFonts.Open(error)) headlessMeasurer.Install();

    bool shotTaken = o.screenshot.empty();
    int shotResult = 0;
    if (!shotTaken) {
        device.SetAfterDraw([&] {
            if (shotTaken || engine::Time::time() + 1e-4 < o.screenshotAt) return;
            shotTaken = true;
            std::string error;
            if (!device.renderer().SavePng(o.screenshot, error)) {
                std::fprintf(stderr, "coopshot: %s\n", error.c_str());
                shotResult = 1;
            }
        });
    }

    soundsReady();
    if (o.autoplay.accuracy >= 0) game::AutoplayDirector::Install(o.autoplay);
    engine.scenes().LoadNow(o.scene.empty() ? app::StartScene() : o.scene);
    double firstFrameMs = 0;
    for (int frame = 0;; ++frame) {
        if (engine::QuitSignal::Requested()) break;
        if (o.frames >= 0 && frame >= o.frames) break;
        if (o.seconds > 0 && engine::Time::time() >= o.seconds) break;
        if (!o.screenshot.empty() && shotTaken && o.frames < 0 && o.seconds < 0) break;
        // A headless run waiting for a game time that a paused game never reaches gives up.
        if (o.headless && !shotTaken && engine::Time::unscaledTime() > o.screenshotAt + kHeadlessGrace) break;
        if (needsPixels) {
            if (!device.RunFrame()) break;
            if (frame == 0) firstFrameMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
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
    // A warning that came every frame was written only now and then; its full count goes last.
    engine::Debug::ReportRepeats();
    // Whatever the last scene changed (settings, achievement progress) reaches the disk.
    const bool saved = services.preferences().IsPersistent() && services.preferences().Save();
    engine::QuitSignal::Finished();
    if (o.stats) {
        std::printf("{\"startup\":{\"main_to_first_frame_ms\":%.1f,\"sound_synthesis_ms\":%.1f}}\n", firstFrameMs,
                    services.sounds().lastLoadSeconds() * 1000);
        for (const std::string& line : engine::FrameStats::Instance().JsonLines()) std::printf("%s\n", line.c_str());
    }
    if (const int sig = engine::QuitSignal::Signal()) {
        std::fprintf(stderr, "coopshot: stopped by signal %d; %s\n", sig,
                     saved ? "progress saved" : "progress could not be saved");
        return 128 + sig;
    }
    if (!shotTaken) {
        std::fprintf(stderr,
                     "coopshot: game time %.2f s was not reached (the run ended, or the game stood paused at %.2f s); "
                     "no screenshot was written\n",
                     o.screenshotAt, engine::Time::time());
        return 1;
    }
    return shotResult != 0 ? shotResult : engine.exitStatus();
}
