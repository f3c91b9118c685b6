// The coopshot program itself, run as a player or a script would run it: arguments that would
// make a run never end are refused with one line, a damaged data file stops it before the first
// scene with one line, the sounds made with the game are read rather than synthesised, and
// SIGTERM / SIGINT end a run cleanly.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Resources.h"
#include "engine/prefs/PreferencesStore.h"
#include "tests/support/TempDir.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The program is built next to this test program.
fs::path Program() { return fs::read_symlink("/proc/self/exe").parent_path() / "coopshot"; }

// A started program and the read end of the pipe that carries its stderr. Finish takes both over:
// it reaps the process and closes the descriptor, so a Child goes through it once.
struct Child {
    pid_t pid = -1;
    int errFd = -1;
};

// Standard output goes to `out`; `env` adds NAME=VALUE entries to the test's environment.
Child Start(const std::vector<std::string>& args, const std::string& out = "/dev/null",
            const std::vector<std::string>& env = {}) {
    std::vector<std::string> all{Program().string()};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> envText(env);
    for (char** e = environ; *e; ++e) envText.emplace_back(*e);
    std::vector<char*> envp;
    for (auto& e : envText) envp.push_back(e.data());
    envp.push_back(nullptr);
    int fds[2];
    if (pipe(fds) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    Child run;
    if (posix_spawn(&run.pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) run.pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    run.errFd = fds[0];
    return run;
}

struct Outcome {
    bool exited = false;
    int code = -1;
    std::string err;
};

// Waits for the program; one that runs on for a long while is stopped and reported as hung.
Outcome Finish(Child run) {
    Outcome out;
    int status = 0;
    pid_t done = 0;
    // waitpid with WNOHANG gives 0 while the child still runs, so this looks up to 6000 times with
    // 10 ms between, about a minute in all.
    for (int i = 0; i < 6000 && done == 0; ++i) {
        done = waitpid(run.pid, &status, WNOHANG);
        if (done == 0) std::this_thread::sleep_for(10ms);
    }
    if (done == 0) {
        kill(run.pid, SIGKILL);
        // The killed child is still reaped so that no zombie stays behind. The variable done is
        // left at 0, which is what makes exited false below.
        waitpid(run.pid, &status, 0);
        out.err = "(still running after a minute)";
    }
    char buf[4096];
    for (ssize_t n; (n = read(run.errFd, buf, sizeof buf)) > 0;) out.err.append(buf, static_cast<std::size_t>(n));
    close(run.errFd);
    // A program ended by a signal is reaped as well, but WIFEXITED is false for it, and the code
    // then stays -1. This is how the signal tests tell an orderly end from being cut off.
    out.exited = done != 0 && WIFEXITED(status);
    if (out.exited) out.code = WEXITSTATUS(status);
    return out;
}

// Gives each test its own data directory and checks that the program exists before trying to start
// it. Base is the usual start of a command line, with saves going into that directory.
class ProgramRun : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(fs::exists(Program())) << Program() << " is not built"; }
    engine::testing::TempDir dir;
    std::vector<std::string> Base() { return {"--headless", "--mute", "--data-dir", dir.path().string()}; }
};

// The option named need not be the first one given: ScreenshotAtInfinity passes --screenshot with
// a usable name and expects the line to blame --at.
struct RefusedCase {
    const char* name;
    std::vector<std::string> args;
    const char* option;  // the line names it
};

