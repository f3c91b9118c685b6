/*
 * Runs an animator state machine over a small controller and checks which state and sprite frame
 * come out. Chicken builds the controller, and the AnimatorMachine fixture puts it on an object
 * beside a SpriteRenderer. Tests set parameters, advance time, then read the state name and the
 * sprite the animator put on the renderer. Timing is tested by calling Step with chosen durations,
 * while the pause test goes through whole engine frames, where the time scale applies.
 */
#include "engine/render/Animator.h"

#include "engine/core/Time.h"
#include "engine/render/Gui.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/engine/render/RenderFixture.h"

namespace engine::testing {
namespace {

SpriteRef Frame(const std::string& name) {
    auto s = std::make_shared<Sprite>();
    s->name = name;
    s->size = {100, 100};
    return s;
}

/// Walk <-> Run on the float "speed", Hurt on the bool "hurt", Dead on the trigger "die".
std::shared_ptr<const AnimatorController> Chicken() {
    auto c = std::make_shared<AnimatorController>();
    c->parameters = {{"speed", AnimatorParameterType::Float},
                     {"hurt", AnimatorParameterType::Bool},
                     {"die", AnimatorParameterType::Trigger}};
    // At 4 frames a second a frame lasts 0.25 s, so a Walk loop takes 0.5 s and a one-frame state
    // 0.25 s. Dead is the one state that does not loop.
    c->states = {{"Walk", {Frame("walk1"), Frame("walk2")}, 4, true},
                 {"Run", {Frame("run")}, 4, true},
                 {"Hurt", {Frame("hurt")}, 4, true},
                 {"Dead", {Frame("dead1"), Frame("dead2")}, 4, false}};
    using M = AnimatorCondition::Mode;
    // An empty source name matches any state. The last field is an optional exit time, given as a
    // fraction of the state's length; left empty, the transition may fire as soon as its
    // conditions hold.
    c->transitions = {{"", "Dead", {{"die", M::Trigger}}, {}},
                      {"Walk", "Run", {{"speed", M::Greater, 2}}, {}},
                      {"Run", "Walk", {{"speed", M::Less, 2}}, {}},
                      {"Walk", "Hurt", {{"hurt", M::If}}, {}},
                      {"Hurt", "Walk", {{"hurt", M::IfNot}}, 0.5f}};
    c->defaultState = "Walk";
    return c;
}

class AnimatorMachine : public RenderTest {
protected:
    Animator* anim = nullptr;
    SpriteRenderer* renderer = nullptr;
    void SetUp() override {
        // Must be assigned before Load, which runs it and so fills in both pointers.
        build = [&](Scene& s) {
            auto& o = s.CreateObject("Chicken");
            renderer = &o.AddComponent<SpriteRenderer>();
            anim = &o.AddComponent<Animator>(Chicken());
        };
        Load();
    }
};

TEST_F(AnimatorMachine, FramesAdvanceAtTheStateRateAndLoop) {
    EXPECT_EQ(renderer->sprite->name, "walk1");
    // 0.26 s is just past the first frame's 0.25 s. The next step brings the total to 0.51 s, past
    // the 0.5 s loop, so the first frame returns.
    anim->Step(0.26f);
    EXPECT_EQ(renderer->sprite->name, "walk2");
    anim->Step(0.25f);
    EXPECT_EQ(renderer->sprite->name, "walk1");
}

TEST_F(AnimatorMachine, FloatAndBoolConditionsChooseTheState) {
    anim->SetFloat("speed", 3);
    anim->Step(0.01f);
    EXPECT_EQ(anim->currentStateName(), "Run");
    EXPECT_EQ(renderer->sprite->name, "run");
    anim->SetFloat("speed", 2);  // neither greater nor less than 2: stays
    anim->Step(0.01f);
    EXPECT_EQ(anim->currentStateName(), "Run");
    anim->SetFloat("speed", 1);
    anim->Step(0.01f);
    EXPECT_EQ(anim->currentStateName(), "Walk");
    anim->SetBool("hurt", true);
    anim->Step(0.01f);
    EXPECT_EQ(anim->currentStateName(), "Hurt");
    anim->SetBool("hurt", false);
    anim->Step(0.05f);  // exit time 0.5 of a 0.25 s state not reached yet
    EXPECT_EQ(anim->currentStateName(), "Hurt");
    // Brings the time in Hurt to at least 0.15 s, past the exit point at 0.5 x 0.25 = 0.125 s.
    anim->Step(0.1f);
    EXPECT_EQ(anim->currentStateName(), "Walk");
}

TEST_F(AnimatorMachine, ATriggerFiresOnceAndIsConsumed) {
    anim->SetTrigger("die");
    EXPECT_TRUE(anim->GetTrigger("die"));
    anim->Step(0.01f);
    EXPECT_EQ(anim->currentStateName(), "Dead");
    EXPECT_FALSE(anim->GetTrigger("die"));
    anim->Step(1.0f);  // the any-state transition must not re-enter Dead: the clip holds its last frame
    EXPECT_EQ(renderer->sprite->name, "dead2");
    // Resetting before any Step withdraws the trigger, so no transition sees it.
    anim->SetTrigger("die");
    anim->ResetTrigger("die");
    EXPECT_FALSE(anim->GetTrigger("die"));
}

TEST_F(AnimatorMachine, PausedGameTimeHoldsTheMachine) {
    anim->SetFloat("speed", 5);
    // The parameter set before the pause is kept, and acts on the first frame after the scale
    // returns to 1.
    Time::SetTimeScale(0);
    Frames(5);
    EXPECT_EQ(anim->currentStateName(), "Walk");
    Time::SetTimeScale(1);
    Frames(1);
    EXPECT_EQ(anim->currentStateName(), "Run");
}

TEST_F(RenderTest, GuiCommandsLastOneFrame) {
    Gui::Box({0, 0, 10, 10}, Color::red());
    Gui::Label({0, 0, 100, 20}, "hello", 30);
    ASSERT_EQ(Gui::commands().size(), 2u);
    EXPECT_EQ(Gui::commands()[1].text, "hello");
    Frames(1);
    EXPECT_TRUE(Gui::commands().empty());
}

}  // namespace
}  // namespace engine::testing
