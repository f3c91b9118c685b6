// Every move between scenes the game can make, with a gamepad stick held throughout so that the
// raw key dispatcher routes input every frame: whatever the old scene registered must be gone
// once it is, and the new scene's controller (or none) must be the one input reaches. Run under
// the sanitizers, a stale registration shows as a use-after-free.
#include <functional>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/Find.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Joystick.h"
#include "engine/input/KeyCode.h"
#include "game/autoplay/AutoplayDirector.h"
#include "game/bonus/BonusGame.h"
#include "game/core/GameManager.h"
#include "game/level/LevelManager.h"
#include "game/multiplayer/MultiplayerLevelManager.h"
#include "game/scenes/GameScenes.h"
#include "game/ui/CompletedScene.h"
#include "game/ui/Credits.h"
#include "game/ui/LevelSelect.h"
#include "game/ui/MenuController.h"
#include "game/ui/Settings.h"
#include "tests/support/Harness.h"

namespace game {
namespace {

using engine::SceneManager;
using engine::Time;

class SceneChanges : public ::testing::Test {
protected:
    engine::testing::Harness h;

    SceneChanges() {
        engine::Debug::SetDevelopmentBuild(false);
        RegisterGameScenes();
    }
    /// A gamepad and the raw stick axes pushed a little, held from now on.
    void HoldStick() {
        engine::Joystick& pad = h.input().ConnectGamepad();
        pad.SetAxis(engine::GamepadAxis::LeftX, 0.1f);
        pad.SetAxis(engine::GamepadAxis::LeftY, 0.1f);
        h.input().SetAxis("x axis", 0.1f);
        h.input().SetAxis("y axis", 0.1f);
    }
    bool ArrivesAt(const std::string& scene, float seconds = 20) {
        return h.RunUntil([&] { return SceneManager::activeSceneName() == scene; }, seconds);
    }
    GameManager& gm() { return *GameManager::instance; }
};

// ---- One table of every scene change, each reached from a scene loaded as the game loads it ----

struct SceneChange {
    const char* name;
    const char* from;
    const char* to;
    /// What the player does in `from` (through the controller the button calls).
    std::function<void(engine::testing::Harness&)> go;
    /// The kind of controller the new scene registers (None for a scene that registers nothing).
    LiveController registersAs;
};

template <class T>
T& Controller() {
    T* t = engine::FindObjectOfType<T>();
    if (!t) throw std::runtime_error("the scene has no controller of the expected kind");
    return *t;
}

const SceneChange kChanges[] = {
    {"IntroSkippedToTheMenu", "Intro", "MainMenu", [](auto& h) { h.Tap(static_cast<int>(engine::KeyCode::Space)); },
     LiveController::MainMenu},
    {"MenuToLevelSelectBehindTheLoader", "MainMenu", "LevelSelectScene",
     [](auto&) { Controller<MenuController>().LoadSinglePlayer(); }, LiveController::LevelSelect},
    {"MenuToTheBonusGameBehindTheLoader", "MainMenu", "Bonus",
     [](auto&) { Controller<MenuController>().LoadBonusGame(); }, LiveController::Unrouted},
    {"MenuToTheMatchBehindTheLoader", "MainMenu", "MultiplayerScene",
     [](auto&) { Controller<MenuController>().LoadMultiPlayer(); }, LiveController::Match},
    {"MatchBackToTheMenu", "MultiplayerScene", "MainMenu",
     [](auto&) { Controller<MultiplayerLevelManager>().BackToMenu(); }, LiveController::MainMenu},
    {"MatchReloadedByConfirmingExit", "MultiplayerScene", "MultiplayerScene",
     [](auto&) { Controller<MultiplayerLevelManager>().ConfirmExitGame(); }, LiveController::Match},
    {"MenuToSettings", "MainMenu", "Settings", [](auto&) { Controller<MenuController>().LoadSettings(); },
     LiveController::Settings},
    {"MenuToCredits", "MainMenu", "Credits", [](auto&) { Controller<MenuController>().LoadCredits(); },
     LiveController::Credits},
    {"LevelSelectToALevelBehindTheLoader", "LevelSelectScene", "LevelScene",
     [](auto& h) { h.Tap(static_cast<int>(engine::KeyCode::Return)); }, LiveController::SinglePlayer},
    {"LevelSelectBackToTheMenu", "LevelSelectScene", "MainMenu", [](auto&) { Controller<LevelSelect>().BackToMenu(); },
     LiveController::MainMenu},
    {"LevelBackToLevelSelect", "LevelScene", "LevelSelectScene",
     [](auto&) { Controller<LevelManager>().BackToLevelSelect(); }, LiveController::LevelSelect},
    {"LevelReloadedByTryAgain", "LevelScene", "LevelScene", [](auto&) { Controller<LevelManager>().NewGame(); },
     LiveController::SinglePlayer},
    {"LevelToTheCompletedScene", "LevelScene", "CompletedScene",
     [](auto&) {
         auto& lm = Controller<LevelManager>();
         lm.completedSinglePlayerCampaign = true;
         lm.BackToLevelSelect();
     },
     LiveController::None},
    {"CompletedSceneToLevelSelect", "CompletedScene", "LevelSelectScene",
     [](auto&) { Controller<CompletedScene>().BackToSceneSelect(); }, LiveController::LevelSelect},
    {"BonusBackToTheMenu", "Bonus", "MainMenu", [](auto&) { Controller<BonusGame>().BackPressed(); },
     LiveController::MainMenu},
    {"BonusReloadedByTryAgain", "Bonus", "Bonus", [](auto&) { Controller<BonusGame>().TryAgainPressed(); },
     LiveController::Unrouted},
    {"SettingsBackToTheMenu", "Settings", "MainMenu", [](auto&) { Controller<Settings>().BackToMenu(); },
     LiveController::MainMenu},
    {"CreditsBackToTheMenu", "Credits", "MainMenu", [](auto&) { Controller<Credits>().BackToMenu(); },
     LiveController::MainMenu},
    {"MenuReloaded", "MainMenu", "MainMenu", [](auto&) { SceneManager::ReloadActiveScene(); },
     LiveController::MainMenu},
};

class EveryChange : public SceneChanges, public ::testing::WithParamInterface<SceneChange> {};

TEST_P(EveryChange, LeavesOnlyTheNewScenesControllerRegistered) {
    const SceneChange& c = GetParam();
    HoldStick();
    h.LoadScene(c.from);
    h.RunFor(1.5f);
    ASSERT_EQ(SceneManager::activeSceneName(), c.from);
    const int loadsBefore = Time::frameCount();
    c.go(h);
    auto arrived = [&] { return SceneManager::activeSceneName() == c.to && Time::frameCount() > loadsBefore + 2; };
    ASSERT_TRUE(h.RunUntil(arrived, 20)) << "still in " << SceneManager::activeSceneName();
    h.RunFor(3);  // the stick stays held: the dispatcher runs every frame of the new scene
    const LiveController now = c.registersAs;
    const SceneRouter& router = gm().router;
    EXPECT_EQ(router.Live(), now);
    EXPECT_EQ(router.SinglePlayer() != nullptr, now == LiveController::SinglePlayer);
    EXPECT_EQ(router.Match() != nullptr, now == LiveController::Match);
    EXPECT_EQ(router.MainMenu() != nullptr, now == LiveController::MainMenu);
    EXPECT_EQ(router.LevelSelect() != nullptr, now == LiveController::LevelSelect);
    EXPECT_EQ(router.Settings() != nullptr, now == LiveController::Settings);
    EXPECT_EQ(router.Credits() != nullptr, now == LiveController::Credits);
}

INSTANTIATE_TEST_SUITE_P(Scenes, EveryChange, ::testing::ValuesIn(kChanges),
                         [](const auto& test) { return std::string(test.param.name); });

// ---- Registration on real controllers ----

TEST_F(SceneChanges, ALevelsRegistrationEndsWithItsScene) {
    h.LoadScene("LevelScene");
    h.Frames(2);
    EXPECT_EQ(gm().router.Live(), LiveController::SinglePlayer);
    EXPECT_EQ(gm().router.SinglePlayer(), &h.Find<LevelManager>());
    SceneManager::LoadScene("CompletedScene");
    h.Frames(1);
    EXPECT_EQ(gm().router.Live(), LiveController::None) << "the completed scene registers nothing";
    EXPECT_FALSE(gm().router.SinglePlayer());
    EXPECT_FALSE(gm().session.InPlay()) << "no play outlives its scene";
    // Every forwarder into the level is now a no-op, not a call into a destroyed controller.
    gm().router.LevelLeftStickMovement(1, 0.5f, 0.5f);
    gm().router.LevelPause();
    gm().router.LevelChangeWeapon(1);
    gm().router.LevelFire(false, 0);
    gm().router.LevelHitAmmoCrate(0);
    gm().router.LevelDebugPressed("game_over");
    EXPECT_NE(gm().EnemyDeadClip(), nullptr) << "the default death sound stands in";
}

// A stand-in for the two-player controller: the single-player and match registrations clear
// each other, and a bonus registration leaves both as they are.
class StandInMatch final : public engine::ComponentOf<StandInMatch>, public MatchControls {
public:
    void PauseGame() override { ++pauses; }
    void NextWeapon(int) override {}
    void SetCrosshairDeltas(int, float, float) override {}
    engine::Vector2 CrosshairPosition(int) const override { return {}; }
    void FireButtonPressed(engine::Vector2, int) override {}
    void HitAmmoCrate(int) override {}
    const engine::AudioClip* EnemyDeadClip() const override { return nullptr; }
    bool MenuTakesKeys() const override { return false; }
    void MenuMove(engine::Vector2) override {}
    void MenuClick() override {}
    bool IsGameOver() const override { return true; }
    void BeginGame() override {}
    void BackToMenu() override {}
    int pauses = 0;
};

TEST_F(SceneChanges, TheTwoLevelControllersClearEachOther) {
    h.LoadScene("LevelScene");
    h.Frames(2);
    auto& level = h.Find<LevelManager>();
    auto& match = level.gameObject().AddComponent<StandInMatch>();
    gm().router.Register(match);
    EXPECT_FALSE(gm().router.SinglePlayer());
    EXPECT_TRUE(gm().router.IsMultiplayerGameOver());
    gm().router.LevelPause();
    EXPECT_EQ(match.pauses, 1) << "pause goes to the match while one is registered";
    gm().router.Register(level);
    EXPECT_FALSE(gm().router.Match());
    EXPECT_EQ(gm().router.SinglePlayer(), &level);
    gm().router.RegisterUnrouted();
    EXPECT_EQ(gm().router.Live(), LiveController::Unrouted);
    EXPECT_EQ(gm().router.SinglePlayer(), &level);
    // A controller is held only as long as its component lives.
    engine::Object::Destroy(match);
    h.Frames(1);
    EXPECT_FALSE(gm().router.Match());
}

// ---- The end of the campaign, played as a player plays it ----

TEST_F(SceneChanges, TheLastLevelsEggLeadsThroughTheCompletedSceneToLevelSelect) {
    HoldStick();
    auto& director = AutoplayDirector::Install({.accuracy = 1.0f, .reportResult = false, .campaign = true});
    h.LoadScene("LevelScene");
    GameManager::instance->progress.SetLevel(14);
    ASSERT_TRUE(ArrivesAt("CompletedScene", 600)) << "still in " << SceneManager::activeSceneName();
    EXPECT_GE(GameManager::instance->GetLevelScoreInEggs(14), 1);
    EXPECT_EQ(GameManager::instance->router.Live(), LiveController::None);
    ASSERT_TRUE(ArrivesAt("LevelSelectScene", 60)) << "the completed scene plays to its end and goes on";
    h.RunFor(2);
    EXPECT_EQ(director.levelsCompleted, 1);
    EXPECT_TRUE(director.campaignComplete);
    EXPECT_EQ(GameManager::instance->router.Live(), LiveController::LevelSelect);
}

TEST_F(SceneChanges, ACampaignThatEndsOnALastLevelWonBeforeStopsAtLevelSelect) {
    auto& director = AutoplayDirector::Install({.accuracy = 1.0f, .reportResult = false, .campaign = true});
    h.LoadScene("LevelScene");
    GameManager::instance->progress.SetLevel(14);
    ASSERT_TRUE(h.RunUntil([&] { return director.exitStatus == 0 && h.engine().quitRequested(); }, 900));
    // The same last level again: its egg is not the first, so no completed scene this time.
    SceneManager::LoadScene("LevelScene");
    h.Frames(1);
    GameManager::instance->progress.SetLevel(14);
    director.campaignComplete = false;
    director.settings.accuracy = 1.0f;
    bool sawCompleted = false;
    ASSERT_TRUE(h.RunUntil(
        [&] {
            sawCompleted = sawCompleted || SceneManager::activeSceneName() == "CompletedScene";
            return director.settings.accuracy < 0;  // the director has finished
        },
        900));
    EXPECT_FALSE(sawCompleted);
    EXPECT_EQ(SceneManager::activeSceneName(), "LevelSelectScene");
    EXPECT_EQ(director.exitStatus, 0);
}

}  // namespace
}  // namespace game
