// The back keys on every screen and panel that has no menu of its own, reached from the main
// menu as a player reaches them: Escape and Backspace on the keyboard, B on a gamepad. Each
// steps back one place: the level's result to level select, the flap game's Get Ready and Game
// Over to the main menu, the pause menus (a level's, the match's) to play, their quit questions
// to the pause menu (No), the match's result to the main menu.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/SceneManager.h"
#include "engine/input/InputMapper.h"
#include "engine/input/Joystick.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Player.h"
#include "game/bonus/BonusGame.h"
#include "game/bonus/BonusScene.h"
#include "game/core/GameManager.h"
#include "game/i18n/Translate.h"
#include "game/level/LevelManager.h"
#include "game/level/LevelSceneBuilder.h"
#include "game/multiplayer/MatchDevices.h"
#include "game/multiplayer/MatchSceneBuilder.h"
#include "game/multiplayer/MultiplayerLevelManager.h"
#include "game/ui/LevelSelectScene.h"
#include "game/ui/MainMenuScene.h"
#include "tests/support/Harness.h"

namespace game {
namespace {

using engine::GamepadButton;
using engine::KeyCode;
using engine::SceneManager;

class BackOut : public ::testing::Test {
public:
    engine::testing::Harness h;
    engine::Joystick* pad = nullptr;

    BackOut() {
        engine::Debug::SetDevelopmentBuild(false);
        MatchDevices::Forget();
        RegisterMainMenuScene();
        RegisterLevelSelectScene();
        RegisterLevelScene();
        RegisterBonusScene();
        h.Register("MultiplayerScene", BuildMultiplayerScene);
    }
    ~BackOut() override { MatchDevices::Forget(); }

    bool ArrivesAt(const std::string& scene, float seconds = 5) {
        return h.RunUntil([&] { return SceneManager::activeSceneName() == scene; }, seconds);
    }
    /// The main menu, with a gamepad claimed by the player when the keys are a pad's.
    void OpenMenu(bool withPad) {
        h.LoadScene("MainMenu");
        h.RunFor(0.5f);
        if (!withPad) return;
        pad = &h.input().ConnectGamepad();
        pad->SetButton(GamepadButton::DPadUp, true);
        h.Frames(1);
        pad->SetButton(GamepadButton::DPadUp, false);
        h.RunFor(0.4f);
        ASSERT_EQ(engine::InputMapper::Instance().GetPlayer(0)->joystickCount(), 1);
    }
    /// Back as a player presses it: down for a tenth of a second, then up.
    void Back(KeyCode key) {
        if (key == KeyCode::None)
            pad->SetButton(GamepadButton::B, true);
        else
            h.input().KeyDown(key);
        h.RunFor(0.1f);
        if (key == KeyCode::None)
            pad->SetButton(GamepadButton::B, false);
        else
            h.input().KeyUp(key);
        h.RunFor(0.4f);
    }

