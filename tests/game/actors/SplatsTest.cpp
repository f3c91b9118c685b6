// Egg throws and splats: the wind-up, landing, the crate request, the full screen and the wipe.
#include <algorithm>

#include "engine/input/InputMapper.h"
#include "engine/input/Joystick.h"
#include "engine/input/Rumble.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/SpriteRenderer.h"
#include "game/actors/ActorTemplates.h"
#include "game/actors/Egg.h"
#include "game/actors/Enemy.h"
#include "game/actors/Splats.h"
#include "game/core/PlayerOptions.h"
#include "tests/game/actors/ActorsFixture.h"

namespace game::testing {
namespace {

using engine::GameObject;

// Drives the egg thrower in a small scene and reads the outcome from its lists of places and eggs
// and from the alpha of the splat places. The constructor stores a build function that reads
// withEnemy, so a test changes that flag before Load. Two facts about a place are kept apart: it
// is free while it is in availableSplatPositions, and it is shown while its alpha is 1. A throw
// reserves a place before the egg lands, and a wipe frees places while they still fade, so the
// tests check both. Requests for a crate and for the end of the level only raise counters.
float Alpha(const GameObject& o) { return o.GetComponent<engine::SpriteRenderer>()->color.a; }

class SplatsTest : public ActorsTest {
protected:
    Splats* splats = nullptr;
    GameObject* enemyTemplate = nullptr;
    int crateRequests = 0;
    int gameOvers = 0;
    bool withEnemy = true;

    SplatsTest() {
        // Captures the fixture itself, so the pointers and counters below are filled in by the
        // scene being built and can't be used before Load.
        build = [this](engine::Scene& s) {
            auto& cam = AddCamera(s);
            splats = &CreateSplatsOn(cam);
            splats->queueAmmoCrate = [this] { ++crateRequests; };
            splats->gameOver = [this] { ++gameOvers; };
            EnemyKindConfig config;
            config.speed = 0.0f;  // stays in view, so throws come from a known place
            enemyTemplate = &CreateEnemyTemplate(s, config);
            if (withEnemy) Spawn({-3, -2, 0});
        };
    }

    // Copies the template that the build function created, so it works only after enemyTemplate is
    // set. The copy is switched on explicitly before it is handed back.
    Enemy& Spawn(engine::Vector3 at) {
        GameObject& copy = engine::Object::Instantiate(*enemyTemplate, at, {0, 0, 0});
        copy.SetActive(true);
        return *copy.GetComponent<Enemy>();
    }

    Enemy& FirstEnemy() { return *engine::FindObjectOfType<Enemy>(); }

    int ShownSplats() const {
        // Compares with exactly 1, so a splat part of the way through its fade is not counted.
        return static_cast<int>(std::count_if(splats->splatPositions.begin(), splats->splatPositions.end(),
                                              [](GameObject* p) { return Alpha(*p) == 1.0f; }));
    }

