#pragma once
// Where the game's data files live, and reading them.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class Resources final {
public:
    /// The resources folder (the source tree's or the installed one).
    static void SetRoot(std::string root);
    static const std::string& root();
    /// Absolute path of a file below the resources folder.
    static std::string Path(const std::string& relative);
    static bool Exists(const std::string& relative);
    /// The whole text of a file below the resources folder; nullopt with `error` set if unreadable.
    static std::optional<std::string> LoadText(const std::string& relative, std::string* error = nullptr);
    /// A JSON document below the resources folder. A missing or malformed file (or one whose
    /// root is not an object) is a fatal configuration error: one line naming the file, then
    /// exit. Data files are better read field by field with DataFile::ReadOrDie.
    static nlohmann::json LoadJsonOrDie(const std::string& relative);

    /// What the search for the resources folder starts from.
    struct Search {
        /// The running program's own file.
        std::filesystem::path program;
        /// $XDG_DATA_DIRS as found; empty means /usr/local/share:/usr/share.
        std::string dataDirs;
        /// The resources of the source tree the program was built from (a development fallback).
        std::filesystem::path sourceTree;
        /// The folder the program was built in: a program still inside it is a development build.
        std::filesystem::path buildTree;
    };
    /// The folders that may hold the resources, in the order they are tried: the data folder
    /// next to the program (bin/../share/coopshot), each $XDG_DATA_DIRS entry's coopshot folder,
    /// then the source tree. A program still in its build folder tries its source tree first, so
    /// a developer never runs new code on an installed copy's older data.
    static std::vector<std::filesystem::path> Candidates(const Search& search);
    /// The first candidate that holds the resources, or empty when none does.
    static std::filesystem::path Find(const Search& search);
    /// The search for this program: its file as the system reports it (argv[0] only as a last
    /// resort, since a program started from $PATH gets its bare name there) and the environment.
    static Search SearchFor(const std::string& argv0);
    /// $COOPSHOT_RESOURCES if set, else Find(SearchFor(argv0)); empty when nothing was found.
    static std::string DefaultRoot(const std::string& argv0);
    /// The file whose presence marks a folder as the resources folder.
    static constexpr const char* kMarker = "input.json";
};

}  // namespace engine