class RefusedArgument : public ProgramRun, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedArgument, ExitsWithCodeTwoAndOneLineNamingTheOption) {
    std::vector<std::string> args{"--headless", "--mute"};
    // The case that tests --data-dir must not have Base's valid one in front of it, so it alone
    // starts from the shorter list.
    if (std::string(GetParam().option) != "--data-dir") args = Base();
    args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
    const Outcome out = Finish(Start(args));
    ASSERT_TRUE(out.exited) << out.err;
    EXPECT_EQ(out.code, 2) << out.err;
    // rfind with position 0 can match only at the very start, so a result of 0 means the output
    // begins with, for example, "coopshot: --seed:".
    EXPECT_EQ(out.err.rfind(std::string("coopshot: ") + GetParam().option + ":", 0), 0u) << out.err;
    // The first newline is also the last character, so there is exactly one line. Empty output
    // would pass here too, as npos equals 0 - 1, but the check above has already failed it.
    EXPECT_EQ(out.err.find('\n'), out.err.size() - 1) << "more than one line: " << out.err;
}

INSTANTIATE_TEST_SUITE_P(
    NeverEndingValues, RefusedArgument,
    ::testing::Values(RefusedCase{"SecondsNan", {"--seconds", "nan"}, "--seconds"},
                      RefusedCase{"SecondsInfinite", {"--seconds", "inf"}, "--seconds"},
                      RefusedCase{"AutoplayNan", {"--autoplay", "nan"}, "--autoplay"},
                      RefusedCase{"PauseAtNan", {"--autoplay-pause-at", "nan"}, "--autoplay-pause-at"},
                      RefusedCase{"EmptyScreenshot", {"--screenshot", "", "--at", "1"}, "--screenshot"},
                      RefusedCase{"ScreenshotAtInfinity", {"--screenshot", "x.png", "--at", "inf"}, "--at"},
                      RefusedCase{"NegativeSeed", {"--seed", "-1"}, "--seed"},
                      RefusedCase{"SeedPastTheTop", {"--seed", "18446744073709551616"}, "--seed"},
                      RefusedCase{"EmptyDataDir", {"--data-dir", ""}, "--data-dir"},
                      RefusedCase{"DataDirNotAFolder", {"--data-dir", "/dev/null/saves"}, "--data-dir"},
                      RefusedCase{"ScreenshotAtTheEndOfTime", {"--screenshot", "x.png", "--at", "1e308"}, "--at"},
                      RefusedCase{"ScreenshotPastADay", {"--screenshot", "x.png", "--at", "86401"}, "--at"},
                      RefusedCase{"SecondsPastADay", {"--seconds", "1e9"}, "--seconds"},
                      RefusedCase{"WindowTooLarge", {"--window", "16384x16384"}, "--window"},
                      RefusedCase{"WindowTooTall", {"--window", "1920x4321"}, "--window"},
                      RefusedCase{"WindowTooWide", {"--window", "7681x1080"}, "--window"}),
    [](const auto& test) { return std::string(test.param.name); });

// This seed is 2 to the power 64 minus 1, the top of an unsigned 64-bit number; SeedPastTheTop
// above is one more and must be refused. Two frames let the run end by itself.
TEST_F(ProgramRun, TheLargestSeedStillRuns) {
    std::vector<std::string> args = Base();
    for (const char* a : {"--frames", "2", "--seed", "18446744073709551615"}) args.push_back(a);
    const Outcome out = Finish(Start(args));
    EXPECT_TRUE(out.exited && out.code == 0) << out.err;
}

// A headless run without --frames runs until it is stopped. Settings changed in it are only in
// memory until the program saves at its end, so the signal must lead to that save.
class StoppedBySignal : public ProgramRun, public ::testing::WithParamInterface<int> {};

TEST_P(StoppedBySignal, EndsTheRunAndSavesAsAQuitWould) {
    std::vector<std::string> args = Base();
    for (const char* a : {"--scene", "Settings"}) args.push_back(a);
    Child run = Start(args);
    // Also guards the kill below: with a pid of -1 it would signal every process the test is
    // allowed to reach.
    ASSERT_GT(run.pid, 0);
    // Wait until the run is under way: its save file exists once the program has set it up.
    const fs::path file = engine::PreferencesStore::PathInDataDir(dir.path());
    for (int i = 0; i < 3000 && !fs::exists(file); ++i) std::this_thread::sleep_for(10ms);
    // The file appears during set-up, so a little more time lets the run get going before the
    // signal arrives.
    std::this_thread::sleep_for(500ms);
    ASSERT_EQ(kill(run.pid, GetParam()), 0);
    const Outcome out = Finish(run);
    ASSERT_TRUE(out.exited) << "ended by a signal, not by itself: " << out.err;
    // The shell's convention for a run ended by a signal, given here by the program's own exit:
    // 128 + 15 = 143 for SIGTERM, 128 + 2 = 130 for SIGINT.
    EXPECT_EQ(out.code, 128 + GetParam()) << out.err;
    engine::PreferencesStore store;
    EXPECT_TRUE(store.Open(file).ok);
}

