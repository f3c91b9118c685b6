/*
 * Turns the arguments into an Options value and answers a refused one with a line on stderr and an
 * exit status. The work comes in two stages: ParseCommandLine lets CLI11 write through the
 * references that AddOptions sets up, and CheckOptions later tests what depends on the registered
 * scenes and the resources root, filling in the window size on the way. In both stages an empty
 * optional means that the program may go on.
 */
#include "app/CommandLine.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <regex>
#include <vector>

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include "app/BuildInfo.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"

namespace app {

namespace {

// The largest window the game draws whole (8K): its level pictures stay within a raster's
// largest side, and its frame and pictures within the memory of an ordinary machine.
constexpr int kMaxWindowWidth = 7680, kMaxWindowHeight = 4320;
// --seconds and --at: a day of game time; beyond it a run is a mistake, not a test.
constexpr double kMaxGameSeconds = 24.0 * 60 * 60;

// Values that would make a run never end ("nan", "inf", "-1" read as 2^64 - 1, an empty path
// taken for "not given") are refused where they are read, with one line naming the option.
const CLI::Validator kFinite(
    [](std::string& text) -> std::string {
        double value = 0;
        // The conversion accepts "nan" and "inf", hence the second test. NaN compares false with
        // every bound, so a range check cannot be relied on to stop it, and a time limit of NaN
        // would never be reached.
        if (!CLI::detail::lexical_cast(text, value) || !std::isfinite(value))
            return "expected a finite number, got '" + text + "'";
        // CLI11 takes an empty string from a validator as acceptance and other text as the reason
        // for a refusal.
        return {};
    },
    "NUMBER");
const CLI::Validator kWholeNumber(
    [](std::string& text) -> std::string {
        std::uint64_t value = 0;
        const char* end = text.data() + text.size();
        const auto [at, error] = std::from_chars(text.data(), end, value);
        // For an unsigned type from_chars accepts no sign and reports overflow through error. It
        // stops quietly at the first foreign character: "12abc" gives 12 with at on the 'a', so
        // only at == end proves that the whole text was a number.
        if (text.empty() || error != std::errc() || at != end)
            return "expected a whole number from 0 to 18446744073709551615, got '" + text + "'";
        return {};
    },
    "UINT");
const CLI::Validator kNotEmpty(
    [](std::string& text) -> std::string { return text.empty() ? "expected a path, got an empty text" : ""; }, "PATH");

// Matches the whole text, so "1920x1080" gives 1920 and 1080 while "1920X1080" is refused. A size
// that matches but is too small, such as 100x100, is still written to w and h before false comes
// back, so callers must go by the result.
bool ParseWindow(const std::string& text, int& w, int& h) {
    std::smatch m;
    // Five digits a side at most keep the value within 99999, which std::stoi can hold without
    // throwing.
    static const std::regex pattern(R"((\d{2,5})x(\d{2,5}))");
    if (!std::regex_match(text, m, pattern)) return false;
    w = std::stoi(m[1]);
    h = std::stoi(m[2]);
    return w >= 160 && h >= 120;
}

// Parsing writes straight into o, so both objects must stay alive until it is over, and a field
// whose option is absent keeps its default. Checks run on given values only, which lets a default
// lie outside its range, such as -1 for level.
void AddOptions(CLI::App& cli, Options& o) {
    // --help and --version act only once the whole line is read, so that "--version --bogus" is
    // refused like any other unknown option.
    cli.set_help_flag();
    cli.add_flag("-h,--help", o.help, "Print this help message and exit");
    cli.add_flag("--version", o.version, "Print the version and the commit it was built from");
    cli.add_option("--scene", o.scene, "Scene to start in (default: the intro)");
    cli.add_option("--level", o.level, "Level to play in the level scene (0 to 14)")->check(CLI::Range(0, 14));
    cli.add_flag("--headless", o.headless, "No window and no sound; runs as fast as it can");
    // RunFrames reads a negative count as no limit, and 0 would stop it before the first frame;
    // neither can be asked for here.
    cli.add_option("--frames", o.frames, "Stop after this many frames")->check(CLI::PositiveNumber);
    // The range alone would admit 0, which RunFrames does not treat as a limit, so such a run
    // would not stop by time. With the checks together 86400 passes, while 0 and 86401 do not.
    cli.add_option("--seconds", o.seconds, "Stop after this many seconds of game time (at most a day)")
        ->check(kFinite)
        ->check(CLI::PositiveNumber)
        ->check(CLI::Range(0.0, kMaxGameSeconds));
    auto* shot =
        cli.add_option("--screenshot", o.screenshot, "Write a PNG of the frame at --at seconds")->check(kNotEmpty);
    cli.add_option("--at", o.screenshotAt, "Game time of the screenshot, in seconds (at most a day)")
        ->check(kFinite)
        ->check(CLI::Range(0.0, kMaxGameSeconds))
        ->needs(shot);
    cli.add_option("--seed", o.seed, "Seed of the game's random numbers")->check(kWholeNumber);
    cli.add_flag("--dev", o.dev,
                 "Development build behaviour: diagnostic log lines, debug inputs, frame figures on screen");
    cli.add_flag("--stats", o.stats, "At exit, print one JSON line of frame-time figures per scene played");
    cli.add_option("--data-dir", o.dataDir, "Folder of the save file (default: $XDG_DATA_HOME/coopshot)")
        ->check(kNotEmpty);
    cli.add_option("--resources", o.resources, "Folder of the game's resources");
    cli.add_option("--lang", o.lang, "Interface language: English, French, German, Spanish, Italian, Portuguese, Dutch")
        ->check(CLI::IsMember({"English", "French", "German", "Spanish", "Italian", "Portuguese", "Dutch"}));
    cli.add_option("--window", o.window, "Window size, WIDTHxHEIGHT");
    cli.add_flag("--fullscreen", o.fullscreen, "Start in borderless full screen (F11 or Alt+Enter toggles)");
    cli.add_flag("--mute", o.mute, "No sound");
    // The frame step is 1.0 / fps, about 16.7 ms at 60, so the lower bound also keeps the divisor
    // away from zero.
    cli.add_option("--fps", o.fps, "Frames per second")->check(CLI::Range(10, 480));
    cli.add_flag("--offline", o.offline, "Game services sign-in fails");
    cli.add_option("--open", o.openScreen, "Open a services screen over the first scene: achievements or leaderboards")
        ->check(CLI::IsMember({"achievements", "leaderboards"}));
    // RunGame installs the bot for an accuracy of 0 or more, so "--autoplay 0" still gives a bot.
    // The other --autoplay options need this one and are refused without it.
    auto* autoplay =
        cli.add_option("--autoplay", o.autoplay.accuracy, "A bot plays the level with this accuracy (0 to 1)")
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
    auto* neverFires = cli.add_flag("--autoplay-never-fires", o.autoplay.neverFires,
                                    "The bot never fires (it pans and waits until the eggs cover the screen)")
                           ->needs(autoplay);
    cli.add_flag("--autoplay-never-fires-wipes", o.autoplay.wipesWhenFull,
                 "The bot never fires at chickens, but fires the screen wipe each time the eggs fill the screen")
        ->needs(autoplay)
        ->excludes(neverFires);
    cli.add_flag("--autoplay-campaign", o.autoplay.campaign,
                 "After each result the bot goes on to the following level, through the completed scene, "
                 "until level select opens after the last level")
        ->needs(autoplay);
    cli.add_option("--font", o.font, "TrueType font for every text");
    cli.add_flag("--check-layout", o.checkLayout,
                 "Open every screen in every language at desktop sizes (1024x768, 1920x1080, 2560x1080, 3840x1080), "
                 "landscape phone sizes (844x390, 800x360) and a tablet size (1180x820) headless, print each label "
                 "that does not fit, each overlap, each element outside the window and each text too faint against "
                 "what it stands on, and at the phone sizes each button under 48 px, then stop (exit 1 if any)");
    cli.add_option("--sound-sheet", o.soundSheet,
                   "Write every sound as WAV and spectrogram PNG, one sheet of them and the levels table into this "
                   "folder, then stop");
    auto* replay = cli.add_option("--replay", o.replay,
                                  "Watch a replay file (Space pauses, Tab changes the speed, "
                                  "Escape leaves)")
                       ->check(kNotEmpty);
    cli.add_option("--replay-speed", o.replaySpeed, "Speed a replay starts at: 1, 2 or 4")
        ->check(CLI::IsMember({1, 2, 4}))
        ->needs(replay);
    // Run opens a single replay file and prefers the one to verify, so a --replay beside it would
    // be ignored without a word; the exclusion refuses the pair instead.
    cli.add_option("--verify-replay", o.verifyReplay,
                   "Play a replay file headless as fast as it goes and print one JSON line of its result; exit 0 when "
                   "it matches the recorded result, 1 when it does not, 2 for a damaged or foreign file")
        ->check(kNotEmpty)
        ->excludes(replay);
    // ExportReplay reads args[0] and args[1] without testing the size, so a lone LEVEL has to be
    // refused here. LEVEL itself stays text at this point and is checked there.
    cli.add_option("--replay-export", o.replayExport,
                   "Write the kept best run of LEVEL (0 to 14, or bonus for the flap game) to FILE, then stop")
        ->expected(2)
        ->type_name("LEVEL FILE")
        ->excludes(replay);
}

}  // namespace

int Usage(const std::string& message) {
    std::fprintf(stderr, "coopshot: %s\n", message.c_str());
    return 2;
}

// Looks at bad values first, then leftover arguments, then --help and --version, and returns at
// the first that settles the run. A line with both a bad value and an unknown option is therefore
// refused for the bad value.
CommandLine ParseCommandLine(int argc, const char* const* argv) {
    CommandLine line;
    Options& o = line.options;
    o.program = argc > 0 ? argv[0] : "coopshot";
    CLI::App cli{"Coop Shot: a shooting gallery with chickens in costumes"};
    AddOptions(cli, o);
    // Unknown arguments are collected rather than thrown, to be named the way other tools do.
    cli.allow_extras();
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // CLI11 also throws to signal its built-in help, but that flag was removed in AddOptions,
        // so what arrives here is a real refusal.
        line.exitStatus = Usage(e.what());
        return line;
    }
    if (const std::vector<std::string> extra = cli.remaining(); !extra.empty()) {
        const std::string& first = extra.front();
        std::fprintf(stderr, "coopshot: %s '%s'\nTry 'coopshot --help' for more information.\n",
                     first.starts_with("-") ? "unrecognized option" : "unexpected argument", first.c_str());
        line.exitStatus = 2;
        return line;
    }
    // By now the line has passed every check of the parse, so "--help --at 5" was already refused
    // for its absent --screenshot. With both flags given, help wins.
    if (o.help || o.version) {
        const std::string text = o.help ? cli.help() : "coopshot " COOPSHOT_VERSION " (commit " COOPSHOT_COMMIT ")\n";
        std::fputs(text.c_str(), stdout);
        line.exitStatus = 0;
        return line;
    }
    // The values cannot tell this: "--seed 0" and "--window 1280x720" equal the defaults, yet the
    // first must fix the random numbers and the second must override a remembered window or a
    // replay's own size.
    o.seedGiven = cli.count("--seed") > 0;
    o.windowGiven = cli.count("--window") > 0;
    if (const char* font = std::getenv("COOPSHOT_FONT"); font && *font && cli.count("--font") == 0) o.font = font;
    return line;
}

