// The window carries the game's own icon, for task bars and window lists; an icon that cannot be
// read costs one warning and never the window.
#include <filesystem>
#include <string>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/device/sdl/SdlDevice.h"
#include "engine/setup/EngineSetup.h"
#include "tests/support/TempDir.h"

namespace engine::testing {
namespace {

struct IconCase {
    const char* name;
    std::string icon;  // relative to the shipped resources; empty: none asked for
    bool shown;
    const char* warned;  // part of the one warning; empty: none
};

class WindowIcon : public ::testing::TestWithParam<IconCase> {
protected:
    std::vector<std::string> warnings;
    WindowIcon() {
        Debug::SetSink([this](Debug::Level level, const std::string& line) {
            if (level == Debug::Level::Warning) warnings.push_back(line);
        });
    }
    ~WindowIcon() override {
        Debug::SetSink(nullptr);
        SDL_Quit();
    }
};

TEST_P(WindowIcon, IsSetFromTheFileOrWarnedAboutOnce) {
    const IconCase& c = GetParam();
    Engine engine;
    InstallStandardSystems(engine);
    TempDir data;
    {
        sdl::SdlDevice device;
        sdl::SdlDeviceOptions options;
        options.width = 320;
        options.height = 180;
        options.dataDir = data.path();
        if (!c.icon.empty()) options.icon = std::filesystem::path(COOPSHOT_SOURCE_RESOURCES) / c.icon;
        std::string error;
        ASSERT_TRUE(device.Open(engine, options, error)) << error;
        EXPECT_EQ(device.hasIcon(), c.shown);
    }
    if (*c.warned) {
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find(c.warned), std::string::npos) << warnings[0];
    } else {
        EXPECT_TRUE(warnings.empty()) << warnings.front();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, WindowIcon,
    ::testing::Values(IconCase{"TheGamesIcon", "art/ui/app_icon.svg", true, ""},
                      IconCase{"Missing", "art/ui/no_such_icon.svg", false, "no_such_icon.svg could not be read"},
                      IconCase{"NotAPicture", "levels.json", false, "levels.json could not be read"},
                      IconCase{"NoneAskedFor", "", false, ""}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace engine::testing