INSTANTIATE_TEST_SUITE_P(Signals, StoppedBySignal, ::testing::Values(SIGTERM, SIGINT, SIGHUP, SIGQUIT),
                         [](const auto& test) {
                             switch (test.param) {
                                 case SIGTERM: return "Term";
                                 case SIGINT: return "Int";
                                 case SIGHUP: return "Hup";
                                 default: return "Quit";
                             }
                         });

// --check-layout walks every screen for a few seconds; a quit signal stops it as it stops the
// game: promptly, with one line and 128 + the signal.
TEST_F(ProgramRun, CheckLayoutStopsOnASignalLikeTheGame) {
    // The run's log file appears once the program has taken over the signals.
    const char* kept = std::getenv("XDG_STATE_HOME");
    const std::string keptValue = kept ? kept : "";
    setenv("XDG_STATE_HOME", dir.path().c_str(), 1);
    Child run = Start({"--check-layout"});
    if (kept)
        setenv("XDG_STATE_HOME", keptValue.c_str(), 1);
    else
        unsetenv("XDG_STATE_HOME");
    ASSERT_GT(run.pid, 0);
    const fs::path log = dir / "coopshot" / "coopshot.log";
    for (int i = 0; i < 3000 && !fs::exists(log); ++i) std::this_thread::sleep_for(10ms);
    ASSERT_EQ(kill(run.pid, SIGTERM), 0);
    const Outcome out = Finish(run);
    ASSERT_TRUE(out.exited) << "ended by the signal itself: " << out.err;
    EXPECT_EQ(out.code, 128 + SIGTERM) << out.err;
    EXPECT_NE(out.err.find("coopshot: --check-layout stopped by signal 15"), std::string::npos) << out.err;
    EXPECT_EQ(out.err.find("in the middle of a frame"), std::string::npos) << "it stopped by itself: " << out.err;
}

// The window opens as the player left it last time: the test writes the save file as an earlier
// run would have, then starts the game with a window (the dummy video driver's screen is
// 1024x768) and looks at the size of what it drew.
struct WindowCase {
    const char* name;
    int storedW, storedH;
    std::vector<std::string> args;
    int expectedW, expectedH;
    const char* logged;  // a part of the line on stderr; empty: none expected
};

class WindowAtStart : public ProgramRun, public ::testing::WithParamInterface<WindowCase> {};

// Reads a picture's size straight from the PNG header: 8 signature bytes, the IHDR chunk's 4-byte
// length and 4-byte type, then the width at byte 16 and the height at byte 20. A missing file
// leaves the zeros and gives 0 x 0, which no case expects.
std::pair<int, int> PngSize(const fs::path& png) {
    std::ifstream in(png, std::ios::binary);
    unsigned char head[24] = {};
    in.read(reinterpret_cast<char*>(head), sizeof head);
    // PNG numbers are big-endian: the width 800 is stored as 0, 0, 3, 32, and 3 * 256 + 32 = 800.
    auto be = [&](int at) { return (head[at] << 24) | (head[at + 1] << 16) | (head[at + 2] << 8) | head[at + 3]; };
    return {be(16), be(20)};
}