    void ToBonus() {
        h.Click("BonusButton");
        ASSERT_TRUE(ArrivesAt("Bonus"));
        h.RunFor(0.5f);
        ASSERT_TRUE(h.IsShown("StartButton"));
    }
    void ToBonusGameOver() {
        ToBonus();
        h.Click("StartButton");
        ASSERT_TRUE(BonusGame::instance->isFlying);
        ASSERT_TRUE(h.RunUntil([&] { return h.IsShown("TryAgainButton"); }, 10));
        h.RunFor(BonusGame::kDeathInputLock + 0.1f);
    }
    /// Level select, the first level and three weapons, through its countdown.
    void ToLevelOneInPlay() {
        h.Click("SinglePlayerButton");
        ASSERT_TRUE(ArrivesAt("LevelSelectScene"));
        h.RunFor(1.0f);
        h.Tap(static_cast<int>(KeyCode::Return));
        ASSERT_TRUE(ArrivesAt("LevelScene"));
        h.RunFor(0.3f);
        for (const char* w : {"Weapon0", "Weapon1", "Weapon2", "StartButton"}) h.Click(w);
        h.RunFor(7.0f);
    }
    /// The first level's end: the result once counted.
    void ToFailedLevelResult() {
        ToLevelOneInPlay();
        if (HasFatalFailure()) return;
        LevelManager& lm = h.Find<LevelManager>();
        lm.GameOver();  // the level ends before a single point is scored
        ASSERT_TRUE(h.RunUntil([&] { return lm.tally.gameOverScoreCalculated; }, 20));
        h.RunFor(0.5f);
    }
    /// The same end, a few seconds into the count of the result.
    void ToLevelScoreCount() {
        ToLevelOneInPlay();
        if (HasFatalFailure()) return;
        LevelManager& lm = h.Find<LevelManager>();
        lm.GameOver();
        h.RunFor(6.0f);
        ASSERT_FALSE(lm.tally.gameOverScoreCalculated);
        ASSERT_TRUE(lm.result.panel && lm.result.panel->activeInHierarchy()) << "the result counts up";
    }
    /// The first level in play, after its countdown.
    void ToLevelPlay() {
        h.Click("SinglePlayerButton");
        ASSERT_TRUE(ArrivesAt("LevelSelectScene"));
        h.RunFor(1.0f);
        h.Tap(static_cast<int>(KeyCode::Return));
        ASSERT_TRUE(ArrivesAt("LevelScene"));
        h.RunFor(0.3f);
        for (const char* w : {"Weapon0", "Weapon1", "Weapon2", "StartButton"}) h.Click(w);
        h.RunFor(7.0f);
        ASSERT_TRUE(GameManager::instance->session.InPlay());
    }
    /// The pause menu of a level or a match under way, and the quit question behind it.
    void OpenPause() {
        h.Click("PauseButton");
        ASSERT_TRUE(GameManager::instance->session.Paused());
        ASSERT_TRUE(h.IsShown("ContinueButton"));
    }
    void OpenQuitQuestion() {
        OpenPause();
        h.Click("QuitButton");
        ASSERT_TRUE(h.IsShown("ConfirmExitNoButton"));
    }
    void ToLevelPause() {
        ToLevelPlay();
        OpenPause();
    }
    void ToLevelQuitQuestion() {
        ToLevelPlay();
        OpenQuitQuestion();
    }
    /// The match: player 2 joins on the keyboard's other half, player 1 aims with the mouse
    /// (or, with a pad, the stick), start, and play after the countdown.
    void ToMatchPlay() {
        h.Click("MultiplayerButton");
        ASSERT_TRUE(ArrivesAt("MultiplayerScene"));
        h.RunFor(0.3f);
        h.Tap(static_cast<int>(KeyCode::Return));  // player 2 joins
        auto& mm = h.Find<MultiplayerLevelManager>();
        ASSERT_TRUE(h.RunUntil([&] { return !h.IsShown("ConnectPanel"); }, 2));
        if (mm.aimChoice.isChoosingControlMethod) {
            for (auto* slot : mm.aimChoice.methodSlotsP1)
                if (slot && slot->activeInHierarchy()) {
                    h.Click(slot->name);
                    break;
                }
            // Player 2 takes its first way on its own keys.
            h.Tap(static_cast<int>(KeyCode::RightArrow));
            h.Tap(static_cast<int>(KeyCode::RightControl));
        }
        ASSERT_TRUE(h.RunUntil([&] { return h.IsShown("StartButton"); }, 3));
        mm.spawnQueue.clear();
        h.Click("StartButton");
        h.RunFor(7.0f);
        ASSERT_TRUE(GameManager::instance->session.InPlay());
    }
    void ToMatchPause() {
        ToMatchPlay();
        OpenPause();
    }
    void ToMatchQuitQuestion() {
        ToMatchPlay();
        OpenQuitQuestion();
    }
    void ToMatchResult() {
        ToMatchPlay();
        auto& mm = h.Find<MultiplayerLevelManager>();
        mm.GameOver();
        ASSERT_TRUE(h.RunUntil([&] { return h.IsShown("GameOverContinueButton"); }, 25));
        h.RunFor(0.5f);
    }
};

struct BackCase {
    std::string name;
    std::function<void(BackOut&)> reach;
    /// Where one press of back lands.
    std::function<bool(BackOut&)> landed;
};

struct KeyedBackCase {
    BackCase where;
    std::string keyName;
    KeyCode key;  // None: B on a gamepad
};

class BackOutOf : public BackOut, public ::testing::WithParamInterface<KeyedBackCase> {};

bool In(const std::string& scene) { return SceneManager::activeSceneName() == scene; }

TEST_P(BackOutOf, OnePressStepsBackOnePlace) {
    const KeyedBackCase& c = GetParam();
    OpenMenu(c.key == KeyCode::None);
    ASSERT_NO_FATAL_FAILURE(c.where.reach(*this));
    Back(c.key);
    EXPECT_TRUE(c.where.landed(*this)) << "now in " << SceneManager::activeSceneName();
}

const std::vector<BackCase>& Places() {
    static const std::vector<BackCase> places = {
        {"LevelResult", [](BackOut& t) { t.ToFailedLevelResult(); },
         [](BackOut& t) { return t.ArrivesAt("LevelSelectScene", 2); }},
        {"LevelScoreCount", [](BackOut& t) { t.ToLevelScoreCount(); },
         [](BackOut& t) {
             // The time bonus alone is kept: the result was stored when the level ended.
             return t.ArrivesAt("LevelSelectScene", 2) && GameManager::instance->GetLevelScore(0) > 0;
         }},
        {"LevelPause", [](BackOut& t) { t.ToLevelPause(); },
         [](BackOut& t) {
             return In("LevelScene") && !GameManager::instance->session.Paused() && !t.h.IsShown("ContinueButton");
         }},
        {"LevelQuitQuestion", [](BackOut& t) { t.ToLevelQuitQuestion(); },
         [](BackOut& t) {
             return In("LevelScene") && GameManager::instance->session.Paused() && t.h.IsShown("ContinueButton") &&
                    !t.h.IsShown("ConfirmExitNoButton");
         }},
        {"FlapGetReady", [](BackOut& t) { t.ToBonus(); }, [](BackOut& t) { return t.ArrivesAt("MainMenu", 2); }},
        {"FlapGameOver", [](BackOut& t) { t.ToBonusGameOver(); },
         [](BackOut& t) { return t.ArrivesAt("MainMenu", 2); }},
        {"MatchPause", [](BackOut& t) { t.ToMatchPause(); },
         [](BackOut& t) {
             return In("MultiplayerScene") && !GameManager::instance->session.Paused() &&
                    !t.h.IsShown("ContinueButton");
         }},
        {"MatchQuitQuestion", [](BackOut& t) { t.ToMatchQuitQuestion(); },
         [](BackOut& t) {
             return In("MultiplayerScene") && GameManager::instance->session.Paused() &&
                    t.h.IsShown("ContinueButton") && !t.h.IsShown("ConfirmExitNoButton");
         }},
        {"MatchResult", [](BackOut& t) { t.ToMatchResult(); }, [](BackOut& t) { return t.ArrivesAt("MainMenu", 2); }},
    };
    return places;
}

std::vector<KeyedBackCase> AllCases() {
    std::vector<KeyedBackCase> out;
    for (const BackCase& p : Places())
        for (auto [name, key] : {std::pair{"Escape", KeyCode::Escape}, std::pair{"Backspace", KeyCode::Backspace},
                                 std::pair{"GamepadB", KeyCode::None}})
            out.push_back({p, name, key});
    return out;
}

INSTANTIATE_TEST_SUITE_P(Everywhere, BackOutOf, ::testing::ValuesIn(AllCases()),
                         [](const auto& i) { return i.param.where.name + i.param.keyName; });

TEST_F(BackOut, AFailedLevelsResultOffersLevelSelectBesideTryAgain) {
    OpenMenu(false);
    ToFailedLevelResult();
    EXPECT_TRUE(h.IsShown("TryAgainButton"));
    ASSERT_TRUE(h.IsShown("NextLevelButton"));
    EXPECT_EQ(h.TextOf("NextLevelButton"), Translate("level_gameover_levelselect"));
    h.Click("NextLevelButton");
    EXPECT_TRUE(ArrivesAt("LevelSelectScene", 2));
}

}  // namespace
}  // namespace game
