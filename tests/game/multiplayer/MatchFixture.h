#pragma once
// The real match scene, headless: game manager, match controller, both cameras, templates and
// screens, stepped at 60 frames per second with scripted keyboard, mouse and gamepads. Player 2
// joins the way a player does (a button on a gamepad, or Enter on the keyboard), and a menu
// scene before the match lets a gamepad be claimed by player 1 first.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/Find.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/InputMapper.h"
#include "engine/input/Joystick.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Player.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/EventSystem.h"
#include "game/actors/Enemy.h"
#include "game/core/GameManager.h"
#include "game/core/Weapon.h"
#include "game/input/CameraMovement.h"
#include "game/multiplayer/MatchDevices.h"
#include "game/multiplayer/MatchSceneBuilder.h"
#include "game/multiplayer/MultiplayerLevelManager.h"
#include "game/setup/GameManagerBuilder.h"
#include "tests/support/Harness.h"

namespace game::testing {

using engine::KeyCode;
using TargetingType = GameManager::TargetingType;

/// Who plays with what.
enum class Pairing { KeyboardAndMouseWithAGamepad, TwoGamepads, OneKeyboardShared };

class MatchTest : public ::testing::Test {
protected:
    engine::testing::Harness h;
    MultiplayerLevelManager* mm = nullptr;
    GameManager* gm = nullptr;
    engine::Joystick* pad1 = nullptr;
    engine::Joystick* pad2 = nullptr;
    float beginTime = 0;

    MatchTest() {
        engine::Debug::SetDevelopmentBuild(false);
        MatchDevices::Forget();
        h.Register("MultiplayerScene", BuildMultiplayerScene);
        // Where the match leads, and where player 1 may claim a gamepad before it.
        h.Register("MainMenu", [](engine::Scene& s) { AddGameManager(s); });
    }
    ~MatchTest() override { MatchDevices::Forget(); }

    /// Player 1 presses a button on a gamepad before the match: it becomes player 1's.
    void GamepadForPlayer1() {
        h.LoadScene("MainMenu");
        h.Frames(1);
        pad1 = &h.input().ConnectGamepad("Gamepad One");
        PressAndStep(*pad1, engine::GamepadButton::A);
        ASSERT_TRUE(engine::InputMapper::Instance().GetPlayer(0)->HasJoystick(*pad1));
    }

    /// Loads the match (on `level`, when given) and runs its first frame: the connect panel.
    void Load(int level = -1, const std::function<void(GameManager&)>& configure = {}) {
        engine::Random::InitState(77);
        h.LoadScene("MultiplayerScene");
        gm = GameManager::instance;
        ASSERT_NE(gm, nullptr);
        gm->EnableMultiplayer(true);
        if (level >= 0) gm->progress.SetMatchLevel(level);
        gm->aiming.p1 = gm->aiming.p2 = TargetingType::None;
        if (configure) configure(*gm);
        h.Frames(1);
        mm = &h.Find<MultiplayerLevelManager>();
    }

    static void Press(engine::Joystick& pad, engine::GamepadButton b) {
        pad.SetButton(b, true);
        pad.SetButton(b, false);
    }
    void PressAndStep(engine::Joystick& pad, engine::GamepadButton b) {
        Press(pad, b);
        h.Frames(2);
    }
    void Key(KeyCode k) { h.Tap(static_cast<int>(k)); }

    /// Player 2 joins as `pairing` says and the panel goes (at its next look, within a second).
    void Join(Pairing pairing) {
        if (pairing == Pairing::OneKeyboardShared) {
            Key(KeyCode::Return);
        } else {
            pad2 = &h.input().ConnectGamepad("Gamepad Two");
            h.Frames(1);
            PressAndStep(*pad2, engine::GamepadButton::A);
        }
        ASSERT_TRUE(mm->connect.controllersConnected);
        ASSERT_TRUE(h.RunUntil([&] { return !h.IsShown("ConnectPanel"); }, 2));
    }

    /// Player 1 picks its way of aiming on the choice panel (mouse or keys / stick).
    void ChooseForPlayer1(TargetingType type) {
        ASSERT_TRUE(mm->aimChoice.isChoosingControlMethod);
        for (std::size_t i = 0; i < mm->aimChoice.methodCardsP1.size(); ++i)
            if (mm->aimChoice.methodCardsP1[i].type == type) h.Click(mm->aimChoice.methodSlotsP1[i]->name);
        ASSERT_EQ(gm->aiming.p1, type);
        ASSERT_TRUE(h.RunUntil([&] { return h.IsShown("StartButton"); }, 2));
    }

    /// From the connect panel to the start screen: keyboard and mouse for player 1 (aiming with
    /// the mouse), a gamepad for player 2.
    void ToStartScreen(Pairing pairing = Pairing::KeyboardAndMouseWithAGamepad,
                       TargetingType p1 = TargetingType::Touch) {
        Join(pairing);
        ChooseForPlayer1(p1);
    }

    /// Presses start and returns the game time at which the match began.
    float Begin() {
        h.Click("StartButton");
        return beginTime = engine::Time::time() - 1.0f / 60.0f;
    }
    /// To the start screen, begin, and through the countdown and the half second that never fires.
    /// Without `chickens` none come: the tests place their own.
    void BeginAndPlay(Pairing pairing = Pairing::KeyboardAndMouseWithAGamepad, bool chickens = false) {
        ToStartScreen(pairing);
        if (!chickens) mm->spawnQueue.clear();
        Begin();
        h.RunUntil(beginTime + 6.6f);
    }

    Weapon& Current(int player) { return *mm->CurrentWeapon(player); }
    engine::Camera& Cam(int player) { return *(player == 1 ? mm->player1.camera : mm->player2.camera)->cam; }

    /// A live chicken of the first kind standing still at a world point.
    Enemy& PlaceEnemy(engine::Vector3 at) {
        engine::GameObject& e = engine::Object::Instantiate(*mm->enemies[EnemyKind::Basic], at, {0, 0, 0});
        e.SetActive(true);
        Enemy* enemy = e.GetComponent<Enemy>();
        enemy->speed = 0;
        enemy->gravity = 0;
        return *enemy;
    }
    /// The world point under player 2's crosshair, where its fire button shoots.
    engine::Vector3 UnderCrosshair(int player) {
        const engine::Vector2 c = mm->CrosshairPosition(player);
        engine::Vector3 w = Cam(player).ScreenToWorldPoint({c.x, c.y, 0});
        w.z = 0;
        return w;
    }
    /// Player 2 fires once on its controls.
    void FireP2() {
        if (pad2)
            PressAndStep(*pad2, engine::GamepadButton::A);
        else
            Key(KeyCode::Return);
    }
    /// Player 1 clicks the mouse on a world point seen in its half.
    void ClickWorldP1(engine::Vector3 p) {
        h.input().Click(Cam(1).WorldToScreenPoint(p).xy());
        h.Frames(2);
    }
    int CountPlayed(const std::string& clip) {
        int n = 0;
        for (const auto& e : h.audio().events())
            if ((e.kind == engine::AudioEvent::Kind::Play || e.kind == engine::AudioEvent::Kind::PlayOneShot) &&
                e.clip == clip)
                ++n;
        return n;
    }
    std::string Selected() const {
        auto* events = engine::EventSystem::current();
        auto* go = events ? events->currentSelectedGameObject() : nullptr;
        return go ? go->name : "";
    }
};

}  // namespace game::testing