TEST_P(WindowAtStart, UsesTheRememberedSizeUnlessItNoLongerFitsOrTheCommandLineChooses) {
    const WindowCase& c = GetParam();
    {
        engine::PreferencesStore store;
        ASSERT_TRUE(store.Open(engine::PreferencesStore::PathInDataDir(dir.path())).ok);
        store.SetInt("WindowWidth", c.storedW);
        store.SetInt("WindowHeight", c.storedH);
        ASSERT_TRUE(store.Save());
    }
    const fs::path shot = dir.path() / "window.png";
    std::vector<std::string> args{"--mute",      "--data-dir", dir.path().string(),
                                  "--scene",     "MainMenu",   "--screenshot",
                                  shot.string(), "--at",       "0.1"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const Outcome out = Finish(Start(args));
    ASSERT_TRUE(out.exited && out.code == 0) << out.err;
    EXPECT_EQ(PngSize(shot), std::make_pair(c.expectedW, c.expectedH));
    if (*c.logged) {
        EXPECT_NE(out.err.find(c.logged), std::string::npos) << out.err;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Stored, WindowAtStart,
    ::testing::Values(WindowCase{"RememberedSize", 800, 600, {}, 800, 600, ""},
                      WindowCase{"LargerThanTheScreen", 1600, 1000, {}, 1280, 720, "larger than the screen"},
                      WindowCase{"Damaged", -3, 600, {}, 1280, 720, "damaged"},
                      WindowCase{"TheCommandLineWins", 800, 600, {"--window", "640x480"}, 640, 480, ""}),
    [](const auto& test) { return std::string(test.param.name); });

// A copy of the game's resources with one file damaged: every other entry links to the shipped one.
struct DamagedCase {
    const char* name;
    const char* file;
    std::function<std::string(const std::string&)> damage;  // shipped text -> damaged text
    const char* named;                                      // the line names the file, then this
};

// Returns a function that parses the shipped text, puts value at the JSON pointer and writes the
// document out again. A member that is not there yet is added, which is how the unknown-field
// cases work. In a pointer ~1 stands for a slash, so /aliases/Images~1Levels~1 means the key
// Images/Levels/ inside aliases.
std::function<std::string(const std::string&)> Set(const char* pointer, nlohmann::json value) {
    return [=](const std::string& text) {
        nlohmann::json doc = nlohmann::json::parse(text);
        doc[nlohmann::json::json_pointer(pointer)] = value;
        return doc.dump(2);
    };
}
// Swaps the first occurrence of from. If the shipped file no longer has that text, find gives npos
// and replace throws std::out_of_range, so the case fails instead of running with an undamaged
// file.
std::function<std::string(const std::string&)> Replace(const char* from, const char* to) {
    return [=](std::string text) { return text.replace(text.find(from), std::string(from).size(), to); };
}

// A folder `copy` whose every entry links to the shipped resources' own, but for `except`.
void LinkResources(const fs::path& copy, const std::string& except) {
    fs::create_directory(copy);
    for (const auto& entry : fs::directory_iterator(engine::Resources::root()))
        if (entry.path().filename() != except) fs::create_symlink(entry.path(), copy / entry.path().filename());
}

class DamagedDataFile : public ProgramRun, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedDataFile, StopsTheGameAtStartWithOneLineNamingTheFileAndField) {
    const DamagedCase& c = GetParam();
    const fs::path shipped = engine::Resources::root();
    const fs::path copy = dir / "resources";
    LinkResources(copy, c.file);
    std::ifstream in(shipped / c.file);
    std::stringstream text;
    text << in.rdbuf();
    std::ofstream(copy / c.file) << c.damage(text.str());

    std::vector<std::string> args = Base();
    for (const std::string& a : {std::string("--resources"), copy.string(), std::string("--frames"), std::string("2")})
        args.push_back(a);
    const Outcome out = Finish(Start(args));
    ASSERT_TRUE(out.exited) << out.err;
    EXPECT_EQ(out.code, 2) << out.err;
    const std::string start = "error: " + (copy / c.named).string();
    EXPECT_EQ(out.err.rfind(start, 0), 0u) << out.err;
    EXPECT_EQ(out.err.find('\n'), out.err.size() - 1) << "more than one line: " << out.err;
}

INSTANTIATE_TEST_SUITE_P(
    EveryDataFile, DamagedDataFile,
    ::testing::Values(
        DamagedCase{"Levels", "levels.json", Set("/levels/3/basicRatio", 1000000000),
                    "levels.json: field \"levels[3].basicRatio\": expected a whole number from 0 to 1000"},
        DamagedCase{"Weapons", "weapons.json", Set("/screenWipe/maxAmmo", 1000000000),
                    "weapons.json: field \"screenWipe.maxAmmo\": expected a whole number from 1 to 50"},
        DamagedCase{"WeaponSoundNotInTheSoundSet", "weapons.json", Set("/weapons/3/sound", "shot_rilfe"),
                    "weapons.json: field \"weapons[3].sound\": expected the name of a sound in"},
        DamagedCase{"Achievements", "achievements.json", Set("/achievements/14/title", "alien_invasion"),
                    "achievements.json: field \"achievements[14].title\": expected one of the keys"},
        DamagedCase{"AchievementNameMissingFromTheLanguageFile", "languages.xml",
                    Replace("name=\"achievement_eggcellent\"", "name=\"achievement_eggcelent\""),
                    "achievements.json: field \"achievements[9].googlePlayId\": expected an achievement whose name"},
        DamagedCase{"Platform", "platform.json", Set("/profiles/desktop/targetingType", nlohmann::json::array()),
                    "platform.json: field \"profiles.desktop.targetingType\": unknown field"},
        DamagedCase{"Enemies", "enemies.json", Set("/enemies/0/colliderScale", {1e39, 1}),
                    "enemies.json: field \"enemies[0].colliderScale\": expected a list of 2 numbers"},
        DamagedCase{"LevelTuning", "level.json", Set("/world/orthographicSize", 0.5),
                    "level.json: field \"world.orthographicSize\": expected a number from 3 to 8, got 0.5"},
        DamagedCase{"Sprites", "sprites.json", Set("/aliases/Images~1Levels~1", 3),
                    "sprites.json: field \"aliases.Images/Levels/\": expected a non-empty text, got 3"},
        DamagedCase{"Input", "input.json", Set("/players/0/keyboardMap/0/kye", "Space"),
                    "input.json: field \"players[0].keyboardMap[0].kye\": unknown field"},
        DamagedCase{"Sounds", "sounds.json", Set("/loudness/truePeak", 3),
                    "sounds.json: field \"loudness.truePeak\": expected a number from -20 to 0, got 3"},
        DamagedCase{"Languages", "languages.xml", Replace("</languages>", ""), "languages.xml: "},
        DamagedCase{"WeaponSpriteMissing", "weapons.json", Set("/weapons/2/sprite", "art/weapons/no_such_gun"),
                    "weapons.json: field \"weapons[2].sprite\": expected a sprite, got \"art/weapons/no_such_gun\""},
        DamagedCase{"ScreenWipeSpriteEmpty", "weapons.json", Set("/screenWipe/sprite", " "),
                    "weapons.json: field \"screenWipe.sprite\": expected a sprite"},
        DamagedCase{"LevelBackgroundMissing", "levels.json", Set("/levels/7/bgSpriteName", "nowhere"),
                    "levels.json: field \"levels[7].bgSpriteName\": expected a sprite"},
        DamagedCase{"EnemySpriteMissing", "enemies.json", Set("/enemies/1/sprites/walk/1", "art/chickens/police_wlak2"),
                    "enemies.json: field \"enemies[1].sprites.walk[1]\": expected a sprite"},
        DamagedCase{"EnemySpriteNotAnSvg", "enemies.json", Set("/enemies/0/sprites/dead", "../weapons.json"),
                    "enemies.json: field \"enemies[0].sprites.dead\": expected a sprite"}),
    [](const auto& test) { return std::string(test.param.name); });

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// ---- Sounds made when the game was built ------------------------------------------------------

// The warnings and errors among what the program wrote (a development build adds plain lines).
std::vector<std::string> Problems(const std::string& err) {
    std::vector<std::string> out;
    std::istringstream lines(err);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("warning: ", 0) == 0 || line.rfind("error: ", 0) == 0) out.push_back(line);
    return out;
}

