// Two copies of the game starting at the same moment on a new data folder: both must open the
// save, neither may take the other's fresh file for a foreign one, and both scores are kept.
// The copies are real processes racing on one file, as two launches would be.
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/prefs/PreferencesStore.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

// Shared between the parent and its children: the children wait at the start line until
// both are there, so their opens overlap as closely as two processes can.
struct StartLine {
    std::atomic<int> ready{0};
    std::atomic<bool> go{false};
};

enum ChildExit { kSaved = 0, kOpenFailed = 10, kMovedAside = 11, kSaveFailed = 12 };

int PlayOneRun(const fs::path& file, int player, StartLine& line) {
    line.ready.fetch_add(1);
    while (!line.go.load()) {}
    PreferencesStore store;
    const PreferencesStore::OpenResult opened = store.Open(file);
    if (!opened.ok) {
        std::fprintf(stderr, "player %d: %s\n", player, opened.message.c_str());
        return kOpenFailed;
    }
    if (!opened.movedAside.empty()) {
        std::fprintf(stderr, "player %d: %s\n", player, opened.message.c_str());
        return kMovedAside;
    }
    store.SetInt("Level" + std::to_string(player) + "Score", 1000 + player);
    return store.Save() ? kSaved : kSaveFailed;
}

std::vector<fs::path> AsideFiles(const fs::path& dir) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().filename().string().find(".damaged-") != std::string::npos) found.push_back(entry.path());
    return found;
}

TEST(TwoProcesses, StartingTogetherOnANewFolderBothOpenAndBothScoresAreKept) {
    void* mem = mmap(nullptr, sizeof(StartLine), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(mem, MAP_FAILED);
    constexpr int kTrials = 40;
    for (int trial = 0; trial < kTrials; ++trial) {
        TempDir dir;
        const fs::path file = PreferencesStore::PathInDataDir(dir.path() / "new-folder");
        auto* line = new (mem) StartLine();
        pid_t children[2];
        for (int player = 0; player < 2; ++player) {
            children[player] = fork();
            ASSERT_GE(children[player], 0);
            if (children[player] == 0) _exit(PlayOneRun(file, player, *line));
        }
        while (line->ready.load() < 2) {}
        line->go.store(true);
        for (int player = 0; player < 2; ++player) {
            int status = 0;
            ASSERT_EQ(waitpid(children[player], &status, 0), children[player]);
            ASSERT_TRUE(WIFEXITED(status)) << "trial " << trial << ": player " << player << " crashed";
            EXPECT_EQ(WEXITSTATUS(status), kSaved) << "trial " << trial << ": player " << player;
        }
        PreferencesStore store;
        const auto result = store.Open(file);
        ASSERT_TRUE(result.ok) << result.message;
        EXPECT_TRUE(result.movedAside.empty()) << result.message;
        EXPECT_EQ(store.GetInt("Level0Score"), 1000) << "trial " << trial;
        EXPECT_EQ(store.GetInt("Level1Score"), 1001) << "trial " << trial;
        EXPECT_TRUE(AsideFiles(file.parent_path()).empty()) << "trial " << trial << ": a file was moved aside";
        if (HasFailure()) break;
    }
    munmap(mem, sizeof(StartLine));
}

}  // namespace
}  // namespace engine
