/*
 * Checks how bodies move under forces, gravity, velocities and direct changes to their transforms,
 * against values worked out by hand for a fixed step of 0.02 s. A test stores a scene recipe in
 * build, Load runs it, and Steps then advances the world by whole fixed steps. The object and body
 * pointers are filled in while the recipe runs, so they can be used only after loading. Tests on a
 * single free body get all this from Make, while the others write their own recipe and load it.
 */
#include "tests/engine/physics/PhysicsFixture.h"
#include "tests/support/ParamName.h"

namespace engine::testing {
namespace {

class FreeBody : public PhysicsTest {
protected:
    GameObject* object = nullptr;
    Rigidbody2D* rb = nullptr;
    // Copies the arguments into the recipe, because build is a member and keeps the lambda after
    // this call has returned. Nothing else is in the scene, so the body's motion comes from
    // gravity and what the test does to it.
    void Make(float gravityScale, float mass = 1, Vector2 at = {}) {
        build = [=, this](Scene& s) {
            object =
                &AddBox(s, "Body", {.position = at, .body = RigidbodyType2D::Dynamic, .gravityScale = gravityScale});
            rb = object->GetComponent<Rigidbody2D>();
            // BoxSpec carries no mass, so it is set on the component before the first step.
            rb->mass = mass;
        };
        Load();
    }
};

struct ForceCase {
    ForceMode2D mode;
    float mass;
    Vector2 force;
    float afterOneStep;  // x velocity
};
class AddForceModes : public FreeBody, public ::testing::WithParamInterface<ForceCase> {};

// Gravity is off, so the push alone changes the velocity. A force of 10 on mass 2 gives 10 / 2 *
// 0.02 = 0.1, while an impulse of 10 on the same mass gives 5. The five further steps would show a
// force that was not cleared after its step.
TEST_P(AddForceModes, ForceActsForOneStepAndImpulseAtOnce) {
    Make(0, GetParam().mass);
    rb->AddForce(GetParam().force, GetParam().mode);
    Steps(1);
    EXPECT_NEAR(rb->velocity().x, GetParam().afterOneStep, 1e-4f);
    Steps(5);
    EXPECT_NEAR(rb->velocity().x, GetParam().afterOneStep, 1e-4f);  // nothing more is added
}

// Force: dv = F / m * 0.02 s. Impulse: dv = J / m.
INSTANTIATE_TEST_SUITE_P(Modes, AddForceModes,
                         ::testing::Values(ForceCase{ForceMode2D::Force, 1, {100, 0}, 2.0f},
                                           ForceCase{ForceMode2D::Force, 2, {10, 0}, 0.1f},
                                           ForceCase{ForceMode2D::Force, 0.5f, {-10, 0}, -0.4f},
                                           ForceCase{ForceMode2D::Impulse, 2, {10, 0}, 5.0f}),
                         [](const auto& test) {
                             // Test names must be unique within the suite. Two rows share mass 2
                             // and push 10, so the mode has to be part of the name.
                             const auto& c = test.param;
                             return std::string(c.mode == ForceMode2D::Impulse ? "Impulse" : "Force") + "OnMass" +
                                    ::engine::testing::NumberName(c.mass) + "Pushing" +
                                    ::engine::testing::NumberName(c.force.x);
                         });

TEST_F(FreeBody, FlapGivesTheSameRiseWhateverTheFall) {
    Make(1);
    // As a flap does it: zero the velocity, then one step of force.
    auto flap = [&] {
        // Dropping the old velocity first is what makes the rise independent of the fall.
        rb->SetVelocity({});
        rb->AddForce({0, 100});
        Steps(1);
        return rb->velocity().y;
    };
    const float fromRest = flap();
    // Thirty steps of gravity take off 30 * 0.1962, about 5.9, so a rise of 1.8 becomes a fall of
    // about 4.1.
    Steps(30);  // falling fast now
    EXPECT_LT(rb->velocity().y, -3);
    EXPECT_NEAR(flap(), fromRest, 1e-4f);
    EXPECT_NEAR(fromRest, 100 * 0.02f - 9.81f * 0.02f, 1e-3f);
}

struct GravityCase {
    float scale;
    // Ten steps are 0.2 s, so scale 1 gives -9.81 * 0.2 = -1.962.
    float velocityAfterTenSteps;
};
class GravityScale : public FreeBody, public ::testing::WithParamInterface<GravityCase> {};

TEST_P(GravityScale, ScalesTheFall) {
    Make(GetParam().scale);
    Steps(10);
    EXPECT_NEAR(rb->velocity().y, GetParam().velocityAfterTenSteps, 1e-3f);
    const float y = object->transform().position().y;
    if (GetParam().scale == 0) {
        EXPECT_EQ(y, 0);
    } else {
        // Compares two truths: the body is below its start exactly when the scale is positive. For
        // scale -1 both sides are false, as the body rises.
        EXPECT_EQ(y<0, GetParam().scale> 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Scales, GravityScale,
                         ::testing::Values(GravityCase{0, 0}, GravityCase{1, -9.81f * 0.2f},
                                           GravityCase{2, -2 * 9.81f * 0.2f}, GravityCase{-1, 9.81f * 0.2f}),
                         [](const auto& test) {
                             const auto& c = test.param;
                             return "Scale" + ::engine::testing::NumberName(c.scale);
                         });

TEST_F(FreeBody, GravityGivenToARestingBodyMakesItFall) {
    Make(0);
    Steps(120);  // long enough for Box2D to put a still body to sleep
    // Writing the scale has to wake the body by itself, since no force or velocity is given that
    // would do so.
    rb->gravityScale = 1;
    Steps(5);
    EXPECT_LT(object->transform().position().y, 0);
}

TEST_F(FreeBody, WorldGravityIsASetting) {
    Make(1);
    // Changed after loading but before the first step, so the y velocity can be compared with
    // exactly zero.
    Physics2D::gravity = {0, 0};
    Steps(10);
    EXPECT_EQ(rb->velocity().y, 0);
    Physics2D::gravity = {2, 0};
    Steps(10);
    EXPECT_NEAR(rb->velocity().x, 0.4f, 1e-4f);
}

TEST_F(FreeBody, TimeScaleZeroRunsNoStepsSoNothingMoves) {
    Make(1);
    rb->SetVelocity({3, 0});
    Time::SetTimeScale(0);
    const auto steps = physics.stepCount();
    // Half a second of frames, which at normal time scale would be about 25 fixed steps.
    for (int i = 0; i < 30; ++i) engine.Frame(1.0 / 60);
    EXPECT_EQ(physics.stepCount(), steps);
    EXPECT_EQ(object->transform().position(), Vector3::zero());
    Time::SetTimeScale(1);
    // The velocity set before the pause is still there and moves the body as soon as time runs
    // again.
    Steps(1);
    EXPECT_GT(object->transform().position().x, 0);
}

TEST_F(FreeBody, CodeMovingTheTransformTeleportsTheBody) {
    Make(0);
    rb->SetVelocity({1, 0});
    Steps(10);
    object->transform().SetPosition({-5, 2, 3});
    Steps(1);
    // The body continues from the new place, one step of 1 * 0.02 further, and keeps its velocity.
    EXPECT_NEAR(object->transform().position().x, -5 + 0.02f, 1e-4f);
    EXPECT_NEAR(object->transform().position().y, 2, 1e-5f);
    EXPECT_EQ(object->transform().position().z, 3);  // depth is the scene's, not the physics'
    EXPECT_NEAR(rb->velocity().x, 1, 1e-5f);
    EXPECT_EQ(Physics2D::OverlapPoint({-5, 2})->gameObject().name, "Body");
}

TEST_F(FreeBody, RotationIsWrittenBackUnlessFrozen) {
    Make(0);
    // Drag would slow the spin, and 50 steps at 90 degrees per second would then end short of 90
    // degrees.
    rb->angularDrag = 0;
    rb->SetAngularVelocity(90);
    Steps(50);
    EXPECT_NEAR(object->transform().eulerAngles().z, 90, 0.5f);
    rb->freezeRotation = true;
    // Without the freeze these ten steps would turn the body 18 degrees more.
    Steps(10);
    EXPECT_NEAR(object->transform().eulerAngles().z, 90, 0.5f);
}

TEST_F(PhysicsTest, KinematicBodyMovedByCodeIsHitWhereItNowIs) {
    GameObject* column = nullptr;
    build = [&](Scene& s) { column = &AddBox(s, "Column", {.position = {10, 0}, .body = RigidbodyType2D::Kinematic}); };
    Load();
    column->transform().SetPosition({4, 0});
    // No step has run since the move, so the query itself must see the new position.
    EXPECT_TRUE(Physics2D::OverlapPoint({4, 0}));
    EXPECT_FALSE(Physics2D::OverlapPoint({10, 0}));
    column->GetComponent<Rigidbody2D>()->SetVelocity({-1.5f, 0});
    Steps(10);
    EXPECT_NEAR(column->transform().position().x, 4 - 0.3f, 1e-4f);
}

TEST_F(PhysicsTest, MovePositionArrivesInOneStepAndStops) {
    // Further than Box2D lets a body travel in one step (2 units): the move becomes a teleport.
    GameObject* platform = nullptr;
    build = [&](Scene& s) {
        platform = &AddBox(s, "Platform", {.position = {0, 0}, .body = RigidbodyType2D::Kinematic});
    };
    Load();
    auto& rb = *platform->GetComponent<Rigidbody2D>();
    rb.MovePosition({1, 2});
    Steps(1);
    EXPECT_NEAR(platform->transform().position().x, 1, 1e-4f);
    EXPECT_NEAR(platform->transform().position().y, 2, 1e-4f);
    // A velocity left over from the move would carry the platform past its target here.
    Steps(3);
    EXPECT_NEAR(platform->transform().position().x, 1, 1e-4f);
    rb.MovePosition({1.5f, 2});  // a short move is swept
    Steps(1);
    EXPECT_NEAR(platform->transform().position().x, 1.5f, 1e-4f);
    EXPECT_EQ(rb.velocity(), Vector2::zero());
}

TEST_F(PhysicsTest, CrateFallsAndRestsOnTheGround) {
    GameObject* crate = nullptr;
    build = [&](Scene& s) {
        AddBox(s, "Ground", {.position = {0, -1}, .size = {20, 1}});
        crate = &AddBox(s, "Crate", {.position = {0, 3}, .body = RigidbodyType2D::Dynamic, .gravityScale = 1});
    };
    Load();
    // The ground's top is at -0.5 and the crate is half a unit from centre to base, so it rests at
    // y = 0. Four seconds cover the fall, the settling and Box2D's delay before sleep.
    Steps(200);
    EXPECT_NEAR(crate->transform().position().y, 0, 0.02f);
    EXPECT_FALSE(crate->GetComponent<Rigidbody2D>()->IsAwake());
}

TEST_F(PhysicsTest, CopiedBodyStartsFreshWhereTheCopyIs) {
    GameObject* original = nullptr;
    build = [&](Scene& s) {
        original = &AddBox(s, "Enemy", {.position = {0, 0}, .body = RigidbodyType2D::Dynamic, .gravityScale = 0});
        original->GetComponent<Rigidbody2D>()->mass = 3;
    };
    Load();
    original->GetComponent<Rigidbody2D>()->SetVelocity({2, 0});
    GameObject& copy = Object::Instantiate(*original, {5, 5, 0}, {});
    auto& rb = *copy.GetComponent<Rigidbody2D>();
    EXPECT_TRUE(rb.inWorld());
    // Mass is a setting and is copied, while velocity belongs to the running body and starts at
    // zero.
    EXPECT_EQ(rb.mass, 3);
    EXPECT_EQ(rb.velocity(), Vector2::zero());
    rb.AddForce({3, 0}, ForceMode2D::Impulse);
    // Read before any step, as an impulse acts at once: 3 / 3 = 1. The next step then moves the
    // copy by 0.02.
    EXPECT_NEAR(rb.velocity().x, 1, 1e-5f);
    Steps(1);
    EXPECT_NEAR(copy.transform().position().x, 5.02f, 1e-4f);
    EXPECT_NEAR(original->transform().position().x, 0.04f, 1e-4f);
}

TEST_F(PhysicsTest, RemovingTheRigidbodyLeavesAStaticCollider) {
    GameObject* crate = nullptr;
    build = [&](Scene& s) {
        crate = &AddBox(s, "Crate", {.position = {0, 0}, .body = RigidbodyType2D::Dynamic, .gravityScale = 1});
    };
    Load();
    Object::Destroy(*crate->GetComponent<Rigidbody2D>());
    Steps(1);
    // Taken after the step that follows the removal, so movement during that step does not matter.
    // From here on the height must stay exactly the same.
    const float y = crate->transform().position().y;
    Steps(20);
    EXPECT_EQ(crate->transform().position().y, y);
    RaycastHit2D hit = Physics2D::Raycast({0, y}, Vector2::zero());
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.rigidbody, nullptr);
}

TEST_F(PhysicsTest, RigidbodyAddedAfterItsColliderCarriesIt) {
    GameObject* crate = nullptr;
    build = [&](Scene& s) { crate = &AddBox(s, "Crate", {.position = {0, 0}}); };
    Load();
    EXPECT_EQ(Physics2D::Raycast({0, 0}, Vector2::zero()).rigidbody, nullptr);
    // No body type or gravity scale is set, so the fall below relies on the component's defaults.
    // The existing collider must move to the new body at once, and be attached a single time.
    auto& rb = crate->AddComponent<Rigidbody2D>();
    EXPECT_EQ(Physics2D::Raycast({0, 0}, Vector2::zero()).rigidbody, &rb);
    Steps(10);
    EXPECT_LT(crate->transform().position().y, 0);
    EXPECT_EQ(rb.attachedColliders().size(), 1u);
}

TEST_F(PhysicsTest, SimulatedOffTakesTheBodyOut) {
    GameObject* body = nullptr;
    build = [&](Scene& s) {
        body = &AddBox(s, "Body", {.position = {0, 0}, .body = RigidbodyType2D::Dynamic, .gravityScale = 1});
    };
    Load();
    auto& rb = *body->GetComponent<Rigidbody2D>();
    // Gravity still applies to this body by its settings, so an unchanged height shows that it is
    // not being stepped.
    rb.simulated = false;
    Steps(10);
    EXPECT_EQ(body->transform().position().y, 0);
    EXPECT_FALSE(Physics2D::OverlapPoint({0, 0}));
    rb.simulated = true;
    Steps(10);
    EXPECT_LT(body->transform().position().y, 0);
}

}  // namespace
}  // namespace engine::testing
