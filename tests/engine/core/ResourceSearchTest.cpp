// Finding the game's data: next to the program (an installed copy, whatever its prefix), then
// each $XDG_DATA_DIRS folder, then the source tree; a program still in its build folder uses its
// source tree first. A folder counts only if it really holds the data.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Resources.h"

namespace engine::testing {
namespace {
namespace fs = std::filesystem;

// Folders of a machine, below one temporary root:
//   usr/bin/coopshot, usr/share/coopshot       an installed copy
//   opt/a/coopshot, opt/b/coopshot             two $XDG_DATA_DIRS entries
//   src/resources, src/build/coopshot          a source tree and its build
struct LookupCase {
    const char* name;
    const char* program;               // relative to the root
    std::vector<const char*> present;  // data folders that hold the data
    const char* dataDirs;              // ':'-separated, $ROOT replaced by the root
    const char* expected;              // relative to the root; "" = nothing found
};

class ResourceLookup : public ::testing::TestWithParam<LookupCase> {
protected:
    fs::path root;
    ResourceLookup() {
        std::string pattern = (fs::temp_directory_path() / "coopshot-res-XXXXXX").string();
        if (mkdtemp(pattern.data())) root = fs::canonical(pattern);
    }
    ~ResourceLookup() override {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    void Touch(const fs::path& file) {
        fs::create_directories(file.parent_path());
        std::ofstream(file) << "{}";
    }
    std::string Expand(std::string text) const {
        for (std::size_t at; (at = text.find("$ROOT")) != std::string::npos;) text.replace(at, 5, root.string());
        return text;
    }
};

TEST_P(ResourceLookup, TheFirstFolderThatHoldsTheDataWins) {
    const LookupCase& c = GetParam();
    // Every folder exists; only the present ones hold the data.
    for (const char* dir : {"usr/share/coopshot", "opt/a/coopshot", "opt/b/coopshot", "src/resources"})
        fs::create_directories(root / dir);
    for (const char* dir : c.present) Touch(root / dir / Resources::kMarker);
    Touch(root / c.program);

    Resources::Search search;
    search.program = root / c.program;
    search.dataDirs = Expand(c.dataDirs);
    search.sourceTree = root / "src/resources";
    search.buildTree = root / "src/build";
    const fs::path found = Resources::Find(search);
    EXPECT_EQ(found, std::string(c.expected).empty() ? fs::path{} : root / c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Machines, ResourceLookup,
    ::testing::Values(
        LookupCase{"InstalledNextToTheProgram",
                   "usr/bin/coopshot",
                   {"usr/share/coopshot", "opt/a/coopshot", "src/resources"},
                   "$ROOT/opt/a",
                   "usr/share/coopshot"},
        LookupCase{"InstalledCopyMovedElsewhere",
                   "home/p/games/bin/coopshot",
                   {"home/p/games/share/coopshot"},
                   "$ROOT/opt/a",
                   "home/p/games/share/coopshot"},
        LookupCase{"DataDirsInTheirOrder",
                   "usr/bin/coopshot",
                   {"opt/a/coopshot", "opt/b/coopshot"},
                   "$ROOT/opt/b:$ROOT/opt/a",
                   "opt/b/coopshot"},
        LookupCase{"EmptyAndRelativeDataDirsAreSkipped",
                   "usr/bin/coopshot",
                   {"opt/a/coopshot"},
                   ":opt/b:$ROOT/opt/a/",
                   "opt/a/coopshot"},
        LookupCase{"AFolderWithoutTheDataIsPassedOver",
                   "usr/bin/coopshot",
                   {"opt/b/coopshot"},
                   "$ROOT/opt/a:$ROOT/opt/b",
                   "opt/b/coopshot"},
        LookupCase{"SourceTreeIsTheLastResort", "usr/bin/coopshot", {"src/resources"}, "$ROOT/opt/a", "src/resources"},
        LookupCase{"ABuildTreeProgramUsesItsSourceBeforeAnInstalledCopy",
                   "src/build/coopshot",
                   {"opt/a/coopshot", "src/resources"},
                   "$ROOT/opt/a",
                   "src/resources"},
        LookupCase{"NothingHoldsTheData", "usr/bin/coopshot", {}, "$ROOT/opt/a", ""}),
    [](const ::testing::TestParamInfo<LookupCase>& test) { return std::string(test.param.name); });

TEST(ResourceCandidates, UnsetDataDirsMeansTheStandardSystemFolders) {
    Resources::Search search;
    search.program = "/opt/game/bin/coopshot";
    const auto candidates = Resources::Candidates(search);
    const std::vector<fs::path> expected{"/opt/game/share/coopshot", "/usr/local/share/coopshot",
                                         "/usr/share/coopshot"};
    EXPECT_EQ(candidates, expected);
}

TEST(ResourceCandidates, ThisProgramIsFoundFromTheSystemNotFromItsCommandName) {
    // Started from $PATH, argv[0] is a bare name that says nothing about where the program is.
    const Resources::Search search = Resources::SearchFor("coopshot");
    ASSERT_FALSE(search.program.empty());
    EXPECT_TRUE(search.program.is_absolute());
    EXPECT_TRUE(fs::exists(search.program));
}

}  // namespace
}  // namespace engine::testing