// The build makes the sounds beside the program; a first start (an empty cache folder) reads
// them, synthesises none and so keeps none in the cache.
TEST_F(ProgramRun, AFirstStartReadsTheSoundsMadeWithTheGame) {
    ASSERT_TRUE(fs::exists(Program().parent_path() / "sounds.bin"));
    std::vector<std::string> args = Base();
    for (const char* a : {"--frames", "2", "--stats"}) args.push_back(a);
    const Outcome out =
        Finish(Start(args, (dir / "stats.txt").string(), {"XDG_CACHE_HOME=" + (dir / "cache").string()}));
    ASSERT_TRUE(out.exited && out.code == 0) << out.err;
    EXPECT_TRUE(Problems(out.err).empty()) << out.err;
    EXPECT_NE(ReadAll(dir / "stats.txt").find("\"sounds\":\"shipped\""), std::string::npos)
        << ReadAll(dir / "stats.txt");
    EXPECT_FALSE(fs::exists(dir / "cache" / "coopshot" / "clips.bin"));
}

// Resources holding a set of sounds that cannot be used: the game synthesises them as it did
// before there was one, keeps them in the cache and plays on; a damaged set says so in one line,
// a set made before the recipes were edited says nothing.
struct UnusableSoundsCase {
    const char* name;
    std::function<void(const fs::path& resources, const fs::path& made)> make;
    const char* logged;  // the one line on stderr; empty: none
};

