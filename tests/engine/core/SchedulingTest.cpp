/*
 * Checks that repeating calls, coroutines and fixed steps follow game time rather than real time.
 * The fixture tests start work on one component, step the engine by frames or up to a game time,
 * then look at what the callbacks wrote down. Nothing runs between those steps, so expected times
 * can be worked out by hand, give or take one frame. Stopping is covered too: by name, by routine
 * id, and by destroying or deactivating the object. The last test does without the fixture and
 * drives its own Engine at a fixed frame length.
 */
#include <fmt/format.h>

#include "tests/engine/core/CoreFixture.h"

namespace engine::testing {
namespace {

// Hosts the calls and routines under test. The tests' own lambdas fill the two lists with game
// times, so two repeating calls can be told apart.
struct Timed final : ComponentOf<Timed> {
    std::vector<float> fired;
    std::vector<float> other;
};

class Scheduling : public CoreTest {
protected:
    Timed* timed = nullptr;
    GameObject* object = nullptr;
    void SetUp() override {
        // The builder has to be set before Load, which uses it to make the scene; the two pointers
        // are null until then. The scene owns what they point to.
        build = [this](Scene& s) {
            object = &s.CreateObject("Timed");
            timed = &object->AddComponent<Timed>();
        };
        Load();
    }
};

TEST_F(Scheduling, InvokeRepeatingFiresAtFirstThenEveryInterval) {
    const float t0 = Time::time();
    timed->InvokeRepeating(
        "CheckEnemyQueue", [this] { timed->fired.push_back(Time::time()); }, 2, 3);
    RunUntil(t0 + 9);
    ASSERT_EQ(timed->fired.size(), 3u);
    // A call can only run on a frame, so it may come up to 1/60 s after it is due; the 1e-4 covers
    // float rounding. Due times are 2, 2 + 3 = 5 and 8, and the next, 11, lies beyond the 9
    // seconds run.
    EXPECT_NEAR(timed->fired[0] - t0, 2, 1.0 / 60 + 1e-4);
    EXPECT_NEAR(timed->fired[1] - t0, 5, 1.0 / 60 + 1e-4);
    EXPECT_NEAR(timed->fired[2] - t0, 8, 1.0 / 60 + 1e-4);
}

TEST_F(Scheduling, CancelInvokeStopsOnlyItsOwnName) {
    timed->InvokeRepeating(
        "A", [this] { timed->fired.push_back(Time::time()); }, 0.5f, 0.5f);
    timed->InvokeRepeating(
        "B", [this] { timed->other.push_back(Time::time()); }, 0.5f, 0.5f);
    timed->CancelInvoke("A");
    RunUntil(2.1f);
    EXPECT_TRUE(timed->fired.empty());
    // B comes due at about 0.5, 1.0, 1.5 and 2.0; the extra 0.1 s keeps the fourth call clear of
    // the cut-off.
    EXPECT_EQ(timed->other.size(), 4u);
    EXPECT_FALSE(timed->IsInvoking("A"));
    EXPECT_TRUE(timed->IsInvoking("B"));
}

TEST_F(Scheduling, TimeScaleZeroFreezesCallsAndRoutinesWhichResumeWhereTheyStopped) {
    std::vector<float> steps;
    timed->InvokeRepeating(
        "Tick", [this] { timed->fired.push_back(Time::time()); }, 1, 1);
    // A coroutine lambda reaches its captures through the closure object, not through its own
    // frame. The closure is therefore a named local that outlives the waits; a temporary would
    // leave the resumed routine with dangling captures.
    auto routine = [&]() -> Routine {
        co_await WaitForSeconds(1.5f);
        steps.push_back(Time::time());
    };
    timed->StartCoroutine(routine());
    // Stops between events: the tick at 1 has fired, while the routine's 1.5 and the tick at 2 are
    // still to come.
    RunUntil(1.2f);
    EXPECT_EQ(timed->fired.size(), 1u);
    const float unscaledBefore = Time::unscaledTime();
    Time::SetTimeScale(0);
    Frames(600);  // ten seconds of real time, none of game time
    EXPECT_EQ(timed->fired.size(), 1u);
    EXPECT_TRUE(steps.empty());
    EXPECT_NEAR(Time::unscaledTime() - unscaledBefore, 10, 1e-3);
    EXPECT_EQ(engine.lastFixedSteps(), 0);
    Time::SetTimeScale(1);
    // Only 0.9 s of game time passes here, enough for the routine at 1.5 and the tick at 2. Had
    // the frozen ten seconds counted, more ticks would have fired.
    RunUntil(2.1f);
    EXPECT_EQ(timed->fired.size(), 2u);
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_NEAR(steps[0], 1.5, 1.0 / 60 + 1e-4);  // game time, not wall time
}

TEST_F(Scheduling, RoutinesWaitFramesSecondsAndNestedRoutines) {
    std::vector<std::string> log;
    auto inner = [&]() -> Routine {
        log.push_back("inner start");
        co_await WaitForSeconds(0.5f);
        log.push_back("inner end");
    };
    auto outer = [&]() -> Routine {
        log.push_back("outer start");
        co_await NextFrame();
        log.push_back(fmt::format("frame {}", Time::frameCount()));
        co_await inner();
        log.push_back("outer end");
    };
    const int frame0 = Time::frameCount();
    timed->StartCoroutine(outer());
    EXPECT_EQ(log, (std::vector<std::string>{"outer start"}));  // runs to its first wait at once
    Frames(1);
    // The single frame both ends the NextFrame wait and enters the nested routine, which runs to
    // its own first wait without costing another frame.
    EXPECT_EQ(log.at(1), fmt::format("frame {}", frame0 + 1));
    EXPECT_EQ(log.at(2), "inner start");
    RunUntil(Time::time() + 0.6f);
    EXPECT_EQ(log.back(), "outer end");
}

TEST_F(Scheduling, WaitForAnotherRoutineAndStopIt) {
    bool waiterDone = false;
    auto endless = []() -> Routine {
        for (;;) co_await NextFrame();
    };
    const int id = timed->StartCoroutine(endless());
    auto waiter = [&]() -> Routine {
        co_await WaitForRoutine(id);
        waiterDone = true;
    };
    timed->StartCoroutine(waiter());
    Frames(5);
    EXPECT_FALSE(waiterDone);
    timed->StopCoroutine(id);
    // The waiter is resumed by the scheduler, so it gets one frame to notice that the routine it
    // waits for has ended. Being stopped counts as ending.
    Frames(1);
    EXPECT_TRUE(waiterDone);
}

TEST_F(Scheduling, RoutinesAndCallsDieWithTheirObject) {
    int ticks = 0, calls = 0;
    // Lives inside the coroutine, so its destructor runs only when the suspended frame itself is
    // destroyed. A routine merely never resumed again would leave the count at 0.
    struct Probe {
        int* destroyed;
        ~Probe() { ++*destroyed; }
    };
    int destroyedLocals = 0;
    auto endless = [&]() -> Routine {
        Probe p{&destroyedLocals};
        for (;;) {
            ++ticks;
            co_await NextFrame();
        }
    };
    timed->StartCoroutine(endless());
    timed->InvokeRepeating(
        "Call", [&] { ++calls; }, 0, 0.1f);
    Frames(10);
    Object::Destroy(*object);
    Frames(1);
    // The baseline is taken one frame after Destroy, so the removal has been carried out. The 30
    // frames that follow are half a second, time for about five more calls at 0.1 s if any
    // survived.
    const int ticksAfter = ticks, callsAfter = calls;
    Frames(30);
    EXPECT_EQ(ticks, ticksAfter);
    EXPECT_EQ(calls, callsAfter);
    EXPECT_EQ(destroyedLocals, 1);  // the suspended frame was destroyed with its locals
    EXPECT_EQ(engine.scheduler().runningRoutines(), 0u);
    EXPECT_EQ(engine.scheduler().pendingCalls(), 0u);
}

TEST_F(Scheduling, DeactivatingStopsRoutinesButNotTimedCalls) {
    int ticks = 0, calls = 0;
    auto endless = [&]() -> Routine {
        for (;;) {
            ++ticks;
            co_await NextFrame();
        }
    };
    timed->StartCoroutine(endless());
    timed->InvokeRepeating(
        "Call", [&] { ++calls; }, 0.1f, 0.1f);
    Frames(6);
    object->SetActive(false);
    // Read with no frame in between, so the routine may not resume even once after
    // SetActive(false).
    const int ticksAfter = ticks, callsAfter = calls;
    Frames(30);
    EXPECT_EQ(ticks, ticksAfter);
    EXPECT_GT(calls, callsAfter);
}

TEST(TimeClock, FixedStepsFollowScaledTime) {
    Engine engine;
    SceneManager::Register("T", [](Scene&) {});
    engine.scenes().LoadNow("T");
    int steps = 0;
    for (int i = 0; i < 60; ++i) {
        engine.Frame(1.0 / 60);
        // The count covers a single frame, so it must be summed: at 60 frames a second and 0.02 s
        // a step, some frames run no step.
        steps += engine.lastFixedSteps();
    }
    EXPECT_EQ(steps, 50);  // one second at 0.02 s
    EXPECT_EQ(Time::frameCount(), 60);
    Time::SetTimeScale(0.5f);
    steps = 0;
    for (int i = 0; i < 60; ++i) {
        engine.Frame(1.0 / 60);
        steps += engine.lastFixedSteps();
    }
    // Half speed turns one real second into 0.5 s of game time: 0.5 / 0.02 = 25 steps. The clocks
    // carry on from the first loop, giving 1 + 0.5 = 1.5 scaled and 1 + 1 = 2 unscaled.
    EXPECT_EQ(steps, 25);
    EXPECT_NEAR(Time::time(), 1.5, 1e-4);
    EXPECT_NEAR(Time::unscaledTime(), 2.0, 1e-4);
}

}  // namespace
}  // namespace engine::testing
