// The screenshot key: F12 writes the drawn frame to the player's pictures folder (else the data
// folder) under a fresh name, the notice saying so never shows in the picture, and the key never
// reaches the game.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <SDL_image.h>
#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/device/sdl/ScreenshotFolder.h"
#include "engine/input/Input.h"
#include "tests/engine/device/sdl/SdlFixture.h"

namespace engine::testing {
namespace {
namespace fs = std::filesystem;
using sdl::ScreenshotFolder;

// --- Which folder --------------------------------------------------------------------------

// Below a temporary root: home/Pictures and home/Bilder exist, home/Gone does not; data/ is the
// game's data folder.
struct FolderCase {
    const char* name;
    const char* picturesEnv;  // "$ROOT" is the temporary root; nullptr: unset
    const char* userDirs;     // text of user-dirs.dirs; nullptr: no such file
    const char* expected;     // relative to the root
};

class ScreenshotFolderChoice : public ::testing::TestWithParam<FolderCase> {
protected:
    TempDir root;
    // Works on its own copy of the text and fills in "$ROOT" alone; "$HOME" stays as written,
    // because resolving that is the job of the code under test.
    std::string Expand(std::string text) const {
        // Each pass searches again from the start and replaces the five characters of "$ROOT", so
        // several mentions are handled. The loop ends only because the root's own path does not
        // contain that marker.
        for (std::size_t at; (at = text.find("$ROOT")) != std::string::npos;) text.replace(at, 5, root.path().string());
        return text;
    }
};

// Each case gets a fresh root. The test never creates data/, so the fallback has to be returned
// whether or not that folder exists.
TEST_P(ScreenshotFolderChoice, PicturesFolderWhenItExistsElseTheDataFolder) {
    const FolderCase& c = GetParam();
    fs::create_directories(root / "home/Pictures");
    fs::create_directories(root / "home/Bilder");
    ScreenshotFolder::Places places;
    places.home = root / "home";
    places.dataDir = root / "data";
    if (c.picturesEnv) places.picturesEnv = Expand(c.picturesEnv);
    if (c.userDirs) {
        fs::create_directories(root / "config");
        // The parent folder is made first because a stream does not create directories. The
        // temporary stream closes at the end of the statement, so the text is on disk before
        // Choose runs.
        std::ofstream(root / "config/user-dirs.dirs") << Expand(c.userDirs);
    }
    // Set even when no file was written, so the nullptr cases hand over a path to a file that does
    // not exist.
    places.userDirsFile = root / "config/user-dirs.dirs";
    EXPECT_EQ(ScreenshotFolder::Choose(places).lexically_normal(), (root / c.expected).lexically_normal());
}

// The first case gives both sources an existing but different folder, so its result, home/Bilder,
// shows that the variable wins over the file. The case names become part of the test names, where
// GoogleTest accepts only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Places, ScreenshotFolderChoice,
    ::testing::Values(
        FolderCase{"PicturesVariable", "$ROOT/home/Bilder", "XDG_PICTURES_DIR=\"$HOME/Pictures\"\n", "home/Bilder"},
        FolderCase{"VariableFolderMissingFallsToTheUserDirsFile", "$ROOT/home/Gone",
                   "XDG_PICTURES_DIR=\"$HOME/Pictures\"\n", "home/Pictures"},
        FolderCase{"RelativeVariableIsIgnored", "home/Bilder", nullptr, "data"},
        FolderCase{"UserDirsFileWithHome", nullptr,
                   "# written by the desktop\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n  XDG_PICTURES_DIR=\"$HOME/Bilder\"\n",
                   "home/Bilder"},
        FolderCase{"UserDirsFileWithAnAbsolutePath", nullptr, "XDG_PICTURES_DIR=\"$ROOT/home/Pictures\"\n",
                   "home/Pictures"},
        // The desktop's way of saying "no pictures folder" is to name the home folder itself.
        FolderCase{"UserDirsFileNamingHomeMeansNone", nullptr, "XDG_PICTURES_DIR=\"$HOME/\"\n", "data"},
        FolderCase{"UserDirsFolderMissing", nullptr, "XDG_PICTURES_DIR=\"$HOME/Gone\"\n", "data"},
        FolderCase{"UnterminatedEntryIsIgnored", nullptr, "XDG_PICTURES_DIR=\"$HOME/Pictures\n", "data"},
        FolderCase{"NoPicturesFolderAnywhere", nullptr, nullptr, "data"}),
    [](const ::testing::TestParamInfo<FolderCase>& test) { return std::string(test.param.name); });

TEST(ScreenshotFileName, ASecondShotInTheSameSecondGetsItsOwnFile) {
    TempDir dir;
    // One timestamp goes to both calls, so the clash does not depend on how fast the test runs.
    const std::time_t when = std::time(nullptr);
    const fs::path first = ScreenshotFolder::NewFile(dir.path(), when);
    EXPECT_EQ(first.parent_path(), dir.path());
    EXPECT_EQ(first.extension(), ".png");
    // Searching backwards from position 0 can match only at the start, so a result of 0 means
    // "begins with".
    EXPECT_EQ(first.filename().string().rfind("coopshot-", 0), 0u) << first;
    // Occupies the first name on disk, so the second call meets a taken name and has to answer
    // X-2.png where the first was X.png.
    std::ofstream(first) << "taken";
    const fs::path second = ScreenshotFolder::NewFile(dir.path(), when);
    EXPECT_NE(second, first);
    EXPECT_EQ(second.stem().string(), first.stem().string() + "-2");
}

// --- The key on the real device --------------------------------------------------------------

class KeyWatcher final : public ComponentOf<KeyWatcher> {
public:
    bool sawF12 = false;
    // Once true the flag stays true, so a sighting in one frame is still known after later frames.
    void Update() override { sawF12 = sawF12 || Input::GetKey(KeyCode::F12) || Input::GetKeyDown(KeyCode::F12); }
};

/// Sets an environment variable for the life of the guard.
class EnvGuard final {
public:
    // The old value is copied before setenv, which may invalidate the pointer getenv returned. The
    // name is kept as a bare pointer and must outlive the guard, as the string literals used here
    // do.
    EnvGuard(const char* name, const std::string& value) : name_(name) {
        if (const char* v = std::getenv(name)) saved_ = v;
        setenv(name, value.c_str(), 1);
    }
    // An empty saved_ means the variable was not set at all, so it is removed again; one that was
    // set to an empty string gets that empty string back.
    ~EnvGuard() {
        if (saved_)
            setenv(name_, saved_->c_str(), 1);
        else
            unsetenv(name_);
    }
    // A copy would restore the variable a second time, possibly after a newer guard had changed
    // it.
    EnvGuard(const EnvGuard&) = delete;
    EnvGuard& operator=(const EnvGuard&) = delete;

private:
    const char* name_;
    std::optional<std::string> saved_;
};

// Member order matters: the folder exists before the guards point at it, and they restore the
// environment before it is deleted. Both variables are in place before a test body opens the
// device.
class ScreenshotKeyTest : public SdlDeviceTest {
protected:
    TempDir pictures;
    EnvGuard picturesDir{"XDG_PICTURES_DIR", pictures.path().string()};
    // Whatever the machine's own user-dirs.dirs says stays out of these tests.
    EnvGuard configHome{"XDG_CONFIG_HOME", (pictures / "no-config").string()};
    KeyWatcher* watcher = nullptr;

