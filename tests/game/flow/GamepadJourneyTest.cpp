// A player with a gamepad and nothing else: from the main menu to the settings, where aiming
// goes to the left stick, then through level select into a level played to its result with the
// stick, the buttons and the shoulder buttons, pausing and resuming on the way (once in the
// countdown); and the newer screens with the pad alone: the quit question, a rebinding on the
// Controls screen's gamepad page, Display & Access on the d-pad, and the flap game paused and
// resumed with Start; and B backing out of every panel on the way (quit questions, pause menus,
// pages, Get Ready, Game Over, the weapon choice, level select).
#include <algorithm>

#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/Find.h"
#include "engine/core/SceneManager.h"
#include "engine/input/InputMapper.h"
#include "engine/input/Joystick.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/EventSystem.h"
#include "game/actors/Enemy.h"
#include "game/bonus/BonusGame.h"
#include "game/bonus/BonusScene.h"
#include "game/core/GameData.h"
#include "game/core/GameManager.h"
#include "game/core/PlayerOptions.h"
#include "game/core/Weapon.h"
#include "game/input/CameraMovement.h"
#include "game/input/ControlRows.h"
#include "game/level/LevelManager.h"
#include "game/level/LevelSceneBuilder.h"
#include "game/ui/ControlsScene.h"
#include "game/ui/DisplaySettings.h"
#include "game/ui/DisplaySettingsScene.h"
#include "game/ui/LevelSelectScene.h"
#include "game/ui/MainMenuScene.h"
#include "game/ui/SettingsScene.h"
#include "tests/support/Harness.h"

namespace game {
namespace {

using engine::GamepadAxis;
using engine::GamepadButton;
using engine::SceneManager;
using TT = GameManager::TargetingType;

class GamepadJourney : public ::testing::Test {
protected:
    engine::testing::Harness h;
    engine::Joystick* pad = nullptr;

    GamepadJourney() {
        engine::Debug::SetDevelopmentBuild(false);
        RegisterMainMenuScene();
        RegisterLevelSelectScene();
        RegisterLevelScene();
        RegisterSettingsScene();
        RegisterControlsScene();
        RegisterDisplaySettingsScene();
        RegisterBonusScene();
    }