// Buffered text may fail only when it is flushed, while ferror still remembers an earlier write
// that failed.
int FinishOutput(int status) {
    // A full disk or a closed pipe must not pass for a printed result.
    if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return status;
    // Saved before the next call can change it.
    const int error = errno;
    std::fprintf(stderr, "coopshot: write error: %s\n",
                 error ? std::strerror(error) : "the output could not be written");
    // A status that already tells of a failure is kept: 0 becomes 1, but 2 stays 2.
    return status == 0 ? 1 : status;
}

// Run must register the scenes and set the resources root before this call. The width and height
// are of use only when the result is empty.
std::optional<int> CheckOptions(const Options& o, int& w, int& h) {
    // Each side has its own upper limit, so 7680x4320 passes but the same size upright, 4320x7680,
    // is refused for its height.
    if (!ParseWindow(o.window, w, h))
        return Usage("--window expects WIDTHxHEIGHT, for example 1920x1080 (at least 160x120), got '" + o.window + "'");
    // Beyond this the level's pictures outgrow what a raster may be (and the memory they take).
    if (w > kMaxWindowWidth || h > kMaxWindowHeight)
        return Usage(fmt::format("--window: {}x{} is larger than the {}x{} the game can draw", w, h, kMaxWindowWidth,
                                 kMaxWindowHeight));
    if (!o.scene.empty() && !engine::SceneManager::HasScene(o.scene)) {
        std::string names;
        for (auto& n : engine::SceneManager::SceneNames()) names += (names.empty() ? "" : ", ") + n;
        return Usage("--scene: no scene called '" + o.scene + "' (scenes: " + names + ")");
    }
    if (!o.screenshot.empty()) {
        // Made absolute first, because a bare "shot.png" has an empty parent path, which is no
        // folder; this way its parent is the current directory.
        auto dir = std::filesystem::absolute(o.screenshot).parent_path();
        std::error_code ec;
        // The error code keeps a failed lookup from throwing; it counts as a missing folder.
        if (!std::filesystem::is_directory(dir, ec))
            return Usage("--screenshot: folder '" + dir.string() + "' does not exist");
    }
    // An empty root without --resources means that the search found nothing, which needs another
    // message than a named folder that turns out wrong.
    if (o.resources.empty() && engine::Resources::root().empty())
        return Usage(
            "the game's data folder was not found (looked next to the program, in $XDG_DATA_DIRS and in "
            "the source tree); --resources or COOPSHOT_RESOURCES names it");
    if (!std::filesystem::is_directory(engine::Resources::root()))
        return Usage("--resources: '" + engine::Resources::root() + "' is not a folder");
    return std::nullopt;
}

}  // namespace app