    // Neither the blue background nor the red square is bright in all three channels, so
    // NoticeText cannot mistake them for the notice. At 360 lines the square is 36 pixels wide
    // about the centre, well below the strip that is searched.
    void OpenScene() {
        build = [this](Scene& s) {
            AddCamera(s).backgroundColor = Color{0, 0, 1, 1};
            AddSprite(s, "Red", Square("red", "#ff0000"), {0, 0, 0});
            watcher = &s.CreateObject("Watcher").AddComponent<KeyWatcher>();
        };
        Open(640, 360);
    }
    // The event starts zeroed, so its repeat count is 0 and it reads as a fresh press.
    static void PushKey(Uint32 type) {
        SDL_Event e{};
        e.type = type;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = SDLK_F12;
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    // The notice: white words on a dark box across the top of the screen.
    static PixelBox NoticeText(const Frame& f) {
        Frame top = f;
        // Cutting the height is enough, since pixels are indexed by width and the rows below are
        // simply not visited: a 360-row frame is searched in its top 72.
        top.height = f.height / 5;
        return Find(top, [](int r, int g, int b) { return r > 150 && g > 150 && b > 150; });
    }
    // Lists every entry in no particular order, so callers rely on the count or on there being
    // exactly one.
    std::vector<fs::path> Shots() const {
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(pictures.path())) files.push_back(entry.path());
        return files;
    }
};

TEST_F(ScreenshotKeyTest, F12SavesTheFrameToThePicturesFolderAndTellsThePlayerWhere) {
    ASSERT_NO_FATAL_FAILURE(OpenScene());
    Frames(1);
    EXPECT_TRUE(Shots().empty());
    PushKey(SDL_KEYDOWN);
    // The release is queued before the frame runs, so a quick tap must still take a picture.
    PushKey(SDL_KEYUP);
    Frames(1);

    const auto shots = Shots();
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(device->screenshotKey().lastFile(), shots[0]);
    EXPECT_NE(device->screenshotKey().notice().find(shots[0].filename().string()), std::string::npos)
        << device->screenshotKey().notice();
    EXPECT_FALSE(watcher->sawF12) << "the screenshot key is not the game's";

    SDL_Surface* png = IMG_Load(shots[0].c_str());
    ASSERT_NE(png, nullptr) << IMG_GetError();
    // Converted to the layout Frame expects, so the same colour checks work on the file and on the
    // screen.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(png);
    ASSERT_NE(argb, nullptr);
    Frame shot;
    shot.width = argb->w;
    shot.height = argb->h;
    for (int y = 0; y < argb->h; ++y) {
        // Rows are found by pitch, which counts bytes and may include padding beyond the width, so
        // the pixels cannot be copied as one block.
        const auto* row =
            reinterpret_cast<const std::uint32_t*>(static_cast<const char*>(argb->pixels) + y * argb->pitch);
        shot.argb.insert(shot.argb.end(), row, row + argb->w);
    }
    SDL_FreeSurface(argb);
    EXPECT_EQ(shot.width, 640);
    EXPECT_EQ(shot.height, 360);
    EXPECT_FALSE(Find(shot, Red).empty()) << "the picture is the game's frame";
    EXPECT_TRUE(NoticeText(shot).empty()) << "the notice must not be in the picture";
    EXPECT_FALSE(NoticeText(Read()).empty()) << "the player sees the notice on screen";

    // A second press makes a second file; nothing is overwritten.
    PushKey(SDL_KEYDOWN);
    Frames(1);
    EXPECT_EQ(Shots().size(), 2u);
}

TEST_F(ScreenshotKeyTest, AHeldKeyTakesOneShot) {
    ASSERT_NO_FATAL_FAILURE(OpenScene());
    PushKey(SDL_KEYDOWN);
    // What SDL sends while a key stays down: another key-down with its repeat field set. No
    // release follows, so the key is still down in the second frame too.
    SDL_Event repeat{};
    repeat.type = SDL_KEYDOWN;
    repeat.key.state = SDL_PRESSED;
    repeat.key.repeat = 1;
    repeat.key.keysym.sym = SDLK_F12;
    SDL_PushEvent(&repeat);
    Frames(2);
    EXPECT_EQ(Shots().size(), 1u);
}

TEST_F(ScreenshotKeyTest, AnUnwritableFolderIsReportedOnScreenAndNothingBreaks) {
    ASSERT_NO_FATAL_FAILURE(OpenScene());
    // The pictures "folder" is a file: no pictures folder, and no data folder in this device.
    const fs::path file = pictures / "not-a-folder";
    std::ofstream(file) << "x";
    // Changed after the device has opened, so the test needs the folder to be chosen at the key
    // press. The picturesDir guard still puts the original value back.
    setenv("XDG_PICTURES_DIR", file.c_str(), 1);
    std::vector<std::string> warnings;
    Debug::SetSink([&](Debug::Level level, const std::string& line) {
        if (level == Debug::Level::Warning) warnings.push_back(line);
    });
    PushKey(SDL_KEYDOWN);
    Frames(2);
    // The sink refers to the local warnings list, so it is removed before that list goes out of
    // scope.
    Debug::SetSink(nullptr);
    EXPECT_TRUE(device->screenshotKey().lastFile().empty());
    // One warning over two frames: the failed shot is not tried again each frame.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("screenshot not saved"), std::string::npos) << warnings[0];
    EXPECT_NE(device->screenshotKey().notice().find("not saved"), std::string::npos);
}

}  // namespace
}  // namespace engine::testing
