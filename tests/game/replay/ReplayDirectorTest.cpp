// Replays in the game: a run played from level select is recorded and kept, plays again to the
// same result with nothing of it reaching the save, is watched with pause, x2, x4 and leaving,
// and a replay from another build, other data or with a result it does not reach is refused.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>

#include "engine/core/Debug.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/input/GamepadLayout.h"
#include "engine/input/InputMapper.h"
#include "engine/input/Joystick.h"
#include "engine/input/KeyCode.h"
#include "engine/input/ScriptedInput.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Screen.h"
#include "game/autoplay/AutoplayDirector.h"
#include "game/core/GameData.h"
#include "game/core/GameManager.h"
#include "game/level/LevelManager.h"
#include "game/replay/ReplayDirector.h"
#include "game/scenes/GameScenes.h"
#include "tests/support/Harness.h"

namespace game::replay {
namespace {

using engine::KeyCode;
using engine::SceneManager;

class Replays : public ::testing::Test {
protected:
    engine::testing::Harness h;
    ReplayDirector director{h.engine(), {"test build", h.dataDir() / "replays"}};

    Replays() {
        engine::Debug::SetDevelopmentBuild(false);
        RegisterGameScenes();
        h.LoadScene("LevelSelectScene");
        h.Frames(2);
    }
    ~Replays() override { engine::Time::SetTimeScale(1); }

