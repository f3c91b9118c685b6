/*
 * Checks tweens that move, rotate, scale and fade an object over game time. The fixture loads a
 * scene with one object and advances the engine in 0.1 s frames; the tests start a tween through
 * Tween, run some seconds and read the transform or the Tint alpha. They cover looping,
 * replacement, pausing, killing, completion callbacks and destroyed objects, and finish with the
 * easing curves on their own.
 */
#include "engine/tween/Tween.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Fadeable.h"
#include "engine/tween/TweenSystem.h"

namespace engine::testing {
namespace {

/// Stands in for a sprite or UI graphic: a colour alpha the fade drives.
class Tint final : public ComponentOf<Tint>, public Fadeable {
public:
    // Starts opaque; tests read it directly to see what a fade has written.
    float a = 1;
    float alpha() const override { return a; }
    void SetAlpha(float v) override { a = v; }
};

class Tweens : public ::testing::Test {
protected:
    Engine engine;
    GameObject* obj = nullptr;

    void SetUp() override {
        SceneManager::Register("TweenTest", [this](Scene& s) {
            obj = &s.CreateObject("Spinner");
            // FadeTo needs a Fadeable on the object, and this is the only one it has.
            obj->AddComponent<Tint>();
        });
        engine.scenes().LoadNow("TweenTest");
    }
    /// Frames of exactly 0.1 s, so tween progress is easy to state.
    void Seconds(float s) {
        // Adding 0.5 rounds to the nearest frame count. Without it, a product landing just under a
        // whole number would lose a frame to truncation.
        for (int i = 0, n = static_cast<int>(s * 10 + 0.5f); i < n; ++i) engine.Frame(0.1);
    }
    float Z() const { return obj->transform().localEulerAngles().z; }
};

TEST_F(Tweens, RotatePingPongSwingsOutAndReturnsToTheStart) {
    obj->transform().SetLocalEulerAngles({0, 0, 10});
    // The 2 s cover one direction. From 10 to 60 the midpoint 35 is passed after 1 s and again
    // after 3 s, and the start is reached at 4 s.
    Tween::RotateTo(*obj, {0, 0, 60}, 2.0f, Ease::Linear, LoopType::PingPong);
    Seconds(1);
    EXPECT_NEAR(Z(), 35, 1e-3f);
    Seconds(1);
    EXPECT_NEAR(Z(), 60, 1e-3f);
    Seconds(1);
    EXPECT_NEAR(Z(), 35, 1e-3f);  // on the way back
    Seconds(1);
    EXPECT_NEAR(Z(), 10, 1e-3f);
    EXPECT_TRUE(Tween::IsTweening(*obj));  // endless by default
}

TEST_F(Tweens, AFinitePingPongEndsAtTheStartAndCompletesOnce) {
    int completed = 0;
    // One loop is a trip out and back, 2 x 0.5 s, so two loops take 2 s: still running at 1.9 s,
    // finished at 2.9 s.
    Tween::MoveTo(*obj, {4, 0, 0}, 0.5f, Ease::InOutSine, LoopType::PingPong, 2).OnComplete([&] { ++completed; });
    Seconds(1.9f);
    EXPECT_EQ(completed, 0);
    Seconds(1);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(obj->transform().position(), (Vector3{0, 0, 0}));
    EXPECT_FALSE(Tween::IsTweening(*obj));
}

TEST_F(Tweens, ANewMoveReplacesTheRunningOneWithoutItsCallback) {
    bool firstCompleted = false, secondCompleted = false;
    Tween::MoveBy(*obj, {10, 0, 0}, 1.0f).OnComplete([&] { firstCompleted = true; });
    Seconds(0.5f);
    EXPECT_NEAR(obj->transform().position().x, 5, 1e-3f);
    // Starts halfway through the first move, at x = 5. Both are moves, so this one takes over and
    // the first callback is dropped.
    Tween::MoveBy(*obj, {0, -2, 0}, 1.0f).OnComplete([&] { secondCompleted = true; });
    Seconds(1.5f);
    EXPECT_NEAR(obj->transform().position().x, 5, 1e-3f);  // the first move stopped where it was
    EXPECT_NEAR(obj->transform().position().y, -2, 1e-3f);
    EXPECT_FALSE(firstCompleted);
    EXPECT_TRUE(secondCompleted);
    // A turn is another kind: it runs beside a move.
    Tween::MoveBy(*obj, {1, 0, 0}, 1.0f);
    // Starting the turn leaves the move running: x goes from 5 to 6 while z reaches 90 in the same
    // second.
    Tween::RotateBy(*obj, {0, 0, 90}, 1.0f);
    Seconds(1);
    EXPECT_NEAR(obj->transform().position().x, 6, 1e-3f);
    EXPECT_NEAR(Z(), 90, 1e-3f);
}

TEST_F(Tweens, TimeScaleZeroFreezesAndKillStops) {
    // Alpha falls evenly from 1 to 0 in 1 s: 0.5 after half a second, then 0.3 after 0.2 s more.
    // The 3 s of frames at time scale zero add nothing.
    Tween::FadeTo(*obj, 0, 1.0f);
    Seconds(0.5f);
    Tint* tint = obj->GetComponent<Tint>();
    EXPECT_NEAR(tint->a, 0.5f, 1e-3f);
    Time::SetTimeScale(0);
    Seconds(3);
    EXPECT_NEAR(tint->a, 0.5f, 1e-3f);
    Time::SetTimeScale(1);
    Seconds(0.2f);
    EXPECT_NEAR(tint->a, 0.3f, 1e-3f);
    // Killing leaves the alpha where it was, neither finishing the fade nor restoring the start.
    Tween::Kill(*obj);
    EXPECT_FALSE(Tween::IsTweening(*obj));
    Seconds(1);
    EXPECT_NEAR(tint->a, 0.3f, 1e-3f);
}

TEST_F(Tweens, OnCompleteFiresOnceEvenWhenTheLastFrameOvershoots) {
    int completed = 0;
    // With 0.1 s frames, 0.25 s ends inside the third frame, at 0.3 s. The scale must land exactly
    // on the target, and later frames must not run the callback again.
    auto h = Tween::ScaleTo(*obj, {2, 2, 1}, 0.25f).OnComplete([&] { ++completed; });
    Seconds(1);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(obj->transform().localScale(), (Vector3{2, 2, 1}));
    EXPECT_FALSE(h.isActive());
}

TEST_F(Tweens, ATweenOnADestroyedObjectEndsSilently) {
    int completed = 0;
    Tween::RotateTo(*obj, {0, 0, 90}, 1.0f).OnComplete([&] { ++completed; });
    // Destroying the target drops its tween without running the callback, and the system must keep
    // no entry for it.
    Object::Destroy(*obj);
    Seconds(2);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(engine.GetSystem<TweenSystem>()->count(), 0u);
}

TEST(EaseCurves, StartAtZeroAndEndAtOne) {
    for (Ease e : {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::InOutSine, Ease::OutBack,
                   Ease::OutBounce}) {
        EXPECT_NEAR(EaseValue(e, 0), 0, 1e-5f);
        EXPECT_NEAR(EaseValue(e, 1), 1, 1e-5f);
    }
    // Eased values may leave the 0..1 range in between, so only the two ends are fixed.
    EXPECT_GT(EaseValue(Ease::OutBack, 0.7f), 1.0f);  // overshoots before settling
}

}  // namespace
}  // namespace engine::testing