class UnusableShippedSounds : public ProgramRun, public ::testing::WithParamInterface<UnusableSoundsCase> {};

TEST_P(UnusableShippedSounds, AreMadeAgainAndKeptAndTheGamePlays) {
    const UnusableSoundsCase& c = GetParam();
    const fs::path copy = dir / "resources";
    LinkResources(copy, "sounds.json");
    fs::copy_file(engine::Resources::Path("sounds.json"), copy / "sounds.json");
    c.make(copy, Program().parent_path() / "sounds.bin");
    std::vector<std::string> args = Base();
    for (const std::string& a :
         {std::string("--resources"), copy.string(), std::string("--frames"), std::string("2"), std::string("--stats")})
        args.push_back(a);
    const Outcome out =
        Finish(Start(args, (dir / "stats.txt").string(), {"XDG_CACHE_HOME=" + (dir / "cache").string()}));
    ASSERT_TRUE(out.exited && out.code == 0) << out.err;
    const std::vector<std::string> problems = Problems(out.err);
    if (*c.logged) {
        ASSERT_EQ(problems.size(), 1u) << out.err;
        EXPECT_EQ(problems[0].rfind("warning: Shipped sounds: " + (copy / "sounds.bin").string() + " " + c.logged, 0),
                  0u)
            << out.err;
    } else {
        EXPECT_TRUE(problems.empty()) << out.err;
    }
    EXPECT_NE(ReadAll(dir / "stats.txt").find("\"sounds\":\"synthesised\""), std::string::npos)
        << ReadAll(dir / "stats.txt");
    EXPECT_TRUE(fs::exists(dir / "cache" / "coopshot" / "clips.bin"));
}

