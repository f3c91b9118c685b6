/*
 * Locates the data folder and reads files below it. DefaultRoot takes a folder from the
 * environment or has SearchFor gather the facts about this process, Candidates turn them into an
 * ordered list, and Find pick the first folder that holds the marker file. The result is only
 * returned; SetRoot has to be called for Path and the loaders to use it.
 */
#include "engine/core/Resources.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/DataFile.h"
#include "engine/core/Debug.h"

namespace engine {
namespace {
#ifdef COOPSHOT_SOURCE_RESOURCES
std::string resourceRoot = COOPSHOT_SOURCE_RESOURCES;
#else
std::string resourceRoot = "resources";
#endif
// Where an installed program's data folder lies, seen from the folder of the program.
#ifdef COOPSHOT_DATA_FROM_BIN
constexpr const char* kDataFromBin = COOPSHOT_DATA_FROM_BIN;
#else
// Relative to the program's folder, so /usr/bin leads to /usr/share/coopshot.
constexpr const char* kDataFromBin = "../share/coopshot";
#endif
}  // namespace

void Resources::SetRoot(std::string root) { resourceRoot = std::move(root); }
const std::string& Resources::root() { return resourceRoot; }

std::string Resources::Path(const std::string& relative) {
    // An absolute argument replaces the root instead of being appended to it.
    return (std::filesystem::path(resourceRoot) / relative).string();
}

bool Resources::Exists(const std::string& relative) {
    std::error_code ec;
    // The error code form reports failure as false instead of throwing. A folder does not count as
    // existing.
    return std::filesystem::is_regular_file(Path(relative), ec);
}

std::optional<std::string> Resources::LoadText(const std::string& relative, std::string* error) {
    // Binary mode keeps the bytes as they are, without line-ending translation.
    std::ifstream in(Path(relative), std::ios::binary);
    if (!in) {
        if (error) *error = fmt::format("{}: cannot be read (missing or not permitted)", Path(relative));
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    // An empty file gives an empty string; only a file that cannot be opened gives nullopt.
    return text.str();
}

nlohmann::json Resources::LoadJsonOrDie(const std::string& relative) {
    nlohmann::json doc;
    // An empty string from Parse means success.
    if (const std::string error = DataFile::Parse(Path(relative), doc); !error.empty()) Debug::Fatal(error);
    return doc;
}

std::vector<std::filesystem::path> Resources::Candidates(const Search& search) {
    namespace fs = std::filesystem;
    std::vector<fs::path> found;
    std::error_code programError, buildError;
    fs::path program;
    // Resolves symlinks, so the comparison with the build tree works on real paths, and accepts a
    // path whose end does not exist.
    if (!search.program.empty()) program = fs::weakly_canonical(search.program, programError);
    if (programError) program.clear();
    if (!program.empty() && !search.sourceTree.empty() && !search.buildTree.empty()) {
        const fs::path build = fs::weakly_canonical(search.buildTree, buildError);
        const fs::path inside = program.lexically_relative(build);
        // With build tree /b, the program /b/bin/game gives "bin/game" and is inside, while
        // /usr/bin/game gives "../usr/bin/game" and is not. A program run from its build tree thus
        // prefers the source data to an installed copy.
        if (!buildError && !inside.empty() && *inside.begin() != "..") found.push_back(search.sourceTree);
    }
    if (!program.empty()) found.push_back((program.parent_path() / kDataFromBin).lexically_normal());
    const std::string dirs = search.dataDirs.empty() ? "/usr/local/share:/usr/share" : search.dataDirs;
    // For "/a:/b" the entries start at 0 and 3, and the next start, 6, passes the size of 5 and
    // ends the loop. Empty entries are dropped below as not absolute.
    for (std::size_t start = 0; start <= dirs.size();) {
        std::size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        const fs::path dir(dirs.substr(start, end - start));
        // Relative entries are not allowed in the list, so they are skipped, not resolved.
        if (dir.is_absolute()) found.push_back((dir / "coopshot").lexically_normal());
        start = end + 1;
    }
    // The last resort for a program outside the build tree. It may repeat the first entry, which
    // doesn't change what Find returns.
    if (!search.sourceTree.empty()) found.push_back(search.sourceTree);
    return found;
}

std::filesystem::path Resources::Find(const Search& search) {
    std::error_code ec;
    for (const auto& dir : Candidates(search))
        if (std::filesystem::is_regular_file(dir / kMarker, ec)) return dir;
    // An empty path means that no candidate holds the marker.
    return {};
}

Resources::Search Resources::SearchFor(const std::string& argv0) {
    Search search;
    std::error_code ec;
    search.program = std::filesystem::read_symlink("/proc/self/exe", ec);
    // A name without a slash was found through PATH, so resolving it against the current folder
    // would point to the wrong place.
    if (ec && argv0.find('/') != std::string::npos) search.program = std::filesystem::absolute(argv0, ec);
    if (const char* dirs = std::getenv("XDG_DATA_DIRS")) search.dataDirs = dirs;
#ifdef COOPSHOT_SOURCE_RESOURCES
    search.sourceTree = COOPSHOT_SOURCE_RESOURCES;
#endif
#ifdef COOPSHOT_BUILD_TREE
    search.buildTree = COOPSHOT_BUILD_TREE;
#endif
    return search;
}

std::string Resources::DefaultRoot(const std::string& argv0) {
    // A variable set to nothing counts as unset. Otherwise its folder is taken as it is, without
    // looking for the marker.
    if (const char* env = std::getenv("COOPSHOT_RESOURCES"); env && *env) return env;
    return Find(SearchFor(argv0)).string();
}

}  // namespace engine
