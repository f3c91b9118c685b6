// The menus under quick and held keys, reached from the main menu as a player reaches them:
// every press moves once however soon it follows the last, a held key repeats at its pace, and
// the back keys on the pages behind Settings land on Settings, not further back.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Joystick.h"
#include "engine/input/KeyCode.h"
#include "engine/ui/EventSystem.h"
#include "game/ui/ControlsScene.h"
#include "game/ui/DisplaySettingsScene.h"
#include "game/ui/LevelSelect.h"
#include "game/ui/LevelSelectScene.h"
#include "game/ui/MainMenuScene.h"
#include "game/ui/Settings.h"
#include "game/ui/SettingsScene.h"
#include "tests/support/Harness.h"

namespace game {
namespace {

using engine::KeyCode;
using engine::SceneManager;

class MenuKeys : public ::testing::Test {
protected:
    engine::testing::Harness h;

    MenuKeys() {
        engine::Debug::SetDevelopmentBuild(false);
        RegisterMainMenuScene();
        RegisterLevelSelectScene();
        RegisterSettingsScene();
        RegisterControlsScene();
        RegisterDisplaySettingsScene();
        h.Register("LevelScene", [](engine::Scene& s) { s.CreateObject("StandInLevel"); });
        h.LoadScene("MainMenu");
        h.RunFor(0.5f);
    }
    bool ArrivesAt(const std::string& scene, float seconds = 5) {
        return h.RunUntil([&] { return SceneManager::activeSceneName() == scene; }, seconds);
    }
    /// From the main menu to the named screen, by its button.
    void Open(const std::string& scene) {
        if (scene == "MainMenu") return;
        if (scene == "LevelSelectScene") {
            h.Click("SinglePlayerButton");
        } else {
            h.Click("SettingsButton");
            ASSERT_TRUE(ArrivesAt("Settings"));
            h.RunFor(0.4f);
            if (scene == "Controls") h.Click("ControlsButton");
            if (scene == "DisplaySettings") h.Click("DisplayButton");
        }
        ASSERT_TRUE(ArrivesAt(scene));
        h.RunFor(1.0f);
    }
    static std::string Selected() {
        auto* events = engine::EventSystem::current();
        auto* go = events ? events->currentSelectedGameObject() : nullptr;
        return go ? go->name : "";
    }
};

struct QuickKeysCase {
    std::string name;
    std::string scene;
    KeyCode key;
};

class QuickMenuKeys : public MenuKeys, public ::testing::WithParamInterface<QuickKeysCase> {
protected:
    /// What the keys move on this screen.
    std::string Where() {
        const std::string& scene = GetParam().scene;
        if (scene == "Settings") return std::to_string(h.Find<Settings>().activeElement);
        if (scene == "LevelSelectScene") return std::to_string(h.Find<LevelSelect>().highlightedLevel);
        return Selected();
    }
    /// Key down for a frame, up for two: a press every 50 ms.
    void QuickPress(KeyCode key) {
        h.input().KeyDown(key);
        h.Frames(1);
        h.input().KeyUp(key);
        h.Frames(2);
    }
    /// One press at a time, each after the screen has long settled.
    std::string AfterSlowPresses(int n) {
        Open(GetParam().scene);
        for (int i = 0; i < n; ++i) {
            QuickPress(GetParam().key);
            h.RunFor(0.8f);
        }
        return Where();
    }
};

TEST_P(QuickMenuKeys, FourPressesFiftyMillisecondsApartMoveFourTimes) {
    const std::string slow = AfterSlowPresses(4);
    h.LoadScene("MainMenu");
    h.RunFor(0.5f);
    Open(GetParam().scene);
    for (int i = 0; i < 4; ++i) QuickPress(GetParam().key);
    h.RunFor(0.8f);
    EXPECT_EQ(Where(), slow) << "four quick presses land where four slow ones do";
}

TEST_P(QuickMenuKeys, AKeyHeldForOneSecondMovesOnceAndThenAtTheRepeatPace) {
    const std::string three = AfterSlowPresses(3);
    h.LoadScene("MainMenu");
    h.RunFor(0.5f);
    Open(GetParam().scene);
    h.input().KeyDown(GetParam().key);
    h.RunFor(0.75f);  // the press, then repeats at 0.3 s and 0.6 s
    h.input().KeyUp(GetParam().key);
    h.RunFor(0.8f);
    EXPECT_EQ(Where(), three);
}

INSTANTIATE_TEST_SUITE_P(Screens, QuickMenuKeys,
                         ::testing::Values(QuickKeysCase{"MainMenuDownArrow", "MainMenu", KeyCode::DownArrow},
                                           QuickKeysCase{"MainMenuS", "MainMenu", KeyCode::S},
                                           QuickKeysCase{"SettingsDownArrow", "Settings", KeyCode::DownArrow},
                                           QuickKeysCase{"SettingsS", "Settings", KeyCode::S},
                                           QuickKeysCase{"LevelSelectRightArrow", "LevelSelectScene",
                                                         KeyCode::RightArrow},
                                           QuickKeysCase{"LevelSelectD", "LevelSelectScene", KeyCode::D}),
                         [](const auto& i) { return i.param.name; });

struct BackCase {
    std::string name;
    std::string page;
    /// A key, or B on a gamepad when None.
    KeyCode key;
};

class BackFromSettingsPage : public MenuKeys, public ::testing::WithParamInterface<BackCase> {};

TEST_P(BackFromSettingsPage, HeldAsAPlayerHoldsItLandsOnSettingsAndStays) {
    engine::Joystick* pad = nullptr;
    if (GetParam().key == KeyCode::None) {
        pad = &h.input().ConnectGamepad();
        pad->SetButton(engine::GamepadButton::DPadDown, true);  // claims the pad for the player
        h.Frames(1);
        pad->SetButton(engine::GamepadButton::DPadDown, false);
        h.RunFor(0.4f);
    }
    Open(GetParam().page);
    // A press of about a tenth of a second: still down when Settings opens.
    if (pad)
        pad->SetButton(engine::GamepadButton::B, true);
    else
        h.input().KeyDown(GetParam().key);
    h.RunFor(0.12f);
    if (pad)
        pad->SetButton(engine::GamepadButton::B, false);
    else
        h.input().KeyUp(GetParam().key);
    h.RunFor(1.0f);
    EXPECT_EQ(SceneManager::activeSceneName(), "Settings");
}

INSTANTIATE_TEST_SUITE_P(Keys, BackFromSettingsPage,
                         ::testing::Values(BackCase{"ControlsEscape", "Controls", KeyCode::Escape},
                                           BackCase{"ControlsBackspace", "Controls", KeyCode::Backspace},
                                           BackCase{"ControlsB", "Controls", KeyCode::None},
                                           BackCase{"DisplayEscape", "DisplaySettings", KeyCode::Escape},
                                           BackCase{"DisplayBackspace", "DisplaySettings", KeyCode::Backspace},
                                           BackCase{"DisplayB", "DisplaySettings", KeyCode::None}),
                         [](const auto& i) { return i.param.name; });

}  // namespace
}  // namespace game
