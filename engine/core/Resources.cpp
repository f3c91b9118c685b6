#include "engine/core/Resources.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Debug.h"

namespace engine {
namespace {
#ifdef COOPSHOT_SOURCE_RESOURCES
std::string resourceRoot = COOPSHOT_SOURCE_RESOURCES;
#else
std::string resourceRoot = "resources";
#endif
}  // namespace

void Resources::SetRoot(std::string root) { resourceRoot = std::move(root); }
const std::string& Resources::root() { return resourceRoot; }

std::string Resources::Path(const std::string& relative) {
    return (std::filesystem::path(resourceRoot) / relative).string();
}

bool Resources::Exists(const std::string& relative) {
    std::error_code ec;
    return std::filesystem::is_regular_file(Path(relative), ec);
}

std::optional<std::string> Resources::LoadText(const std::string& relative, std::string* error) {
    std::ifstream in(Path(relative), std::ios::binary);
    if (!in) {
        if (error) *error = fmt::format("{}: cannot be read (missing or not permitted)", Path(relative));
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

nlohmann::json Resources::LoadJsonOrDie(const std::string& relative) {
    std::string error;
    auto text = LoadText(relative, &error);
    if (!text) Debug::Fatal(error);
    auto doc = nlohmann::json::parse(*text, nullptr, false);
    if (doc.is_discarded()) Debug::Fatal(fmt::format("{}: not valid JSON", Path(relative)));
    return doc;
}

std::string Resources::DefaultRoot(const std::string& programPath) {
    if (const char* env = std::getenv("COOPSHOT_RESOURCES"); env && *env) return env;
    std::error_code ec;
    auto exe = std::filesystem::weakly_canonical(programPath, ec);
    if (!ec) {
        auto installed = exe.parent_path().parent_path() / "share" / "coopshot" / "resources";
        if (std::filesystem::is_directory(installed, ec)) return installed.string();
    }
    return resourceRoot;
}

}  // namespace engine