void FlipByteAt(const fs::path& file, std::uintmax_t at) {
    std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
    f.seekg(static_cast<std::streamoff>(at));
    char c = 0;
    f.read(&c, 1);
    f.seekp(static_cast<std::streamoff>(at));
    f.put(static_cast<char>(c ^ 0x5a));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, UnusableShippedSounds,
    ::testing::Values(UnusableSoundsCase{"Damaged",
                                         [](const fs::path& resources, const fs::path& made) {
                                             fs::copy_file(made, resources / "sounds.bin");
                                             FlipByteAt(resources / "sounds.bin", fs::file_size(made) / 2);
                                         },
                                         "fails its checksum; the sounds are made again"},
                      UnusableSoundsCase{"CutShort",
                                         [](const fs::path& resources, const fs::path& made) {
                                             fs::copy_file(made, resources / "sounds.bin");
                                             fs::resize_file(resources / "sounds.bin", fs::file_size(made) - 1);
                                         },
                                         "is "},
                      UnusableSoundsCase{"MadeBeforeTheRecipesWereEdited",
                                         [](const fs::path& resources, const fs::path& made) {
                                             fs::create_symlink(made, resources / "sounds.bin");
                                             const std::string text = ReadAll(resources / "sounds.json");
                                             nlohmann::json doc = nlohmann::json::parse(text);
                                             doc["mix"]["duck"]["by"] = -8;
                                             std::ofstream(resources / "sounds.json", std::ios::trunc) << doc.dump(2);
                                         },
                                         ""}),
    [](const auto& test) { return std::string(test.param.name); });

// The command line behaves as other command-line tools do: --help and --version print on
// standard output and succeed only when it was written, and an unknown argument is refused
// with the place to look, even beside --version.
struct MannersCase {
    const char* name;
    std::vector<std::string> args;
    const char* out;  // where standard output goes; empty: a file of the test's
    int code;
    const char* printed;  // the start of standard output (when it goes to the test's file)
    std::string err;      // standard error, whole
};

class CommandLineManners : public ProgramRun, public ::testing::WithParamInterface<MannersCase> {};

TEST_P(CommandLineManners, PrintsAndExitsAsCommandLineToolsDo) {
    const MannersCase& c = GetParam();
    const fs::path file = dir / "out.txt";
    const Outcome out = Finish(Start(c.args, *c.out ? c.out : file.string()));
    ASSERT_TRUE(out.exited) << out.err;
    EXPECT_EQ(out.code, c.code) << out.err;
    EXPECT_EQ(out.err, c.err);
    if (!*c.out) {
        EXPECT_EQ(ReadAll(file).rfind(c.printed, 0), 0u) << ReadAll(file);
    }
}

constexpr const char* kTryHelp = "Try 'coopshot --help' for more information.\n";

INSTANTIATE_TEST_SUITE_P(
    HelpVersionAndStrayArguments, CommandLineManners,
    ::testing::Values(
        MannersCase{"Help", {"--help"}, "", 0, "Coop Shot: a shooting gallery with chickens in costumes\n", ""},
        MannersCase{"Version", {"--version"}, "", 0, "coopshot ", ""},
        MannersCase{
            "HelpOnAFullDisk", {"--help"}, "/dev/full", 1, "", "coopshot: write error: No space left on device\n"},
        MannersCase{"VersionOnAFullDisk",
                    {"--version"},
                    "/dev/full",
                    1,
                    "",
                    "coopshot: write error: No space left on device\n"},
        MannersCase{"UnknownOption",
                    {"--bogus"},
                    "",
                    2,
                    "",
                    std::string("coopshot: unrecognized option '--bogus'\n") + kTryHelp},
        MannersCase{"VersionWithAnUnknownOption",
                    {"--version", "--bogus"},
                    "",
                    2,
                    "",
                    std::string("coopshot: unrecognized option '--bogus'\n") + kTryHelp},
        MannersCase{"HelpWithAnUnknownOption",
                    {"--bogus=1", "--help"},
                    "",
                    2,
                    "",
                    std::string("coopshot: unrecognized option '--bogus=1'\n") + kTryHelp},
        MannersCase{"StrayWord",
                    {"--version", "levels"},
                    "",
                    2,
                    "",
                    std::string("coopshot: unexpected argument 'levels'\n") + kTryHelp}),
    [](const auto& test) { return std::string(test.param.name); });

