// What the window opens with: the size and state the player left it in, unless they are
// damaged or no longer fit the screen, in which case the default and one line saying why.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/WindowPrefs.h"

namespace engine {
namespace {

// Each case writes raw preference values, asks WindowPrefs::Choose for a shape, and compares its
// three fields and the log output with what the case expects. The fixture empties the preferences
// and captures log lines first; the case's store function then runs inside the test body, so its
// values land in a clean store. A separate test at the end goes through StoreSize and
// StoreFullScreen instead. Preferences and the log sink are reached through static calls and
// outlive a test, so each test clears what it used.
struct ShapeCase {
    const char* name;
    std::function<void()> store;
    int screenW, screenH;
    WindowShape expected;
    /// A word the log line holds; empty: no line.
    const char* logged;
};

class WindowChoice : public ::testing::TestWithParam<ShapeCase> {
protected:
    void SetUp() override {
        PlayerPrefs::Use(nullptr);
        PlayerPrefs::DeleteAll();
        Debug::SetSink([this](Debug::Level, const std::string& line) { lines.push_back(line); });
    }
    void TearDown() override {
        // The sink holds this fixture's address, so it has to be replaced before the fixture is
        // destroyed; a later log line would otherwise be pushed into a dead vector.
        Debug::SetSink(nullptr);
        PlayerPrefs::DeleteAll();
    }
    std::vector<std::string> lines;
};

constexpr WindowShape kDefault{1280, 720, false};

// Writes the two keys directly instead of through StoreSize, which drops unusable sizes, so that
// values such as -5 or 2147483647 really reach Choose.
void Size(int w, int h) {
    PlayerPrefs::SetInt("WindowWidth", w);
    PlayerPrefs::SetInt("WindowHeight", h);
}

TEST_P(WindowChoice, OpensWithTheStoredShapeOrTheDefault) {
    const ShapeCase& c = GetParam();
    c.store();
    const WindowShape got = WindowPrefs::Choose(kDefault, c.screenW, c.screenH);
    EXPECT_EQ(got.width, c.expected.width);
    EXPECT_EQ(got.height, c.expected.height);
    EXPECT_EQ(got.fullScreen, c.expected.fullScreen);
    if (*c.logged) {
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(c.logged), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find("opens"), std::string::npos) << "the line says what the window opens with";
    } else {
        // Calling front() on an empty vector would be undefined, but the streamed message is
        // evaluated only when the check fails, which means a line is there.
        EXPECT_TRUE(lines.empty()) << lines.front();
    }
}

// The edges matter here: 1920x1080 on a 1920x1080 screen still fits, while 2560x1080 fails by
// width alone and 1024x900 on 1024x768 by height alone. A 0x0 screen means unknown, which lifts
// the screen limit but not the refusal of absurd numbers.
INSTANTIATE_TEST_SUITE_P(
    Stored, WindowChoice,
    ::testing::Values(
        ShapeCase{"NothingStored", [] {}, 1920, 1080, kDefault, ""},
        ShapeCase{"ASizeThatFits", [] { Size(1600, 900); }, 1920, 1080, {1600, 900, false}, ""},
        ShapeCase{"TheScreensOwnSize", [] { Size(1920, 1080); }, 1920, 1080, {1920, 1080, false}, ""},
        ShapeCase{"WiderThanTheScreen", [] { Size(2560, 1080); }, 1920, 1080, kDefault, "larger than the screen"},
        ShapeCase{"TallerThanTheScreen", [] { Size(1024, 900); }, 1024, 768, kDefault, "larger than the screen"},
        ShapeCase{"AnyUsableSizeWhenTheScreenIsUnknown", [] { Size(3000, 2000); }, 0, 0, {3000, 2000, false}, ""},
        ShapeCase{"ANegativeWidth", [] { Size(-5, 700); }, 1920, 1080, kDefault, "damaged"},
        ShapeCase{"TooSmall", [] { Size(20, 10); }, 1920, 1080, kDefault, "damaged"},
        ShapeCase{"HugeNumbers", [] { Size(2147483647, 2147483647); }, 0, 0, kDefault, "damaged"},
        ShapeCase{"OnlyAWidth", [] { PlayerPrefs::SetInt("WindowWidth", 1000); }, 1920, 1080, kDefault, "missing"},
        ShapeCase{"AWidthOfTheWrongType",
                  [] {
                      // The height is a usable 700, so only the float under the width's key can
                      // cause the refusal.
                      PlayerPrefs::SetFloat("WindowWidth", 1000.5f);
                      PlayerPrefs::SetInt("WindowHeight", 700);
                  },
                  1920, 1080, kDefault, "damaged"},
        ShapeCase{"FullScreenOn", [] { PlayerPrefs::SetInt("FullScreen", 1); }, 1920, 1080, {1280, 720, true}, ""},
        ShapeCase{"FullScreenAndASize",
                  [] {
                      Size(1000, 600);
                      PlayerPrefs::SetInt("FullScreen", 1);
                  },
                  1920,
                  1080,
                  {1000, 600, true},
                  ""},
        ShapeCase{"ADamagedFullScreenValue", [] { PlayerPrefs::SetInt("FullScreen", 7); }, 1920, 1080, kDefault,
                  "FullScreen"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(WindowPrefsStore, KeepsOnlyUsableSizes) {
    PlayerPrefs::Use(nullptr);
    PlayerPrefs::DeleteAll();
    // Both numbers differ from the 1280x720 default, so the checks below cannot pass by falling
    // back to it.
    WindowPrefs::StoreSize(1111, 666);
    WindowPrefs::StoreSize(10, 10);  // a window squeezed to nothing is not remembered
    WindowPrefs::StoreFullScreen(true);
    const WindowShape got = WindowPrefs::Choose(kDefault, 1920, 1080);
    EXPECT_EQ(got.width, 1111);
    EXPECT_EQ(got.height, 666);
    EXPECT_TRUE(got.fullScreen);
    PlayerPrefs::DeleteAll();
}

}  // namespace
}  // namespace engine
