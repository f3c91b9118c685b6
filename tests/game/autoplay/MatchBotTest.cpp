// The bot that plays a match for both players: through player 1's keyboard and mouse and a
// gamepad it plugs in for player 2, to the result, where the sharper player must win.
#include <algorithm>
#include <regex>

#include "game/autoplay/AutoplayDirector.h"
#include "game/autoplay/MatchBot.h"
#include "tests/game/multiplayer/MatchFixture.h"

namespace game::testing {
namespace {

using engine::Time;

class MatchBotTest : public MatchTest {
protected:
    /// A match played by the bot with these accuracies, to its result. The weapons carry a
    /// short load, so that the match ends within a minute or so.
    void Play(float p1, float p2) {
        AutoplayDirector::Install({.accuracy = p1, .accuracyP2 = p2, .reportResult = false});
        Load();
        for (Weapon* w : mm->weapons) w->maxAmmo = std::min(w->maxAmmo, 40);
        ASSERT_TRUE(h.RunUntil([&] { return mm->tally.gameOverLoaded; }, 900));
    }
};

TEST_F(MatchBotTest, TheSharperPlayerWinsWhicheverSideItPlays) {
    Play(1.0f, 0.1f);
    const MatchBot& bot = h.Find<MatchBot>();
    EXPECT_EQ(mm->WinnerKey(), "multiplayer_p1_win");
    EXPECT_GE(mm->player1.score.averageAccuracy, 0.9f);
    EXPECT_LE(mm->player2.score.averageAccuracy, 0.3f);
    EXPECT_FALSE(mm->player2.score.shots.empty()) << "player 2 shot through its gamepad";
    EXPECT_EQ(gm->aiming.p1, TargetingType::Touch);
    EXPECT_EQ(gm->aiming.p2, TargetingType::LeftStick);
    const std::regex line(
        R"re(\{"level":\d+,"p1":\{"levelScore":\d+,"shots":\d+,"accuracy":[0-9.]+,"totalScore":\d+,"kills":\d+\},)re"
        R"re("p2":\{"levelScore":\d+,"shots":\d+,"accuracy":[0-9.]+,"totalScore":\d+,"kills":\d+\},)re"
        R"re("winner":"p1","gameTimer":[0-9.]+,"end":"(ammo|splats)"\})re");
    EXPECT_TRUE(std::regex_match(bot.ResultJson(), line)) << bot.ResultJson();
    EXPECT_GT(mm->player1.score.kills, mm->player2.score.kills) << "the sure shot brings down more chickens";
    EXPECT_NE(bot.ResultJson().find("\"kills\":" + std::to_string(mm->player1.score.kills) + "}"), std::string::npos);
}

TEST_F(MatchBotTest, WithTheAccuraciesSwappedPlayer2Wins) {
    Play(0.1f, 1.0f);
    EXPECT_EQ(mm->WinnerKey(), "multiplayer_p2_win");
    // Aimed with a stick, a sharp player 2 still trails a fast chicken now and then.
    EXPECT_GE(mm->player2.score.averageAccuracy, 0.75f);
}

TEST_F(MatchBotTest, PausesTheMatchAtTheAskedGameTime) {
    AutoplayDirector::Install({.accuracy = 1.0f, .pauseAt = 15.0f, .reportResult = false});
    Load();
    ASSERT_TRUE(h.RunUntil([&] { return gm->session.Paused(); }, 30));
    EXPECT_GE(Time::time(), 15.0f - 1e-3f);
    EXPECT_LT(Time::time(), 15.0f + 1.0f / 60.0f);
    EXPECT_TRUE(h.IsShown("PauseMenu"));
}

}  // namespace
}  // namespace game::testing
