// SIGTERM and SIGINT end the game promptly and keep what a normal quit keeps, whether they
// arrive between frames or while a frame is stuck. Each case runs the "game" in a child
// process, signals it once it has an unsaved change, and opens the save file afterwards.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <string>
#include <thread>

#include "engine/core/Debug.h"
#include "engine/core/QuitSignal.h"
#include "engine/prefs/PreferencesStore.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing::TempDir;

struct QuitCase {
    const char* name;
    int signal;
    bool stuckInAFrame;
};

class QuitOnSignal : public ::testing::TestWithParam<QuitCase> {
protected:
    fs::path file() const { return dir / "coopshot.db"; }

    // The child: a game with one change not yet saved, then frames until a signal ends them
    // (or one frame that never ends).
    [[noreturn]] void RunGame(int readyFd) {
        Debug::SetSink([](Debug::Level, const std::string&) {});
        auto* store = new PreferencesStore();  // never destroyed: the process ends like the game's
        if (!store->Open(file()).ok) _exit(2);
        QuitSignal::Install([store] { store->SaveWithin(1000ms); }, 500ms);
        store->SetInt("Level3Score", 4321);
        const char ready = 'r';
        if (write(readyFd, &ready, 1) != 1) _exit(3);
        if (GetParam().stuckInAFrame) {
            for (;;) std::this_thread::sleep_for(1s);
        }
        while (!QuitSignal::Requested()) std::this_thread::sleep_for(1ms);  // one frame
        store->Save();
        QuitSignal::Finished();
        _exit(128 + QuitSignal::Signal());
    }

    TempDir dir;
};

TEST_P(QuitOnSignal, EndsTheGameAndKeepsTheUnsavedChange) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(fds[0]);
        RunGame(fds[1]);
    }
    close(fds[1]);
    char ready = 0;
    ASSERT_EQ(read(fds[0], &ready, 1), 1) << "the child did not start";
    close(fds[0]);
    ASSERT_EQ(kill(child, GetParam().signal), 0);

    // A game that ignores the signal would run forever; give up on it after a long while.
    int status = 0;
    pid_t done = 0;
    for (int i = 0; i < 2000 && done == 0; ++i) {
        done = waitpid(child, &status, WNOHANG);
        if (done == 0) std::this_thread::sleep_for(10ms);
    }
    if (done == 0) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
        FAIL() << "the game ignored the signal";
    }
    ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 128 + GetParam().signal);

    PreferencesStore store;
    ASSERT_TRUE(store.Open(file()).ok);
    EXPECT_EQ(store.GetInt("Level3Score"), 4321);
}

INSTANTIATE_TEST_SUITE_P(Cases, QuitOnSignal,
                         ::testing::Values(QuitCase{"TermBetweenFrames", SIGTERM, false},
                                           QuitCase{"IntBetweenFrames", SIGINT, false},
                                           QuitCase{"TermInAStuckFrame", SIGTERM, true},
                                           QuitCase{"IntInAStuckFrame", SIGINT, true}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace engine
