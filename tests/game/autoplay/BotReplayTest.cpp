// A bot run is decided by its seed and the window's shape: a development build (the sanitizer
// builds are development builds) plays the same level the same way as a release build, so a run
// seen in one can be replayed in the other, and a window of the same shape at another size plays
// it the same way too.
#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "game/autoplay/AutoplayBot.h"
#include "game/autoplay/AutoplayDirector.h"
#include "tests/game/level/LevelFixture.h"

namespace game::testing {
namespace {

std::string PlayWithBot(bool developmentBuild, int width = 1920, int height = 1080) {
    engine::testing::Harness h({.width = width, .height = height});
    engine::Debug::SetDevelopmentBuild(developmentBuild);
    engine::Random::InitState(20261224);
    AutoplayDirector::Install({.accuracy = 0.6f, .reportResult = false});
    h.Register("LevelScene", BuildLevelScene);
    h.LoadScene("LevelScene");
    GameManager::instance->progress.SetLevel(0);
    h.Frames(1);
    LevelManager& lm = h.Find<LevelManager>();
    EXPECT_TRUE(h.RunUntil([&] { return lm.tally.gameOverScoreCalculated; }, 900));
    std::string result = h.Find<AutoplayBot>().ResultJson();
    engine::Debug::SetDevelopmentBuild(false);
    return result;
}

TEST(BotReplay, TheSameSeedGivesTheSameRunInDevelopmentAndReleaseBuilds) {
    const std::string release = PlayWithBot(false);
    const std::string development = PlayWithBot(true);
    EXPECT_EQ(development, release);
}

TEST(BotReplay, AWindowOfTheSameShapeAtAnotherSizePlaysTheSameRun) {
    EXPECT_EQ(PlayWithBot(false, 1280, 720), PlayWithBot(false, 1920, 1080));
}

}  // namespace
}  // namespace game::testing
