// However a run ends while the Settings screen is open (the window closed, SIGTERM, SIGINT,
// SIGHUP, SIGQUIT), what its sliders hold is stored first, then saved, then the exit line and
// status come. Each way runs in a process of its own: a quit signal ends a process.
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/QuitSignal.h"
#include "engine/prefs/PreferencesStore.h"
#include "engine/setup/RunEnd.h"
#include "game/ui/Settings.h"
#include "tests/game/ui/ScreensFixture.h"

namespace game {
namespace {

struct Way {
    const char* name;
    int signal;  // 0: the window was closed (the frame loop ends without a signal)
};

void PrintTo(const Way& way, std::ostream* os) { *os << way.name; }

// The run in the child: the Settings screen, the music slider moved two steps down, then the
// way of quitting, then the ending every run takes. The save file's path goes to `info`.
class QuitRun final : public ScreensTest {
public:
    void TestBody() override {}
    [[noreturn]] void Play(const Way& way, int info) {
        SetUp();
        Load("Settings");
        Press(engine::KeyCode::A);
        Press(engine::KeyCode::A);
        const std::string path = h.services().preferences().Path().string() + "\n";
        if (::write(info, path.data(), path.size()) != static_cast<ssize_t>(path.size())) ::_exit(20);
        ::close(info);
        if (way.signal != 0) {
            ::kill(::getpid(), way.signal);
            // The frame loop goes on until the signal is seen, as the program's does.
            for (int frame = 0; frame < 100000 && !engine::QuitSignal::Requested(); ++frame) h.Frames(1);
            if (!engine::QuitSignal::Requested()) ::_exit(21);
        }
        ::_exit(engine::EndRun(h.engine(), h.services().preferences(), 0, stderr));
    }
};

class QuitFromSettings : public ::testing::TestWithParam<Way> {};

TEST_P(QuitFromSettings, StoresTheMovedSliderThenSavesThenSaysSo) {
    const Way way = GetParam();
    int info[2], err[2];
    ASSERT_EQ(::pipe(info), 0);
    ASSERT_EQ(::pipe(err), 0);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::close(info[0]);
        ::close(err[0]);
        ::dup2(err[1], STDERR_FILENO);
        engine::QuitSignal::Install(nullptr);  // before the run starts any thread
        QuitRun().Play(way, info[1]);
    }
    ::close(info[1]);
    ::close(err[1]);
    auto readAll = [](int fd) {
        std::string text;
        char buf[4096];
        for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0;) text.append(buf, static_cast<std::size_t>(n));
        ::close(fd);
        return text;
    };
    std::string path = readAll(info[0]);
    const std::string lines = readAll(err[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by a signal, not by itself: " << lines;
    ASSERT_FALSE(path.empty()) << lines;
    path.pop_back();
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();

    EXPECT_EQ(WEXITSTATUS(status), way.signal ? 128 + way.signal : 0) << lines;
    if (way.signal) {
        EXPECT_NE(lines.find("coopshot: stopped by signal " + std::to_string(way.signal) + "; progress saved\n"),
                  std::string::npos)
            << lines;
    }
    {
        engine::PreferencesStore store;
        ASSERT_TRUE(store.Open(path).ok);
        EXPECT_NEAR(store.GetFloat("MusicVol", -1), 0.8f, 1e-5f) << "the slider's value was stored before the save";
    }
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);  // the child ended without tidying up
}

INSTANTIATE_TEST_SUITE_P(Ways, QuitFromSettings,
                         ::testing::Values(Way{"WindowClosed", 0}, Way{"Term", SIGTERM}, Way{"Int", SIGINT},
                                           Way{"Hup", SIGHUP}, Way{"Quit", SIGQUIT}),
                         [](const ::testing::TestParamInfo<Way>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace game