    // A bot plays `level` from level select to its result, the frames taking uneven steps as a
    // window's do; answers the level's own figures.
    RunResult Play(int level, float accuracy, std::uint64_t seed, const std::function<void(int)>& eachFrame = {}) {
        engine::Random::InitState(seed);
        auto& bot = AutoplayDirector::Install({.accuracy = accuracy, .reportResult = false});
        GameManager::instance->progress.SetLevel(level);
        SceneManager::LoadScene("LevelScene");
        static constexpr double kSteps[] = {1.0 / 60, 0.0171, 0.0158, 1.0 / 60, 0.0212, 0.0139, 0.0333, 0.0167};
        LevelManager* lm = nullptr;
        for (int f = 0; f < 200000; ++f) {
            const double step = kSteps[f % std::size(kSteps)];
            if (eachFrame) eachFrame(f);
            h.engine().Frame(step);
            h.audio().Advance(step);
            if (!lm) lm = engine::FindObjectOfType<LevelManager>();
            if (lm && lm->tally.gameOverScoreCalculated) break;
        }
        EXPECT_TRUE(lm && lm->tally.gameOverScoreCalculated);
        // The bot leaves with the run: a replay plays without it.
        engine::Object::Destroy(bot.gameObject());
        RunResult r;
        if (!lm) return r;
        r.level = level;
        r.score = lm->tally.totalScore;
        r.kills = lm->score.kills;
        r.eggs = GameManager::instance->progress.EggsForScore(lm->tally.totalScore, level);
        r.accuracy = lm->score.averageAccuracy;
        return r;
    }
    int StoredBest(int level) const { return GameManager::instance->gameData->GetLevelScore(level); }
};

TEST_F(Replays, ARunIsKeptAndPlaysAgainToTheSameResultAndFrameCount) {
    struct Case {
        int level;
        float accuracy;
    };
    for (const Case c : {Case{0, 0.1f}, Case{2, 1.0f}}) {
        const RunResult live = Play(c.level, c.accuracy, 1000 + static_cast<std::uint64_t>(c.level));
        const auto kept = director.shelf().Last(RunKind::Level);
        ASSERT_TRUE(kept) << director.lastKeepMessage();
        EXPECT_TRUE(director.shelf().HasBest(RunKind::Level, c.level));
        EXPECT_TRUE(std::filesystem::exists(h.dataDir() / "replays" / ReplayShelf::BestName(RunKind::Level, c.level)));
        const Verdict v = director.Verify(*kept);
        ASSERT_EQ(v.error, "");
        ASSERT_TRUE(v.result);
        EXPECT_TRUE(v.matches) << v.JsonLine(0);
        EXPECT_EQ(v.result->score, live.score);
        EXPECT_EQ(v.result->kills, live.kills);
        EXPECT_EQ(v.result->eggs, live.eggs);
        EXPECT_EQ(v.frames, static_cast<int>(kept->frames.size()));
        EXPECT_EQ(*v.recorded, live) << "the recording holds the run's own figures";
    }
}

TEST_F(Replays, CheckingARunChangesNothingOfTheSaveOrTheGame) {
    Play(0, 1.0f, 77);
    const int best = StoredBest(0);
    ASSERT_GT(best, 0);
    // As if the best had been lower when the check runs: the replay beats it, and must not keep it.
    engine::PlayerPrefs::SetInt("Level0Score", 5);
    GameManager::instance->progress.SetLevel(6);
    const auto kept = director.shelf().Last(RunKind::Level);
    ASSERT_TRUE(kept);
    EXPECT_TRUE(director.Verify(*kept).matches);
    EXPECT_EQ(StoredBest(0), 5);
    EXPECT_EQ(GameManager::instance->progress.level(), 6);
    EXPECT_FALSE(director.playing());
    // The kept replays are the run's, not the check's.
    const auto again = director.shelf().Last(RunKind::Level);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->header.seed, kept->header.seed);
}

TEST_F(Replays, AForeignOrAlteredReplayIsRefusedOrFailsNamingWhy) {
    Play(0, 0.1f, 5);
    const engine::Replay good = *director.shelf().Last(RunKind::Level);
    struct Case {
        const char* name;
        void (*change)(engine::Replay&);
        const char* refusal;  // empty: plays, and does not match
    };
    const Case cases[] = {
        {"another build", [](engine::Replay& r) { r.header.build = "coopshot 0.0 (commit 000000)"; }, "another build"},
        {"other data",
         [](engine::Replay& r) {
             r.header.data = "00000000";
             for (auto& [k, v] : r.header.settings)
                 if (k == "file:weapons.json") v = "00000000";
         },
         "weapons.json"},
        {"another kind", [](engine::Replay& r) { r.header.kind = "golf"; }, "golf"},
        {"a better score claimed",
         [](engine::Replay& r) {
             for (auto& [k, v] : r.result)
                 if (k == "score") v = std::to_string(std::stoi(v) + 1);
         },
         ""},
        {"cut short", [](engine::Replay& r) { r.frames.resize(r.frames.size() / 2); }, ""},
        {"a click taken away",
         [](engine::Replay& r) {
             for (auto& f : r.frames)
                 for (auto& e : f.events)
                     if (e.kind == engine::InputEventKind::KeyDown && e.code == static_cast<int>(KeyCode::Mouse0)) {
                         e.code = static_cast<int>(KeyCode::F9);
                         return;
                     }
         },
         ""},
    };
    for (const Case& c : cases) {
        engine::Replay r = good;
        c.change(r);
        const Verdict v = director.Verify(r);
        if (*c.refusal) {
            EXPECT_NE(v.error.find(c.refusal), std::string::npos) << c.name << ": " << v.error;
            EXPECT_NE(director.Watch(r, "LevelSelectScene").find(c.refusal), std::string::npos) << c.name;
            EXPECT_FALSE(director.playing());
        } else {
            EXPECT_EQ(v.error, "") << c.name;
            EXPECT_FALSE(v.matches) << c.name;
        }
    }
    EXPECT_TRUE(director.Verify(good).matches) << "the checks left the game as it was";
}

TEST_F(Replays, WatchingPausesGoesFasterLeavesAndKeepsNothing) {
    Play(0, 1.0f, 31);
    engine::PlayerPrefs::SetInt("Level0Score", 5);
    const int bonusBefore = GameManager::instance->gameData->GetBonusScore();
    auto kept = director.shelf().Last(RunKind::Level);
    ASSERT_TRUE(kept);
    const std::size_t frames = kept->frames.size();
    // From the result screen's button, as a player watches it.
    SceneManager::LoadScene("LevelSelectScene");
    h.Frames(3);
    ASSERT_EQ(director.Watch(*kept, "LevelSelectScene"), "");
    h.Frames(2);
    EXPECT_TRUE(director.watching());
    EXPECT_EQ(SceneManager::activeSceneName(), "LevelScene");
    ASSERT_NE(engine::FindGameObject("ReplayOverlay"), nullptr);
    auto watchedOver = [&](int shown) {
        const double before = director.watchedSeconds();
        h.Frames(shown);
        return director.watchedSeconds() - before;
    };
    // The run's own steps play, one a shown frame, then two, then four.
    const double one = watchedOver(40);
    EXPECT_GT(one, 0.5);
    h.Tap(static_cast<int>(KeyCode::Tab));
    EXPECT_EQ(director.speed(), 2);
    EXPECT_NEAR(watchedOver(40) / one, 2, 0.25);
    h.Tap(static_cast<int>(KeyCode::Tab));
    EXPECT_EQ(director.speed(), 4);
    EXPECT_NEAR(watchedOver(40) / one, 4, 0.5);
    h.Tap(static_cast<int>(KeyCode::Space));
    EXPECT_TRUE(director.paused());
    EXPECT_EQ(watchedOver(30), 0.0);
    h.Tap(static_cast<int>(KeyCode::Space));
    EXPECT_FALSE(director.paused());
    // The game itself never heard those keys: the run's pause menu stayed shut.
    EXPECT_FALSE(GameManager::instance->session.Paused());
    // Played to its end at x4, it leaves by itself.
    EXPECT_TRUE(h.RunUntil([&] { return !director.playing(); }, static_cast<float>(frames) / 60 / 4 + 10));
    h.Frames(3);
    EXPECT_EQ(SceneManager::activeSceneName(), "LevelSelectScene");
    EXPECT_EQ(engine::FindGameObject("ReplayOverlay"), nullptr);
    EXPECT_EQ(StoredBest(0), 5) << "the replay's score is not kept";
    EXPECT_EQ(GameManager::instance->gameData->GetBonusScore(), bonusBefore);
    // And Escape leaves at once.
    ASSERT_EQ(director.Watch(*kept, "MainMenu"), "");
    h.Frames(20);
    h.Tap(static_cast<int>(KeyCode::Escape));
    h.Frames(3);
    EXPECT_FALSE(director.playing());
    EXPECT_EQ(SceneManager::activeSceneName(), "MainMenu");
}

TEST_F(Replays, ARunPlayedWithAGamepadIsKeptAndPlaysAgainWithThePadsInput) {
    // The pad's stick rests a little off centre the whole run, as a worn stick does, and the pad
    // comes in partway, is pressed and pushed, and goes again; the worn one fires and changes weapon now and then.
    engine::Joystick& worn = h.input().ConnectGamepad("Worn Pad");
    worn.SetAxis(engine::GamepadAxis::RightY, 0.2f);
    h.Frames(2);
    engine::Joystick* late = nullptr;
    const RunResult live = Play(0, 0.6f, 31, [&](int frame) {
        if (frame == 300) late = &h.input().ConnectGamepad("Late Pad");
        if (late && frame > 300 && frame < 2400) {
            late->SetAxis(engine::GamepadAxis::LeftX, std::sin(static_cast<float>(frame) * 0.05f));
            late->SetButton(engine::GamepadButton::A, frame % 40 < 3);
            worn.SetButton(engine::GamepadButton::A, frame % 97 == 0);
            worn.SetButton(engine::GamepadButton::RightShoulder, frame % 500 == 0);
        }
        if (late && frame == 2400) {
            h.input().DisconnectGamepad(late->id());
            late = nullptr;
        }
    });
    const auto kept = director.shelf().Last(RunKind::Level);
    ASSERT_TRUE(kept) << director.lastKeepMessage();
    std::size_t padReports = 0;
    for (const engine::ReplayFrame& f : kept->frames)
        for (const engine::InputEvent& e : f.events) padReports += e.kind >= engine::InputEventKind::PadConnected;
    EXPECT_GT(padReports, 100u);
    ASSERT_EQ(kept->start.pads.pads.size(), 1u) << "the worn pad was there before the run";
    const Verdict v = director.Verify(*kept);
    ASSERT_EQ(v.error, "");
    EXPECT_TRUE(v.matches) << v.JsonLine(0);
    ASSERT_TRUE(v.result);
    EXPECT_EQ(*v.result, live);
    // The live pad is the player's again, and nothing of the run's pads stays behind.
    ASSERT_EQ(engine::InputMapper::Instance().joysticks().size(), 1u);
    EXPECT_EQ(engine::InputMapper::Instance().joysticks()[0], &worn);

    // Without the pad's reports the run goes otherwise: they were part of it.
    engine::Replay stripped = *kept;
    for (engine::ReplayFrame& f : stripped.frames)
        std::erase_if(f.events,
                      [](const engine::InputEvent& e) { return e.kind >= engine::InputEventKind::PadConnected; });
    EXPECT_FALSE(director.Verify(stripped).matches);
}

TEST_F(Replays, AMatchTheBotPlaysForBothPlayersIsKeptAndVerifies) {
    engine::Random::InitState(4);
    AutoplayDirector::Install({.accuracy = 1.0f, .accuracyP2 = 0.1f, .reportResult = false});
    SceneManager::LoadScene("MainMenu");
    h.Frames(3);
    h.Click("MultiplayerButton");
    ASSERT_TRUE(h.RunUntil([&] { return director.shelf().Last(RunKind::Match).has_value(); }, 900));
    const auto kept = director.shelf().Last(RunKind::Match);
    ASSERT_TRUE(kept);
    const auto recorded = RunResult::FromFields(RunKind::Match, kept->result);
    ASSERT_TRUE(recorded);
    EXPECT_GT(recorded->score, recorded->scoreP2);
    EXPECT_GT(recorded->kills, recorded->killsP2) << "the sure shot brings down more chickens";
    EXPECT_GT(recorded->kills, 0);
    for (auto* bot : engine::FindObjectsOfType<AutoplayDirector>()) engine::Object::Destroy(bot->gameObject());
    SceneManager::LoadScene("LevelSelectScene");
    h.Frames(2);
    const Verdict v = director.Verify(*kept);
    ASSERT_EQ(v.error, "");
    EXPECT_TRUE(v.matches) << v.JsonLine(0);
    EXPECT_NE(v.JsonLine(0).find("\"winner\":\"p1\""), std::string::npos) << v.JsonLine(0);
}

TEST_F(Replays, ARunRecordedWideWatchedInANarrowerWindowPlaysAsRecorded) {
    // Recorded on a 16:9 screen; the window is then 4:3, as a player's resized window is.
    ASSERT_EQ(engine::Screen::width() * 9, engine::Screen::height() * 16);
    const RunResult live = Play(1, 0.6f, 404);
    const auto kept = director.shelf().Last(RunKind::Level);
    ASSERT_TRUE(kept);
    SceneManager::LoadScene("LevelSelectScene");
    h.Frames(2);
    engine::Screen::SetSize(1024, 768);
    h.Frames(2);
    ASSERT_EQ(director.Watch(*kept, "LevelSelectScene", 4), "");
    h.Frames(3);
    ASSERT_TRUE(director.watching());
    // The run plays on the screen it was recorded on, fitted into the window.
    EXPECT_EQ(engine::Screen::width(), kept->start.screenWidth);
    EXPECT_EQ(engine::Screen::height(), kept->start.screenHeight);
    EXPECT_EQ(engine::Screen::deviceWidth(), 1024);
    ASSERT_TRUE(h.RunUntil([&] { return !director.playing(); }, static_cast<float>(kept->frames.size()) / 60 / 4 + 10));
    ASSERT_TRUE(director.lastWatchedResult()) << "the watched run reached its end";
    EXPECT_EQ(*director.lastWatchedResult(), live);
    // The window's own shape is back for the game.
    EXPECT_EQ(engine::Screen::width(), 1024);
    EXPECT_EQ(engine::Screen::height(), 768);
    // And checked headless now, in the 4:3 window, it still matches.
    EXPECT_TRUE(director.Verify(*kept).matches);
    EXPECT_EQ(engine::Screen::width(), 1024);
}

TEST_F(Replays, LevelSelectOffersTheBestRunOnlyWhereOneIsKept) {
    Play(0, 1.0f, 9);
    SceneManager::LoadScene("LevelSelectScene");
    h.Frames(3);
    // It opens on level 2, where nothing was played yet.
    EXPECT_FALSE(h.IsShown("WatchBestButton"));
    h.Click("ArrowLeft");
    h.RunFor(1.0f);
    ASSERT_TRUE(h.IsShown("WatchBestButton"));
    h.Click("WatchBestButton");
    h.Frames(2);
    EXPECT_TRUE(director.watching());
    EXPECT_EQ(SceneManager::activeSceneName(), "LevelScene");
    h.Tap(static_cast<int>(KeyCode::Escape));
    h.Frames(3);
    EXPECT_FALSE(director.playing());
    EXPECT_EQ(SceneManager::activeSceneName(), "LevelSelectScene");
}

TEST_F(Replays, TheBestRunIsWatchedFromLevelSelectByItsKeyOrPadButton) {
    Play(0, 1.0f, 9);
    for (const bool pad : {false, true}) {
        SCOPED_TRACE(pad ? "pad Y" : "key W");
        SceneManager::LoadScene("LevelSelectScene");
        h.Frames(3);
        h.Click("ArrowLeft");
        h.RunFor(1.0f);
        ASSERT_TRUE(h.IsShown("WatchBestButton"));
        EXPECT_TRUE(h.IsShown("WatchBestButtonKeys"));
        if (pad) {
            engine::Joystick& j = h.input().ConnectGamepad();
            h.Frames(1);
            j.SetButton(engine::GamepadButton::Y, true);
            h.Frames(1);
            j.SetButton(engine::GamepadButton::Y, false);
        } else {
            h.Tap(static_cast<int>(KeyCode::W));
        }
        h.Frames(3);
        EXPECT_TRUE(director.watching());
        EXPECT_EQ(SceneManager::activeSceneName(), "LevelScene");
        h.Tap(static_cast<int>(KeyCode::Escape));
        h.Frames(3);
        EXPECT_FALSE(director.playing());
    }
}

}  // namespace
}  // namespace game::replay
