#pragma once
// Reads and validates the input configuration (JSON) through engine::DataFile. A broken file
// gives one line "<file>: field "<path>": expected <what>, got <value>", unknown fields included;
// nothing is half-applied.
#include <string>
#include <string_view>

#include "engine/input/InputConfig.h"

namespace engine {

class InputConfigReader final {
public:
    InputConfigReader() = delete;
    /// Parses `text`; on success fills `out` and answers "", otherwise answers the message and
    /// leaves `out` untouched. `fileLabel` names the file in messages.
    static std::string Read(std::string_view text, std::string_view fileLabel, InputConfig& out);
    /// Reads the file at `path` (a missing or unreadable file is reported the same way).
    static std::string ReadFile(const std::string& path, InputConfig& out);
};

}  // namespace engine
