// coopshot: reads the command line, picks the device, registers the scenes and runs the game.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <regex>
#include <string>
#include <thread>

#include <CLI/CLI.hpp>

#include "app/SceneRegistry.h"
#include "engine/audio/Clips.h"
#include "engine/audio/RecordingAudioDevice.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/FrameStats.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/device/headless/EngineSetup.h"
#if __has_include("engine/device/sdl/OpenALAudioDevice.h")
#include "engine/device/sdl/OpenALAudioDevice.h"
#define COOPSHOT_HAVE_OPENAL 1
#endif
#include "engine/device/sdl/RasterDiskCache.h"
#include "engine/device/sdl/SdlDevice.h"
#include "engine/prefs/PreferencesStore.h"
#include "engine/render/Screen.h"
#include "game/LaunchOptions.h"
#include "game/actors/EnemyKindConfig.h"
#include "game/core/GameConfig.h"
#include "game/i18n/Lang.h"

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
    float autoplay = -1;
    float autoplayPauseAt = -1;
    bool autoplayQuit = false;
    std::string font = engine::sdl::TextCache::kDefaultFont;
};

// Real seconds a headless screenshot run may wait beyond the asked-for game time.
constexpr double kHeadlessGrace = 15;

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
    if (!std::filesystem::is_directory(engine::Resources::root()))
        return Usage("--resources: '" + engine::Resources::root() + "' is not a folder");
    return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
    const auto started = std::chrono::steady_clock::now();
    Options o;
    CLI::App cli{"Coop Shot: a shooting gallery with chickens in costumes"};
    cli.add_option("--scene", o.scene, "Scene to start in (default: the intro)");
    cli.add_option("--level", o.level, "Level to play in the level scene (0 to 14)")->check(CLI::Range(0, 14));
    cli.add_flag("--headless", o.headless, "No window and no sound; runs as fast as it can");
    cli.add_option("--frames", o.frames, "Stop after this many frames")->check(CLI::PositiveNumber);
    cli.add_option("--seconds", o.seconds, "Stop after this many seconds of game time")->check(CLI::PositiveNumber);
    auto* shot = cli.add_option("--screenshot", o.screenshot, "Write a PNG of the frame at --at seconds");
    cli.add_option("--at", o.screenshotAt, "Game time of the screenshot, in seconds")->check(CLI::NonNegativeNumber)->needs(shot);
    cli.add_option("--seed", o.seed, "Seed of the game's random numbers");
    cli.add_flag("--dev", o.dev, "Development build behaviour: diagnostic log lines, debug inputs, frame figures on screen");
    cli.add_flag("--stats", o.stats, "At exit, print one JSON line of frame-time figures per scene played");
    cli.add_option("--data-dir", o.dataDir, "Folder of the save file (default: $XDG_DATA_HOME/coopshot)");
    cli.add_option("--resources", o.resources, "Folder of the game's resources");
    cli.add_option("--lang", o.lang, "Interface language: English, French, German, Spanish, Italian, Portuguese, Dutch")
        ->check(CLI::IsMember({"English", "French", "German", "Spanish", "Italian", "Portuguese", "Dutch"}));
    cli.add_option("--window", o.window, "Window size, WIDTHxHEIGHT");
    cli.add_flag("--fullscreen", o.fullscreen, "Start in borderless full screen (F11 or Alt+Enter toggles)");
    cli.add_flag("--mute", o.mute, "No sound");
    cli.add_option("--fps", o.fps, "Frames per second")->check(CLI::Range(10, 480));
    cli.add_flag("--offline", o.offline, "Game services sign-in fails");
    cli.add_option("--autoplay", o.autoplay, "A bot plays the level with this accuracy (0 to 1)")->check(CLI::Range(0.0, 1.0));
    cli.add_option("--autoplay-pause-at", o.autoplayPauseAt, "The bot pauses the level at this game time")
        ->check(CLI::NonNegativeNumber);
    cli.add_flag("--autoplay-quit", o.autoplayQuit, "After pausing, the bot opens the quit dialog");
    cli.add_option("--font", o.font, "TrueType font for every text");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        const int rc = cli.exit(e);
        return rc == 0 ? 0 : 2;
    }
    o.seedGiven = cli.count("--seed") > 0;
    if (const char* font = std::getenv("COOPSHOT_FONT"); font && *font && cli.count("--font") == 0) o.font = font;

    if (o.dev) engine::Debug::SetDevelopmentBuild(true);
    engine::Resources::SetRoot(o.resources.empty() ? engine::Resources::DefaultRoot(argv[0]) : o.resources);
    engine::Random::InitState(o.seedGiven ? o.seed : static_cast<std::uint64_t>(std::time(nullptr)));

    auto& launch = game::LaunchOptions::current();
    launch.level = o.level;
    launch.language = o.lang;
    launch.autoplayAccuracy = o.autoplay;
    launch.autoplayPauseAt = o.autoplayPauseAt;
    launch.autoplayQuitAfterPause = o.autoplayQuit;
    launch.offline = o.offline;

    engine::Engine engine;
    app::RegisterScenes();
    int w = 0, h = 0;
    if (auto rc = Validate(o, w, h)) return *rc;

    engine::EngineServices services;
    const std::string dbPath = o.dataDir.empty() ? engine::PreferencesStore::DefaultPath().string()
                                                 : engine::PreferencesStore::PathInDataDir(o.dataDir).string();
    if (std::string error; !services.OpenPreferences(dbPath, error)) {
        if (!o.dataDir.empty()) return Usage("--data-dir: " + error);
        engine::Debug::Warning(error + " (progress will not be kept this time)");
    }
    // The sounds are synthesised (tens of milliseconds) while the rest starts up: the data files,
    // the audio device, the window. Scenes look their clips up when built, so the first scene
    // waits for them; a broken sound file still stops the game with its one message.
    std::string soundError;
    std::jthread synthesis([&] { soundError = services.sounds().Load(engine::Resources::Path("sounds.json")); });
    auto soundsReady = [&] {
        if (!synthesis.joinable()) return;
        synthesis.join();
        if (!soundError.empty()) engine::Debug::Fatal(soundError);
        engine::Clips::Use(&services.sounds());
        engine::Debug::DevLog(fmt::format("Synthesised {} sounds in {:.0f} ms", services.sounds().names().size(),
                                          services.sounds().lastLoadSeconds() * 1000.0));
    };
    // The game's data files are read here once, so a broken one stops the game before the
    // first scene rather than after the intro.
    game::Lang("languages", "English");
    game::GameConfig::Levels();
    game::GameConfig::Weapons();
    game::GameConfig::Achievements();
    game::GameConfig::OfferedTargetingTypes();
    game::EnemyKindConfig::LoadAllOrDie();
    if (o.headless || o.mute) {
        services.UseAudio(o.headless ? std::make_unique<engine::RecordingAudioDevice>() : nullptr);
    } else {
#ifdef COOPSHOT_HAVE_OPENAL
        std::string warning;
        auto device = engine::sdl::OpenALAudioDevice::Open(warning);
        if (!device) engine::Debug::Warning("no sound: " + warning);
        services.UseAudio(std::move(device));
#endif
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
        d.statsOverlay = o.dev && !o.headless;
        d.rasterCacheFolder = engine::sdl::RasterDiskCache::DefaultFolder();
        if (std::string error; !device.Open(engine, d, error)) {
            std::fprintf(stderr, "coopshot: %s\n", error.c_str());
            return 1;
        }
    } else {
        engine::Screen::SetSize(w, h);
    }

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
    engine.scenes().LoadNow(o.scene.empty() ? app::StartScene() : o.scene);
    double firstFrameMs = 0;
    for (int frame = 0;; ++frame) {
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
    // Whatever the last scene changed (settings, achievement progress) reaches the disk.
    if (services.preferences().IsPersistent()) services.preferences().Save();
    if (o.stats) {
        std::printf("{\"startup\":{\"main_to_first_frame_ms\":%.1f,\"sound_synthesis_ms\":%.1f}}\n", firstFrameMs,
                    services.sounds().lastLoadSeconds() * 1000);
        for (const std::string& line : engine::FrameStats::Instance().JsonLines()) std::printf("%s\n", line.c_str());
    }
    if (!shotTaken) {
        std::fprintf(stderr,
                     "coopshot: game time %.2f s was not reached (the run ended, or the game stood paused at %.2f s); "
                     "no screenshot was written\n",
                     o.screenshotAt, engine::Time::time());
        return 1;
    }
    return shotResult;
}
