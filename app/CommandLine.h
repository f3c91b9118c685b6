#pragma once
// What the command line asks for, read and checked before anything starts.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/device/sdl/TextCache.h"
#include "game/autoplay/AutoplaySettings.h"

namespace app {

struct Options {
    /// When the program started, for the start-up figure of --stats.
    std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();
    bool help = false;
    bool version = false;
    /// The program as it was started (argv[0]); its folder leads to the installed data.
    std::string program;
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
    bool windowGiven = false;
    bool fullscreen = false;
    bool mute = false;
    int fps = 60;
    bool offline = false;
    std::string openScreen;
    game::AutoplaySettings autoplay;
    std::string font = engine::sdl::TextCache::kDefaultFont;
    std::string soundSheet;
    bool checkLayout = false;
    /// A replay file to watch, to check, or a kept replay to write out (LEVEL and FILE).
    std::string replay;
    int replaySpeed = 1;
    std::string verifyReplay;
    std::vector<std::string> replayExport;
};

struct CommandLine {
    Options options;
    /// Set when the program ends without running: 0 after --help or --version, 2 after a bad argument.
    std::optional<int> exitStatus;
};

/// Reads the arguments. --help and --version print and end the program; a bad value gives one line
/// on stderr naming the option, an unknown argument a line naming it and where to look.
/// COOPSHOT_FONT stands in for a --font not given.
CommandLine ParseCommandLine(int argc, const char* const* argv);

/// The checks that need the scenes registered and the data folder chosen: the window size (read into
/// width and height), the scene's name, the screenshot's folder, the data folder. Returns the exit
/// status of a refused argument, with its line written.
std::optional<int> CheckOptions(const Options& options, int& width, int& height);

/// Standard output reaches its file before the program ends with `status`; when it cannot (a full
/// disk, a closed pipe), says so and gives a failing status.
int FinishOutput(int status);

/// Writes "coopshot: MESSAGE" on stderr and gives the exit status of a bad argument (2).
int Usage(const std::string& message);

}  // namespace app
