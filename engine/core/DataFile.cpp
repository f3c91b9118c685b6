/*
 * Turns JSON text into a document and runs a caller's reading function over its root. Files and
 * in-memory text both go through ParseText, then ReadDocument, and the first step to fail ends the
 * chain. An empty string means success; otherwise the one line starts with the label.
 */
#include "engine/core/DataFile.h"

#include <fstream>
#include <sstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/core/Resources.h"

namespace engine {
namespace {

// The parser's words without its "[json.exception.parse_error.101] " tag, on one line.
std::string ParserWords(const nlohmann::json::exception& e) {
    std::string text = e.what();
    if (const auto tag = text.find("] "); !text.empty() && text.front() == '[' && tag != std::string::npos)
        text.erase(0, tag + 2);
    // The cast keeps UTF-8 bytes above 0x7F, which would be negative in a signed char and turn
    // into spaces.
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x20) c = ' ';
    return text;
}

}  // namespace

std::string DataFile::ParseText(std::string_view text, std::string_view label, nlohmann::json& document) {
    try {
        document = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {  // a syntax error, or a number such as 1e999 that no type holds
        return fmt::format("{}: not valid JSON ({})", label, ParserWords(e));
    }
    if (!document.is_object()) {
        std::string error;
        // Built only for the message its constructor leaves in `error` when the root is not an
        // object.
        JsonReader root(document, "", error);
        return fmt::format("{}: {}", label, error);
    }
    return {};
}

// An empty file passes the open check and is then refused by the parser as invalid JSON.
std::string DataFile::Parse(const std::filesystem::path& file, nlohmann::json& document) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return fmt::format("{}: cannot be read (missing or not permitted)", file.string());
    std::ostringstream text;
    text << in.rdbuf();
    return ParseText(text.str(), file.string(), document);
}

// The reader holds problems in `error`, so it is checked both before `read` runs and after.
std::string DataFile::ReadDocument(const nlohmann::json& document, std::string_view label, const Reading& read) {
    std::string error;
    JsonReader root(document, "", error);
    if (error.empty()) read(root);
    return error.empty() ? std::string() : fmt::format("{}: {}", label, error);
}

std::string DataFile::ReadText(std::string_view text, std::string_view label, const Reading& read) {
    nlohmann::json document;
    if (std::string error = ParseText(text, label, document); !error.empty()) return error;
    return ReadDocument(document, label, read);
}

std::string DataFile::Read(const std::filesystem::path& file, const Reading& read) {
    nlohmann::json document;
    if (std::string error = Parse(file, document); !error.empty()) return error;
    return ReadDocument(document, file.string(), read);
}

// Debug::Fatal exits, or throws when SetFatalThrows is on, so the caller continues only after a
// successful read.
void DataFile::ReadOrDie(const std::string& relative, const Reading& read) {
    if (const std::string error = Read(Resources::Path(relative), read); !error.empty()) Debug::Fatal(error);
}

}  // namespace engine