    /// Takes `n` free places as if eggs had landed there.
    void Cover(int n) {
        // Stops early when the places run out: with 23 taken, Cover(2) takes one and returns.
        // Places come from the back of the free list, and each one is both reserved and made
        // opaque, as after a real landing.
        for (int i = 0; i < n && !splats->availableSplatPositions.empty(); ++i) {
            engine::GameObject* p = splats->availableSplatPositions.back();
            splats->availableSplatPositions.pop_back();
            p->GetComponent<engine::SpriteRenderer>()->color.a = 1.0f;
        }
    }
};

TEST_F(SplatsTest, GridOfTwentyFourNamedPlacesStartsEmpty) {
    Load();
    Frames(1);
    ASSERT_EQ(splats->splatPositions.size(), 24u);
    EXPECT_EQ(splats->splatPositions.front()->name, "EggR1C1");
    // Index 8 holding row 2, column 1 proves that the list runs row by row with eight columns: (2
    // - 1) * 8 + 0 = 8.
    EXPECT_EQ(splats->splatPositions[8]->name, "EggR2C1");
    EXPECT_EQ(splats->splatPositions.back()->name, "EggR3C8");
    EXPECT_EQ(ShownSplats(), 0);
    // The grid covers the view: row 1 at the top left, row 3 at the bottom right.
    const auto first = splats->splatPositions.front()->transform().position();
    const auto last = splats->splatPositions.back()->transform().position();
    EXPECT_LT(first.x, -7.0f);
    EXPECT_GT(first.y, 3.0f);
    EXPECT_GT(last.x, 7.0f);
    EXPECT_LT(last.y, -3.0f);
}

TEST_F(SplatsTest, LiveThrowerThrowsHalfASecondAfterWindUpAndTheEggLands) {
    Load();
    Frames(1);  // the wind-up starts
    // The two waits bracket the half second: about 0.4 s is still wind-up, and about 0.6 s is past
    // the throw.
    RunFor(0.4f);
    EXPECT_TRUE(splats->throwingEggs.empty()) << "still winding up";
    RunFor(0.2f);
    ASSERT_EQ(splats->throwingEggs.size(), 1u);
    EXPECT_EQ(splats->availableSplatPositions.size(), 23u) << "the target is reserved at the throw";
    Egg* egg = splats->throwingEggs.front();
    GameObject* target = egg->splat;
    // Held as a Ref, because it is asked again after the egg has been released; the target place
    // is a plain pointer, since places outlive eggs.
    engine::Ref<GameObject> eggObject = egg->eggObject;
    EXPECT_LT(eggObject->transform().localScale().x, 0.5f) << "starts small";
    EXPECT_EQ(Played("egg_throw"), 1);

    RunFor(1.0f);  // at 25 units per second it crosses the view in well under a second
    EXPECT_EQ(Alpha(*target), 1.0f);
    EXPECT_EQ(Played("egg_splat"), 1);
    RunFor(1.5f);
    EXPECT_FALSE(eggObject) << "a landed egg is released";
    EXPECT_TRUE(splats->throwingEggs.empty());
    EXPECT_EQ(ShownSplats(), 1);
}

// The player whose screen the egg hides feels it on their pad, unless vibration is off.
class SplatRumble : public SplatsTest, public ::testing::WithParamInterface<bool> {};

TEST_P(SplatRumble, ALandedEggBuzzesThePlayersPadOnceWhenVibrationIsOn) {
    std::vector<int> shaken;
    // Records pad ids in place of shaking hardware. The lambda refers to a local vector, so it is
    // taken out again before the test ends.
    engine::Rumble::SetMotor([&](int id, float, float) {
        shaken.push_back(id);
        return true;
    });
    Load();
    engine::Joystick& pad = engine->GetSystem<engine::ScriptedInput>()->ConnectGamepad();
    engine::InputMapper::Instance().GetPlayer(0)->AddController(pad);
    PlayerOptions::SetVibration(GetParam());
    Frames(1);
    RunFor(0.7f);  // wind-up and throw
    EXPECT_TRUE(shaken.empty()) << "nothing before the egg lands";
    RunFor(1.0f);
    ASSERT_EQ(ShownSplats(), 1);
    // Comparing whole lists checks two things at once: the right pad was shaken, and just once.
    EXPECT_EQ(shaken, GetParam() ? std::vector<int>{pad.id()} : std::vector<int>{});
    engine::Rumble::SetMotor(nullptr);
    PlayerOptions::SetVibration(true);
}

INSTANTIATE_TEST_SUITE_P(Vibration, SplatRumble, ::testing::Bool(),
                         [](const auto& test) { return test.param ? "On" : "Off"; });

TEST_F(SplatsTest, ThrowerKilledDuringWindUpThrowsNothingAndTheNextLiveEnemyThrows) {
    Load();
    Frames(1);
    // The kill falls 0.2 s into the half-second wind-up. The 0.6 s that follow pass the moment the
    // throw was due.
    RunFor(0.2f);
    FirstEnemy().ApplyDamage(1000);
    RunFor(0.6f);
    EXPECT_TRUE(splats->throwingEggs.empty());
    EXPECT_EQ(splats->availableSplatPositions.size(), 24u);
    EXPECT_TRUE(splats->splatsEnabled) << "ready for the next thrower";
    Spawn({2, -2, 0});
    RunFor(0.7f);
    EXPECT_EQ(splats->throwingEggs.size(), 1u);
}

TEST_F(SplatsTest, ThrowWithNoFreePlaceEndsTheLevelOnce) {
    Load();
    Frames(1);
    // Takes all 24 places during the wind-up, so the throw itself finds none left.
    Cover(24);
    RunFor(1.0f);
    EXPECT_EQ(gameOvers, 1);
    EXPECT_TRUE(splats->throwingEggs.empty());
    RunFor(8.0f);
    EXPECT_EQ(gameOvers, 1) << "no further throws after the end";
}

struct CrateCase {
    bool development;
    int covered;
    bool requested;
};

class CrateRequest : public SplatsTest, public ::testing::WithParamInterface<CrateCase> {};

TEST_P(CrateRequest, AskedOnceWhenFreePlacesFallBelowTheThreshold) {
    // Without a thrower, Cover alone decides how many places are taken; an egg in flight would
    // reserve one more and shift the threshold.
    withEnemy = false;
    engine::Debug::SetDevelopmentBuild(GetParam().development);
    Load();
    Frames(1);
    Cover(GetParam().covered);
    Frames(2);
    EXPECT_EQ(crateRequests, GetParam().requested ? 1 : 0);
    // Covers two more to tempt a second request. A case that asked for nothing before may ask now,
    // for example 20 covered becoming 22, hence at most one and not exactly the earlier count.
    Cover(2);
    Frames(2);
    EXPECT_LE(crateRequests, 1) << "only once per scene";
}

// Each pair sits on both sides of a threshold. In a release build 20 covered leaves 4 free and
// asks nothing, while 21 leaves 3 and asks. In a development build the step lies between 21 and 20
// free, so a crate comes after only a few eggs.
INSTANTIATE_TEST_SUITE_P(Thresholds, CrateRequest,
                         ::testing::Values(CrateCase{false, 20, false}, CrateCase{false, 21, true},
                                           CrateCase{true, 3, false}, CrateCase{true, 4, true}),
                         [](const auto& test) {
                             const auto& c = test.param;
                             return std::string(c.development ? "Development" : "Release") + "Covered" +
                                    std::to_string(c.covered) + (c.requested ? "AsksForACrate" : "AsksNothing");
                         });

TEST_F(SplatsTest, WipeFadesEveryShownSplatAndFreesItsPlaceAtOnce) {
    withEnemy = false;
    Load();
    Frames(1);
    splats->ClearSplatsFromScreen();  // nothing shown: nothing changes
    EXPECT_EQ(splats->availableSplatPositions.size(), 24u);
    Cover(6);
    splats->ClearSplatsFromScreen();
    // No frame has run since the wipe, so the count going from 18 back to 24 shows that places are
    // freed before their splats have faded.
    EXPECT_EQ(splats->availableSplatPositions.size(), 24u);
    RunFor(1.1f);
    EXPECT_EQ(ShownSplats(), 0);
    // A half-faded splat would also pass the count above, so each alpha must have reached exactly
    // 0.
    for (GameObject* p : splats->splatPositions) EXPECT_EQ(Alpha(*p), 0.0f) << p->name;
}

TEST_F(SplatsTest, EggLandingOnAPlaceStillFadingKeepsItsSplat) {
    withEnemy = false;
    Load();
    Frames(1);
    // Search for a seed whose fade lasts long enough to land on it mid-fade.
    Cover(24);
    splats->ClearSplatsFromScreen();
    Frames(1);
    GameObject* fading = nullptr;
    // Keeps the last place in the list that is still visible after one frame of fading.
    for (GameObject* p : splats->splatPositions)
        if (Alpha(*p) > 0.0f) fading = p;
    ASSERT_NE(fading, nullptr) << "some splat takes more than a frame to fade";
    fading->GetComponent<engine::SpriteRenderer>()->color.a = 1.0f;  // a new egg lands on it
    RunFor(1.1f);
    EXPECT_EQ(Alpha(*fading), 1.0f) << "the new splat must not fade with the old one";
    // The other 23 places must have finished their fades, which shows that only the splat made new
    // was spared.
    EXPECT_EQ(ShownSplats(), 1);
}

}  // namespace
}  // namespace game::testing
