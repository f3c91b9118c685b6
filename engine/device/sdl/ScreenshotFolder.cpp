/*
 * Works out where a screenshot is written and under what name. FromEnvironment gathers the
 * candidate paths, Choose tries them in order of preference, and NewFile picks a free name in the
 * chosen folder. FromUserDirs is consulted only when the environment variable names no existing
 * folder. Nothing here creates a folder or a file, so the caller does both.
 */
#include "engine/device/sdl/ScreenshotFolder.h"

#include <cstdlib>
#include <fstream>
#include <system_error>

#include <fmt/format.h>

namespace engine::sdl {
namespace fs = std::filesystem;
namespace {

std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// A relative path is refused because it would depend on the working directory. The error_code
// overload makes an unreadable path count as "no" instead of throwing.
bool IsFolder(const fs::path& p) {
    std::error_code ec;
    return !p.empty() && p.is_absolute() && fs::is_directory(p, ec);
}

}  // namespace

ScreenshotFolder::Places ScreenshotFolder::FromEnvironment(const fs::path& dataDir) {
    Places places;
    places.picturesEnv = Env("XDG_PICTURES_DIR");
    places.home = Env("HOME");
    fs::path config = Env("XDG_CONFIG_HOME");
    // An unset variable is an empty path and so not absolute either, which brings both cases to
    // ~/.config. Without a home, config stays empty and Choose skips the file.
    if (!config.is_absolute()) config = places.home.empty() ? fs::path{} : places.home / ".config";
    if (!config.empty()) places.userDirsFile = config / "user-dirs.dirs";
    places.dataDir = dataDir;
    return places;
}

fs::path ScreenshotFolder::FromUserDirs(const fs::path& file, const fs::path& home) {
    std::ifstream in(file);
    std::string line;
    // The file is written by the desktop's own tool as shell assignments of one of two forms:
    // XDG_PICTURES_DIR="$HOME/Pictures" or XDG_PICTURES_DIR="/absolute/path".
    static constexpr std::string_view kKey = "XDG_PICTURES_DIR=\"";
    // A missing file fails the first getline and ends in the empty result below.
    for (int lines = 0; lines < 1000 && std::getline(in, line); ++lines) {
        const auto start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line.compare(start, kKey.size(), kKey) != 0) continue;
        const auto valueStart = start + kKey.size();
        const auto end = line.find('"', valueStart);
        if (end == std::string::npos) continue;
        std::string value = line.substr(valueStart, end - valueStart);
        fs::path folder;
        if (value.rfind("$HOME", 0) == 0) {
            if (home.empty()) return {};
            const std::string rest = value.substr(5);
            if (!rest.empty() && rest[0] != '/') continue;  // "$HOMEX" is some other variable
            // relative_path drops the leading slash: home / "/Pictures" would be just "/Pictures",
            // while home / "Pictures" lands inside home.
            folder = home / fs::path(rest).relative_path();
        } else {
            folder = value;
        }
        if (!folder.is_absolute()) continue;
        // Compared with a trailing separator on both, so "$HOME" and "$HOME/" both mean home.
        if ((folder / "").lexically_normal() == (home / "").lexically_normal()) return {};
        return folder.lexically_normal();
    }
    return {};
}

fs::path ScreenshotFolder::Choose(const Places& places) {
    if (IsFolder(places.picturesEnv)) return places.picturesEnv;
    if (!places.userDirsFile.empty())
        if (fs::path fromFile = FromUserDirs(places.userDirsFile, places.home); IsFolder(fromFile)) return fromFile;
    // Returned without checking that it exists.
    return places.dataDir;
}

fs::path ScreenshotFolder::NewFile(const fs::path& folder, std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d_%H-%M-%S", &local);
    std::error_code ec;
    fs::path file = folder / fmt::format("coopshot-{}.png", stamp);
    // Suffixes start at -2 and stop at -999.
    for (int n = 2; fs::exists(file, ec) && n < 1000; ++n) file = folder / fmt::format("coopshot-{}-{}.png", stamp, n);
    return file;
}

}  // namespace engine::sdl
