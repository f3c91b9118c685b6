#pragma once
// Where the game's data files live, and reading them.
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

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
    /// A JSON document below the resources folder. A missing or malformed file is a fatal
    /// configuration error: one line naming the file (and the parser's position), then exit.
    static nlohmann::json LoadJsonOrDie(const std::string& relative);
    /// Finds the resources folder: $COOPSHOT_RESOURCES, then next to the program
    /// (../share/coopshot/resources), then the source tree the program was built from.
    static std::string DefaultRoot(const std::string& programPath);
};

}  // namespace engine