// What the game prints on standard output (here a bot's result line) must reach it too.
TEST_F(ProgramRun, AResultThatCannotBeWrittenFailsTheRun) {
    std::vector<std::string> args = Base();
    for (const char* a : {"--scene", "LevelScene", "--level", "0", "--autoplay", "1", "--seed", "1"}) args.push_back(a);
    const Outcome out = Finish(Start(args, "/dev/full"));
    ASSERT_TRUE(out.exited) << out.err;
    EXPECT_EQ(out.code, 1) << out.err;
    EXPECT_NE(out.err.find("coopshot: write error: No space left on device"), std::string::npos) << out.err;
}

// A --data-dir the player asked for and that cannot hold the save file stops the game, and says so.
TEST_F(ProgramRun, AnUnusableDataFolderAskedForSaysTheGameStops) {
    const Outcome out = Finish(Start({"--headless", "--mute", "--frames", "2", "--data-dir", "/dev/null/saves"}));
    ASSERT_TRUE(out.exited) << out.err;
    EXPECT_EQ(out.code, 2) << out.err;
    EXPECT_EQ(out.err,
              "coopshot: --data-dir: Cannot create the data folder /dev/null/saves: Not a directory; the game stops\n");
}

// Without a usable default folder the game runs on and says once that nothing is kept.
TEST_F(ProgramRun, AnUnusableDefaultFolderIsSaidOnceAndTheGameRuns) {
    const Outcome out = Finish(Start({"--headless", "--mute", "--frames", "2"}, "/dev/null",
                                     {"XDG_DATA_HOME=/dev/null/data", "XDG_STATE_HOME=" + (dir / "state").string()}));
    ASSERT_TRUE(out.exited) << out.err;
    EXPECT_EQ(out.code, 0) << out.err;
    // Development builds add lines of their own; the notice is one line, said once.
    const std::string notice =
        "warning: Cannot create the data folder /dev/null/data/coopshot: Not a directory; nothing will be saved this "
        "run\n";
    const std::size_t at = out.err.find(notice);
    ASSERT_NE(at, std::string::npos) << out.err;
    EXPECT_EQ(out.err.find("Cannot create", at + notice.size()), std::string::npos) << out.err;
    EXPECT_EQ(out.err.find("will not be kept"), std::string::npos) << out.err;
}

// The manual page describes every option that --help lists.
TEST_F(ProgramRun, TheManualPageDescribesEveryOptionOfTheHelp) {
    const fs::path file = dir / "help.txt";
    const Outcome out = Finish(Start({"--help"}, file.string()));
    ASSERT_TRUE(out.exited && out.code == 0) << out.err;
    const std::string page = ReadAll(fs::path(COOPSHOT_SOURCE_RESOURCES).parent_path() / "packaging" / "coopshot.6.in");
    ASSERT_FALSE(page.empty());
    const std::string help = ReadAll(file);
    int options = 0;
    for (std::size_t at = help.find("\n  -"); at != std::string::npos; at = help.find("\n  -", at + 1)) {
        std::string names = help.substr(at + 3, help.find_first_of(" \n", at + 3) - at - 3);
        for (std::size_t start = 0; start <= names.size();) {
            const std::size_t comma = std::min(names.find(',', start), names.size());
            std::string name = names.substr(start, comma - start);
            start = comma + 1;
            // In the page's roff every hyphen of an option is written \-.
            std::string roff;
            for (char ch : name) roff += ch == '-' ? std::string("\\-") : std::string(1, ch);
            EXPECT_TRUE(page.find(roff + " ") != std::string::npos || page.find(roff + "\n") != std::string::npos)
                << name << " is not in the manual page";
            ++options;
        }
    }
    EXPECT_GT(options, 20) << help;
}

}  // namespace
