// The log file for bug reports: every line of this run with its local time, nothing of the run
// before, and a clear answer when the file cannot be written.
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Debug.h"

namespace engine::testing {
namespace {
namespace fs = std::filesystem;

// Gives each test a fresh folder and catches what would go to the terminal. The settings of Debug
// are shared by the whole program, so the destructor puts them back, or one test would change the
// next.
class LogFileTest : public ::testing::Test {
protected:
    fs::path dir;
    std::vector<std::string> terminal;  // what would have gone to stderr
    const bool wasDevelopmentBuild = Debug::isDevelopmentBuild();

    LogFileTest() {
        // mkdtemp replaces the six X in the string itself, which is why it needs a writable copy.
        // If it fails, dir stays empty.
        std::string pattern = (fs::temp_directory_path() / "coopshot-log-XXXXXX").string();
        if (mkdtemp(pattern.data())) dir = pattern;
        // The sink holds a pointer to this fixture, so it must be taken out before the fixture is
        // gone.
        Debug::SetSink([this](Debug::Level, const std::string& line) { terminal.push_back(line); });
    }
    ~LogFileTest() override {
        // Closed before the folder is removed, so that no later line goes to a file already
        // deleted.
        Debug::CloseLogFile();
        Debug::SetSink(nullptr);
        Debug::SetFatalThrows(false);
        Debug::SetDevelopmentBuild(wasDevelopmentBuild);
        // With an error code the removal does not throw. An exception leaving a destructor would
        // end the test program.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    // The tests read the file while the log is still open, so a line has to be written out by the
    // time the logging call returns.
    static std::vector<std::string> Lines(const fs::path& file) {
        std::ifstream in(file);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
};

// The pattern has to match the whole line. Its one group is what follows the time, so tests can
// compare the text without knowing the clock.
const std::regex kStamped(R"(\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2}\.\d{3} (.*))");

TEST_F(LogFileTest, EachLineGoesToTheFileWithItsTimeAndLevelAndStillToTheTerminal) {
    const fs::path file = dir / "state" / "coopshot" / "coopshot.log";  // folders made as needed
    // Empty text means the file was opened. The second argument becomes the first line of the
    // file.
    ASSERT_EQ(Debug::OpenLogFile(file, "coopshot 1.2 (commit abc)"), "");
    EXPECT_EQ(Debug::logFile(), file);
    Debug::Log("Controller connected: Pad");
    Debug::Warning("no sound: no device");
    Debug::Error("levels.json: field 'eggs' missing");
    // A DevLog made now reaches neither the file nor the terminal. The same call after switching
    // back is kept.
    Debug::SetDevelopmentBuild(false);  // as in a release build
    Debug::DevLog("only in development builds");
    Debug::SetDevelopmentBuild(true);
    Debug::DevLog("Spawned Police");

    const auto lines = Lines(file);
    const std::vector<std::string> expected{"coopshot 1.2 (commit abc)", "Controller connected: Pad",
                                            "warning: no sound: no device", "error: levels.json: field 'eggs' missing",
                                            "Spawned Police"};
    ASSERT_EQ(lines.size(), expected.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::smatch m;
        ASSERT_TRUE(std::regex_match(lines[i], m, kStamped)) << "no timestamp: " << lines[i];
        EXPECT_EQ(m[1], expected[i]);
    }
    // The file has five lines and the terminal four, as the opening line goes to the file alone.
    EXPECT_EQ(terminal.size(), 4u) << "the file is beside the terminal, not instead of it";
}

TEST_F(LogFileTest, TheTimeIsTheLocalTimeOfTheLine) {
    const fs::path file = dir / "coopshot.log";
    ASSERT_EQ(Debug::OpenLogFile(file), "");
    // Whole seconds taken on both sides of the call. The line's time must fall between them,
    // however slowly the test runs.
    const std::time_t before = std::time(nullptr);
    Debug::Warning("now");
    const std::time_t after = std::time(nullptr);
    const auto lines = Lines(file);
    ASSERT_EQ(lines.size(), 1u);
    std::tm stamp{};
    // Reading stops after the seconds, so the milliseconds are dropped and the stamp is as coarse
    // as the two times around it.
    std::istringstream(lines[0]) >> std::get_time(&stamp, "%Y-%m-%d %H:%M:%S");
    // Lets mktime work out whether summer time applies. The 0 left by the empty braces would mean
    // standard time and put the result an hour off in summer.
    stamp.tm_isdst = -1;
    const std::time_t written = std::mktime(&stamp);
    EXPECT_GE(written, before);
    EXPECT_LE(written, after);
}

TEST_F(LogFileTest, ANewRunReplacesWhatTheLastRunWrote) {
    const fs::path file = dir / "coopshot.log";
    ASSERT_EQ(Debug::OpenLogFile(file, "first run"), "");
    Debug::Warning("from the first run");
    Debug::CloseLogFile();
    Debug::Warning("after closing: terminal only");
    ASSERT_EQ(Debug::OpenLogFile(file, "second run"), "");
    Debug::Warning("from the second run");

    const auto lines = Lines(file);
    // The second run's opening line and its warning. Neither the first run's lines nor the one
    // logged while closed may be here.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("second run"), std::string::npos);
    EXPECT_NE(lines[1].find("warning: from the second run"), std::string::npos);
}

TEST_F(LogFileTest, AFatalErrorReachesTheFileBeforeTheGameStops) {
    const fs::path file = dir / "coopshot.log";
    ASSERT_EQ(Debug::OpenLogFile(file), "");
    // Makes Fatal throw instead of ending the program, so the test can go on and read the file.
    Debug::SetFatalThrows(true);
    EXPECT_THROW(Debug::Fatal("weapons.json: 'rpm' must be above 0"), FatalError);
    const auto lines = Lines(file);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("error: weapons.json: 'rpm' must be above 0"), std::string::npos);
}

TEST_F(LogFileTest, AnUnwritablePlaceIsNamedAndLinesStillReachTheTerminal) {
    fs::create_directories(dir / "taken.log");  // a folder where the file should be
    const std::string error = Debug::OpenLogFile(dir / "taken.log");
    EXPECT_NE(error.find((dir / "taken.log").string()), std::string::npos) << error;
    // After a failed open no log file may be named, or a player would be sent to a file that does
    // not exist.
    EXPECT_TRUE(Debug::logFile().empty());

    std::ofstream(dir / "file") << "x";  // a file where a folder should be
    // The folder cannot be made because an ordinary file already has its name.
    EXPECT_NE(Debug::OpenLogFile(dir / "file" / "coopshot.log"), "");

    Debug::Warning("still heard");
    // Exactly one line: both failed opens were told to the caller and not logged as well. The line
    // comes without "warning: ", since the sink gets the level as a separate argument.
    ASSERT_EQ(terminal.size(), 1u);
    EXPECT_EQ(terminal[0], "still heard");
}

// A null stateHome or home leaves the variable unset, while "" sets it to nothing. The expected
// path may be empty but never null, as a path is built from it.
struct StateCase {
    const char* name;
    const char* stateHome;  // nullptr: unset
    const char* home;
    const char* expected;
};

// Changes the real environment of the test program, so both variables are saved on construction
// and put back afterwards.
class DefaultLogPath : public ::testing::TestWithParam<StateCase> {
protected:
    ~DefaultLogPath() override {
        Restore("XDG_STATE_HOME", savedState_);
        Restore("HOME", savedHome_);
    }
    static void Set(const char* name, const char* value) {
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }

private:
    // Copies the value, because the pointer from getenv may go stale once the variable is changed.
    // The optional keeps unset apart from empty, so each is restored as it was.
    static std::optional<std::string> Save(const char* name) {
        const char* v = std::getenv(name);
        return v ? std::optional<std::string>(v) : std::nullopt;
    }
    static void Restore(const char* name, const std::optional<std::string>& v) { Set(name, v ? v->c_str() : nullptr); }
    // Filled while the fixture is built, before a test body can call Set.
    std::optional<std::string> savedState_ = Save("XDG_STATE_HOME"), savedHome_ = Save("HOME");
};

TEST_P(DefaultLogPath, FollowsTheStateFolder) {
    const StateCase& c = GetParam();
    Set("XDG_STATE_HOME", c.stateHome);
    Set("HOME", c.home);
    EXPECT_EQ(Debug::DefaultLogPath(), fs::path(c.expected));
}

// An absolute state folder wins over the home folder. With neither set, the answer is an empty
// path and not a guess.
INSTANTIATE_TEST_SUITE_P(
    Environment, DefaultLogPath,
    ::testing::Values(StateCase{"StateHome", "/xdg/state", "/home/p", "/xdg/state/coopshot/coopshot.log"},
                      StateCase{"NoStateHome", nullptr, "/home/p", "/home/p/.local/state/coopshot/coopshot.log"},
                      StateCase{"EmptyStateHome", "", "/home/p", "/home/p/.local/state/coopshot/coopshot.log"},
                      // A relative value is not a valid state folder and is ignored.
                      StateCase{"RelativeStateHome", "state", "/home/p", "/home/p/.local/state/coopshot/coopshot.log"},
                      StateCase{"Nothing", nullptr, nullptr, ""}),
    [](const ::testing::TestParamInfo<StateCase>& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace engine::testing