    bool ArrivesAt(const std::string& scene, float seconds = 5) {
        return h.RunUntil([&] { return SceneManager::activeSceneName() == scene; }, seconds);
    }
    /// Presses and releases a button, then lets the screen settle as a player's next press would.
    void Press(GamepadButton b, float settle = 0.4f) {
        pad->SetButton(b, true);
        h.Frames(1);
        pad->SetButton(b, false);
        h.Frames(1);
        h.RunFor(settle);
    }
    std::string Selected() {
        auto* events = engine::EventSystem::current();
        auto* go = events ? events->currentSelectedGameObject() : nullptr;
        return go ? go->name : "";
    }
    /// Moves the selection with the d-pad until `name` is selected (at most `tries` presses).
    bool SelectWith(GamepadButton b, const std::string& name, int tries = 8) {
        for (int i = 0; i < tries && Selected() != name; ++i) Press(b);
        return Selected() == name;
    }
    LevelManager& Level() { return h.Find<LevelManager>(); }
};

TEST_F(GamepadJourney, FromTheMenuThroughSettingsAndALevelToItsResult) {
    h.LoadScene("MainMenu");
    h.RunFor(0.5f);
    pad = &h.input().ConnectGamepad();
    Press(GamepadButton::DPadDown);  // the first press claims the pad for the player
    ASSERT_EQ(engine::InputMapper::Instance().GetPlayer(0)->joystickCount(), 1);

    // Settings: down to the aiming row, right to the left stick, B back to the menu.
    ASSERT_TRUE(SelectWith(GamepadButton::DPadDown, "SettingsButton"));
    Press(GamepadButton::A);
    ASSERT_TRUE(ArrivesAt("Settings"));
    h.RunFor(0.3f);
    Press(GamepadButton::DPadDown);
    Press(GamepadButton::DPadDown);
    Press(GamepadButton::DPadRight);
    Press(GamepadButton::B);
    ASSERT_TRUE(ArrivesAt("MainMenu"));
    EXPECT_EQ(GameManager::instance->gameData->GetTargetingType(), TT::LeftStick);

    // Play, and the first level from the carousel.
    h.RunFor(0.3f);
    ASSERT_TRUE(SelectWith(GamepadButton::DPadUp, "SinglePlayerButton"));
    Press(GamepadButton::A);
    ASSERT_TRUE(ArrivesAt("LevelSelectScene"));
    h.RunFor(1.0f);
    Press(GamepadButton::A);
    ASSERT_TRUE(ArrivesAt("LevelScene"));
    h.RunFor(0.3f);

    // The weapon choice: the submachine gun (top row, third), the pistol (first) and the shotgun.
    LevelManager* lm = &Level();
    ASSERT_EQ(Selected(), "Weapon0");
    Press(GamepadButton::DPadRight);
    Press(GamepadButton::DPadRight);
    ASSERT_EQ(Selected(), "Weapon2");
    Press(GamepadButton::A);
    Press(GamepadButton::DPadLeft);
    Press(GamepadButton::DPadLeft);
    Press(GamepadButton::A);
    Press(GamepadButton::DPadRight);
    Press(GamepadButton::A);
    ASSERT_EQ(lm->hand.weapons.size(), 3u);
    ASSERT_TRUE(SelectWith(GamepadButton::DPadDown, "StartButton"));
    Press(GamepadButton::A);
    ASSERT_TRUE(GameManager::instance->session.InPlay());
    // A pause in the countdown: Start opens it, B closes it, and the countdown goes on.
    h.RunFor(1.5f);
    Press(GamepadButton::Start);
    ASSERT_TRUE(GameManager::instance->session.Paused());
    Press(GamepadButton::B);
    ASSERT_FALSE(GameManager::instance->session.Paused());
    h.RunFor(6.0f);  // the rest of the countdown

    // Aim with the stick: the crosshair moves.
    CameraMovement& crosshair = *lm->cameraMovement;
    const engine::Vector2 start = crosshair.GetCrosshairPos();
    pad->SetAxis(GamepadAxis::LeftX, 0.5f);
    h.Frames(10);
    pad->SetAxis(GamepadAxis::LeftX, 0.0f);
    h.Frames(2);
    EXPECT_GT(crosshair.GetCrosshairPos().x, start.x + 100);

    // Fire: A held with the submachine gun keeps shooting.
    const int ammo = GameManager::instance->session.CurrentWeapon(1)->ammo;
    pad->SetButton(GamepadButton::A, true);
    h.RunFor(1.0f);
    pad->SetButton(GamepadButton::A, false);
    h.Frames(2);
    EXPECT_LE(GameManager::instance->session.CurrentWeapon(1)->ammo, ammo - 8);

    // Realign, change weapon, pause and resume.
    Press(GamepadButton::Y);
    EXPECT_FLOAT_EQ(crosshair.GetCrosshairPos().x, static_cast<float>(engine::Screen::width()) * 0.5f);
    Press(GamepadButton::RightShoulder);
    EXPECT_EQ(GameManager::instance->session.CurrentWeapon(1)->index, 0);
    Press(GamepadButton::Start);
    ASSERT_TRUE(GameManager::instance->session.Paused());
    EXPECT_EQ(Selected(), "ContinueButton");
    Press(GamepadButton::A);
    EXPECT_FALSE(GameManager::instance->session.Paused());
    // B steps back one place at a time: the quit question answers No, the pause menu resumes.
    Press(GamepadButton::Start);
    ASSERT_TRUE(SelectWith(GamepadButton::DPadDown, "QuitButton"));
    Press(GamepadButton::A);
    ASSERT_TRUE(h.IsShown("ConfirmExitNoButton"));
    Press(GamepadButton::B);
    EXPECT_FALSE(h.IsShown("ConfirmExitNoButton"));
    EXPECT_TRUE(h.IsShown("ContinueButton"));
    EXPECT_TRUE(GameManager::instance->session.Paused());
    Press(GamepadButton::B);
    EXPECT_FALSE(GameManager::instance->session.Paused());
    EXPECT_EQ(SceneManager::activeSceneName(), "LevelScene");

    // Play on, aiming at the chickens, until the level ends and its result shows.
    auto result = [&] { return lm->tally.gameOverScoreCalculated; };
    for (int step = 0; step < 6000 && !result(); ++step) {
        const Weapon* w = GameManager::instance->session.CurrentWeapon(1);
        if (w && w->ammo <= 0 && !w->isScreenWipe) {
            Press(GamepadButton::RightShoulder, 0.1f);
            continue;
        }
        // Steer the crosshair towards the nearest live chicken on screen, and shoot.
        const engine::Camera* cam = engine::Camera::main();
        engine::Vector2 aim = crosshair.GetCrosshairPos(), target = aim;
        float best = 1e9f;
        for (const Enemy* e : engine::FindObjectsOfType<Enemy>()) {
            if (e->dead) continue;
            const engine::Vector2 p = cam->WorldToScreenPoint(e->transform().position()).xy();
            if (p.x < 0 || p.x > static_cast<float>(engine::Screen::width())) continue;
            const float d = (p - aim).magnitude();
            if (d < best) best = d, target = p;
        }
        const engine::Vector2 d = target - aim;
        pad->SetAxis(GamepadAxis::LeftX, std::clamp(d.x / 200.0f, -1.0f, 1.0f));
        pad->SetAxis(GamepadAxis::LeftY, std::clamp(d.y / 200.0f, -1.0f, 1.0f));
        pad->SetButton(GamepadButton::A, step % 2 == 0);
        h.Frames(1);
    }
    pad->SetAxis(GamepadAxis::LeftX, 0);
    pad->SetAxis(GamepadAxis::LeftY, 0);
    pad->SetButton(GamepadButton::A, false);
    ASSERT_TRUE(h.RunUntil(result, 30)) << "the level ends and tallies its result";
    EXPECT_GT(lm->score.points, 0);

    // The result's selected button answers A: the next level's select, or this level again.
    h.RunFor(0.5f);
    const std::string button = Selected();
    ASSERT_TRUE(button == "NextLevelButton" || button == "TryAgainButton") << button;
    Press(GamepadButton::A);
    ASSERT_TRUE(ArrivesAt(button == "NextLevelButton" ? "LevelSelectScene" : "LevelScene"));
    // From either, B leads back out: the weapon choice to level select, level select to the menu.
    h.RunFor(0.5f);
    if (button == "TryAgainButton") {
        Press(GamepadButton::B);
        ASSERT_TRUE(ArrivesAt("LevelSelectScene"));
        h.RunFor(0.5f);
    }
    Press(GamepadButton::B);
    EXPECT_TRUE(ArrivesAt("MainMenu"));
}

TEST_F(GamepadJourney, ThroughTheQuitQuestionTheControlsAndDisplayPagesAndAPausedFlapGame) {
    h.LoadScene("MainMenu");
    h.RunFor(0.5f);
    pad = &h.input().ConnectGamepad();
    Press(GamepadButton::DPadDown);  // claims the pad
    ASSERT_TRUE(SelectWith(GamepadButton::DPadUp, "SinglePlayerButton"));

    // B on the bare menu asks before leaving, with No chosen; B again, or A on No, stays.
    Press(GamepadButton::B);
    ASSERT_TRUE(h.IsShown("QuitNoButton"));
    EXPECT_EQ(Selected(), "QuitNoButton");
    Press(GamepadButton::DPadLeft);
    EXPECT_EQ(Selected(), "QuitYesButton");
    Press(GamepadButton::B);
    EXPECT_FALSE(h.IsShown("QuitNoButton"));
    EXPECT_EQ(Selected(), "SinglePlayerButton") << "back on the control the question was asked from";
    Press(GamepadButton::B);
    ASSERT_EQ(Selected(), "QuitNoButton");
    Press(GamepadButton::A);
    EXPECT_FALSE(h.IsShown("QuitNoButton"));
    EXPECT_EQ(SceneManager::activeSceneName(), "MainMenu");

    // Settings, then Controls: the gamepad page through its tab, Fire moved to X.
    ASSERT_TRUE(SelectWith(GamepadButton::DPadDown, "SettingsButton"));
    Press(GamepadButton::A);
    ASSERT_TRUE(ArrivesAt("Settings"));
    h.RunFor(0.3f);
    ASSERT_TRUE(SelectWith(GamepadButton::DPadDown, "BackButton"));
    Press(GamepadButton::DPadLeft);
    ASSERT_EQ(Selected(), "ControlsButton");
    Press(GamepadButton::A);
    ASSERT_TRUE(ArrivesAt("Controls"));
    h.RunFor(0.3f);
    Press(GamepadButton::DPadDown);  // the first press picks the first control
    ASSERT_TRUE(SelectWith(GamepadButton::DPadUp, "KeyboardTab"));
    Press(GamepadButton::DPadRight);
    ASSERT_EQ(Selected(), "GamepadTab");
    Press(GamepadButton::A);
    const ControlRow* fire = ControlRows::Find(ControlDevice::Gamepad, "fire");
    ASSERT_NE(fire, nullptr);
    auto fireButton = [&] {
        const auto e = ControlRows::Primary(ControlDevice::Gamepad, *fire);
        return e ? e->index : -1;
    };
    ASSERT_EQ(fireButton(), static_cast<int>(GamepadButton::A));
    Press(GamepadButton::DPadDown);
    ASSERT_TRUE(SelectWith(GamepadButton::DPadLeft, "ControlRow0", 3));
    ASSERT_TRUE(SelectWith(GamepadButton::DPadUp, "ControlRow0", 5));
    Press(GamepadButton::A);  // waits for the new button
    Press(GamepadButton::X);
    EXPECT_EQ(fireButton(), static_cast<int>(GamepadButton::X));
    // X now confirms in menus: on Restore defaults it puts A back.
    ASSERT_TRUE(SelectWith(GamepadButton::DPadDown, "RestoreButton"));
    Press(GamepadButton::X);
    EXPECT_EQ(fireButton(), static_cast<int>(GamepadButton::A));
    Press(GamepadButton::B);
    ASSERT_TRUE(ArrivesAt("Settings"));
    h.RunFor(0.3f);

    // Display & Access with the d-pad: down to the crosshair colour, right to the next one.
    ASSERT_TRUE(SelectWith(GamepadButton::DPadDown, "BackButton"));
    Press(GamepadButton::DPadRight);
    ASSERT_EQ(Selected(), "DisplayButton");
    Press(GamepadButton::A);
    ASSERT_TRUE(ArrivesAt("DisplaySettings"));
    h.RunFor(0.3f);
    auto& display = h.Find<DisplaySettings>();
    ASSERT_EQ(display.activeElement, DisplaySettings::kFullScreenRow);
    Press(GamepadButton::DPadDown);
    ASSERT_EQ(display.activeElement, DisplaySettings::kColourRow);
    const CrosshairColour before = PlayerOptions::crosshairColour();
    Press(GamepadButton::DPadRight);
    EXPECT_NE(PlayerOptions::crosshairColour(), before);
    Press(GamepadButton::DPadDown);
    Press(GamepadButton::DPadDown);
    ASSERT_EQ(display.activeElement, DisplaySettings::kMotionRow);
    const bool motion = PlayerOptions::reducedMotion();
    Press(GamepadButton::DPadRight);
    EXPECT_NE(PlayerOptions::reducedMotion(), motion);
    Press(GamepadButton::B);
    ASSERT_TRUE(ArrivesAt("Settings"));
    h.RunFor(0.3f);
    Press(GamepadButton::B);
    ASSERT_TRUE(ArrivesAt("MainMenu"));
    h.RunFor(0.3f);

    // The flap game: B on Get Ready goes back to the menu; A starts it, Start pauses and resumes it.
    ASSERT_TRUE(SelectWith(GamepadButton::DPadDown, "BonusButton"));
    Press(GamepadButton::A);
    ASSERT_TRUE(ArrivesAt("Bonus"));
    h.RunFor(0.5f);
    Press(GamepadButton::B);
    ASSERT_TRUE(ArrivesAt("MainMenu"));
    h.RunFor(0.3f);
    ASSERT_TRUE(SelectWith(GamepadButton::DPadDown, "BonusButton"));
    Press(GamepadButton::A);
    ASSERT_TRUE(ArrivesAt("Bonus"));
    h.RunFor(0.5f);
    BonusGame& bonus = *BonusGame::instance;
    ASSERT_EQ(Selected(), "StartButton");
    Press(GamepadButton::A, 0.05f);
    ASSERT_TRUE(bonus.isFlying);
    Press(GamepadButton::Start, 0.05f);
    ASSERT_TRUE(bonus.paused);
    EXPECT_TRUE(h.IsShown("ContinueButton"));
    EXPECT_EQ(Selected(), "ContinueButton");
    Press(GamepadButton::Start, 0.05f);
    EXPECT_FALSE(bonus.paused);
    EXPECT_FALSE(h.IsShown("ContinueButton"));
    // Left alone, the chicken falls and the game-over panel offers another go; B leaves instead.
    ASSERT_TRUE(h.RunUntil([&] { return h.IsShown("TryAgainButton"); }, 10));
    h.RunFor(BonusGame::kDeathInputLock + 0.1f);
    Press(GamepadButton::B);
    EXPECT_TRUE(ArrivesAt("MainMenu"));
}

}  // namespace
}  // namespace game
