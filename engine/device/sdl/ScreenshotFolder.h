#pragma once
// Where a screenshot the player takes goes: the user's pictures folder, else the game's data
// folder. Kept apart from the device so the choice can be tried on any set of folders.
#include <ctime>
#include <filesystem>
#include <string>

namespace engine::sdl {

class ScreenshotFolder final {
public:
    /// What the choice depends on.
    struct Places {
        /// $XDG_PICTURES_DIR, if set.
        std::string picturesEnv;
        /// The user's folder list, $XDG_CONFIG_HOME/user-dirs.dirs (~/.config/user-dirs.dirs).
        std::filesystem::path userDirsFile;
        std::filesystem::path home;
        /// The game's data folder (where the save file lives).
        std::filesystem::path dataDir;
    };
    static Places FromEnvironment(const std::filesystem::path& dataDir);

    /// The pictures folder ($XDG_PICTURES_DIR, else the one user-dirs.dirs names) when it exists;
    /// else the data folder; empty when neither is known.
    static std::filesystem::path Choose(const Places& places);
    /// The pictures folder that user-dirs.dirs names, or empty (no file, no entry, or the entry
    /// is the home folder itself, which is how that file says "no such folder").
    static std::filesystem::path FromUserDirs(const std::filesystem::path& file, const std::filesystem::path& home);
    /// A file in `folder` named after the local time `when` (coopshot-2024-05-01_12-34-56.png)
    /// that does not exist yet: a second shot in the same second gets -2, -3, ...
    static std::filesystem::path NewFile(const std::filesystem::path& folder, std::time_t when);
};

}  // namespace engine::sdl
