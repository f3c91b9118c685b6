#pragma once
// Reads one JSON data file: the file is read and parsed, its root must be an object, and the
// root is handed to a reading function with a JsonReader. Every problem comes back as one line
// that starts with the file's path, in the same words for every file:
//   /usr/share/coopshot/levels.json: field "levels[9].walkingEnemyMin": expected a number from 0 to 1, got "low"
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/JsonReader.h"

namespace engine {

class DataFile final {
public:
    DataFile() = delete;
    using Reading = std::function<void(JsonReader& root)>;

    /// Reads and parses `file` into `document`: "" or one line naming the file (cannot be read,
    /// not valid JSON, a number too large for any range, or not an object at the top).
    static std::string Parse(const std::filesystem::path& file, nlohmann::json& document);
    /// The same for text already in memory; `label` names it in messages.
    static std::string ParseText(std::string_view text, std::string_view label, nlohmann::json& document);
    /// Parses `file` and hands its root to `read`: "" when the file is whole, else the one line.
    static std::string Read(const std::filesystem::path& file, const Reading& read);
    static std::string ReadText(std::string_view text, std::string_view label, const Reading& read);
    /// A parsed document read the same way (`label` names it).
    static std::string ReadDocument(const nlohmann::json& document, std::string_view label, const Reading& read);
    /// Read() of a file below Resources::root(); a problem stops the game with its line.
    static void ReadOrDie(const std::string& relative, const Reading& read);
};

}  // namespace engine
