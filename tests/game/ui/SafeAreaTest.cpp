// The menus fit their contents into the area of the window the system leaves free (notches,
// rounded corners, a home bar): the safe area the device reports, whatever the window's shape.
#include <string>

#include "engine/render/Screen.h"
#include "tests/game/ui/MenuFixture.h"
#include "tests/support/UiGeometry.h"

namespace game {
namespace {

struct SafeAreaCase {
    const char* name;
    const char* scene;
    int width, height;
    /// What the system keeps for itself on each side, pixels.
    int left, right, bottom, top;
    /// Where the menu's safe area lands on the screen, pixels (origin bottom left).
    engine::Rect expected;
};

void PrintTo(const SafeAreaCase& c, std::ostream* os) { *os << c.name << " on " << c.scene; }

class SafeArea : public MenuTest, public ::testing::WithParamInterface<SafeAreaCase> {};

TEST_P(SafeArea, TheMenuFillsTheRectangleTheSystemLeavesFree) {
    const SafeAreaCase& c = GetParam();
    // What the device reports for its window.
    engine::Screen::SetSize(c.width, c.height);
    engine::Screen::SetSafeArea({static_cast<float>(c.left), static_cast<float>(c.bottom),
                                 static_cast<float>(c.width - c.left - c.right),
                                 static_cast<float>(c.height - c.bottom - c.top)});
    Load(c.scene);
    const engine::Rect r = engine::testing::ScreenRect(h.Require("SafeArea"));
    EXPECT_NEAR(r.x, c.expected.x, 0.5f) << r;
    EXPECT_NEAR(r.y, c.expected.y, 0.5f) << r;
    EXPECT_NEAR(r.width, c.expected.width, 0.5f) << r;
    EXPECT_NEAR(r.height, c.expected.height, 0.5f) << r;
}

INSTANTIATE_TEST_SUITE_P(
    Windows, SafeArea,
    ::testing::Values(
        SafeAreaCase{"WholeWindow", "MainMenu", 1920, 1080, 0, 0, 0, 0, {0, 0, 1920, 1080}},
        SafeAreaCase{"NotchOnTheLeft", "MainMenu", 2400, 1080, 132, 0, 0, 0, {132, 0, 2268, 1080}},
        SafeAreaCase{"NotchAndHomeBar", "MainMenu", 2532, 1170, 141, 141, 63, 0, {141, 63, 2250, 1107}},
        SafeAreaCase{"TallWindowWithStatusBar", "MainMenu", 1080, 2340, 0, 0, 48, 96, {0, 48, 1080, 2196}},
        SafeAreaCase{"FourSides", "MainMenu", 1280, 720, 40, 20, 30, 10, {40, 30, 1220, 680}},
        SafeAreaCase{
            "NotchAndHomeBarOnLevelSelect", "LevelSelectScene", 2532, 1170, 141, 141, 63, 0, {141, 63, 2250, 1107}},
        SafeAreaCase{"FourSidesOnLevelSelect", "LevelSelectScene", 1280, 720, 40, 20, 30, 10, {40, 30, 1220, 680}}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace game
