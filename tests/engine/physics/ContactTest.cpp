/*
 * Checks which trigger and collision callbacks arrive, how often, and with what contents.
 * ContactLog components in the scenes record the callbacks while Steps runs the world, and the
 * tests then count the entries. The logs are not cleared between stages of a test, so later counts
 * include earlier entries. Starting places, speeds and step counts are chosen together: they
 * decide whether two shapes overlap at the moment of a check, so changing one means working out
 * the others again.
 */
#include "tests/engine/physics/PhysicsFixture.h"

namespace engine::testing {
namespace {

// An enemy walking right into a wall trigger at x = 3.
class EdgeTrigger : public PhysicsTest {
protected:
    // Set while the scene is built, and owned by the scene.
    GameObject *enemy = nullptr, *wall = nullptr;
    ContactLog *enemyLog = nullptr, *wallLog = nullptr;
    // Loads the scene without stepping it. The enemy's right face starts at 0.5 and the trigger's
    // left face is at 2.5. At 5 * 0.02 = 0.1 units a step, they meet after about 20 steps.
    void SetUp() override {
        build = [&](Scene& s) {
            enemy = &AddBox(s, "Enemy", {.position = {0, 0}, .body = RigidbodyType2D::Dynamic, .velocity = {5, 0}});
            wall = &AddBox(s, "WallRight", {.position = {3, 0}, .size = {1, 10}, .trigger = true});
            enemyLog = &enemy->AddComponent<ContactLog>();
            wallLog = &wall->AddComponent<ContactLog>();
        };
        Load();
    }
    Rigidbody2D& body() { return *enemy->GetComponent<Rigidbody2D>(); }
};

TEST_F(EdgeTrigger, EnterIsReportedOnceToBothSidesWhenTheContactBegins) {
    Steps(15);  // 1.5 units: not there yet
    EXPECT_TRUE(enemyLog->triggers.empty());
    // After 25 steps the enemy is centred on 2.5 and reaches to 3, well inside the trigger.
    Steps(10);
    ASSERT_EQ(enemyLog->triggers.size(), 1u);
    EXPECT_EQ(&enemyLog->triggers[0]->gameObject(), wall);
    ASSERT_EQ(wallLog->triggers.size(), 1u);
    EXPECT_EQ(&wallLog->triggers[0]->gameObject(), enemy);
    body().SetVelocity({0.5f, 0});  // dawdle inside the trigger for many steps
    // Forty steps at 0.01 units each move it to 2.9, so it never leaves the trigger.
    Steps(40);
    EXPECT_EQ(enemyLog->triggers.size(), 1u);
    EXPECT_EQ(wallLog->triggers.size(), 1u);
    EXPECT_TRUE(enemyLog->collisions.empty());  // a trigger never pushes or collides
}

TEST_F(EdgeTrigger, LeavingAndComingBackIsASecondEnter) {
    Steps(25);
    ASSERT_EQ(enemyLog->triggers.size(), 1u);
    // Three units back puts the enemy at -0.5, clear of the trigger, and three units forward
    // returns it to 2.5 inside.
    body().SetVelocity({-5, 0});
    Steps(30);
    body().SetVelocity({5, 0});
    Steps(30);
    EXPECT_EQ(enemyLog->triggers.size(), 2u);
}

TEST_F(EdgeTrigger, DeactivatedAndReactivatedInsideEntersAgain) {
    Steps(25);
    // Standing still keeps the enemy inside, so the second enter can come only from leaving and
    // rejoining the world.
    body().SetVelocity({});
    enemy->SetActive(false);
    Steps(3);
    enemy->SetActive(true);
    Steps(3);
    EXPECT_EQ(enemyLog->triggers.size(), 2u);
}

// Flipping an enemy (mirroring its scale) or resizing it inside the trigger rebuilds its shape;
// that must not count as entering again, or an enemy would turn back and forth at the wall.
struct ShapeChange {
    const char* name;
    Vector3 scale;
    Vector2 size;
    Vector2 offset;
};
// Starts from the same walk into the trigger, then applies one row of changes to the enemy's box.
class RebuildInsideTrigger : public EdgeTrigger, public ::testing::WithParamInterface<ShapeChange> {};

TEST_P(RebuildInsideTrigger, DoesNotReportASecondEnter) {
    Steps(25);
    ASSERT_EQ(enemyLog->triggers.size(), 1u);
    body().SetVelocity({});
    auto& box = *enemy->GetComponent<BoxCollider2D>();
    // All three values change before the next step. With the enemy at 2.5 and the trigger
    // beginning there, the new box still overlaps it in each row: the flipped one spans 1.9 to
    // 2.9, the grown one 1.5 to 3.5 and the resized one 2.25 to 2.75. The contact therefore never
    // really ends.
    enemy->transform().SetLocalScale(GetParam().scale);
    box.size = GetParam().size;
    box.offset = GetParam().offset;
    Steps(5);
    EXPECT_EQ(enemyLog->triggers.size(), 1u);
    EXPECT_EQ(wallLog->triggers.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Changes, RebuildInsideTrigger,
                         ::testing::Values(ShapeChange{"Flip", {-1, 1, 1}, {1, 1}, {0.1f, 0}},
                                           ShapeChange{"Grow", {2, 2, 1}, {1, 1}, {0, 0}},
                                           ShapeChange{"Resize", {1, 1, 1}, {0.5f, 2}, {0, 0}}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(PhysicsTest, DestroyedInACallbackHearsNothingMoreAndLeavesTheWorld) {
    GameObject* enemy = nullptr;
    int heard = 0, late = 0;
    build = [&](Scene& s) {
        // Two edge triggers overlap the enemy: four halves of two contacts are due in one step.
        enemy = &AddBox(s, "Enemy", {.position = {0, 0}, .body = RigidbodyType2D::Dynamic, .layer = 8});
        GameObject& right = AddBox(s, "Right", {.position = {0.5f, 0}, .trigger = true});
        GameObject& left = AddBox(s, "Left", {.position = {-0.5f, 0}, .trigger = true});
        for (GameObject* o : {enemy, &right, &left}) {
            // Whoever hears first destroys the enemy; nothing about it may arrive afterwards.
            o->AddComponent<ContactLog>().onTrigger = [&](Collider2D&) {
                ++heard;
                // Checked before the call to Destroy, so the callback that destroys the enemy is
                // not itself counted as late.
                if (enemy->isDestroyed()) ++late;
                Object::Destroy(*enemy);
            };
        }
    };
    Load();
    Steps(1);
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(late, 0);
    // The two triggers are still there, so the mask limits the query to the enemy's layer.
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}, 1 << 8), nullptr);
    // More steps would bring out any callback that was held back rather than dropped.
    Steps(3);
    EXPECT_EQ(heard, 1);
}

TEST_F(PhysicsTest, TwoDynamicBodiesReportCollisionEnterOnce) {
    GameObject *a = nullptr, *b = nullptr;
    build = [&](Scene& s) {
        a = &AddBox(s, "A", {.position = {-2, 0}, .body = RigidbodyType2D::Dynamic, .velocity = {4, 0}});
        b = &AddBox(s, "B", {.position = {2, 0}, .body = RigidbodyType2D::Dynamic, .velocity = {-4, 0}});
        a->AddComponent<ContactLog>();
        b->AddComponent<ContactLog>();
    };
    Load();
    // The faces start 3 units apart and close at 8 units a second, so they meet after about 19
    // steps.
    Steps(40);
    auto& logA = *a->GetComponent<ContactLog>();
    auto& logB = *b->GetComponent<ContactLog>();
    ASSERT_EQ(logA.collisions.size(), 1u);
    ASSERT_EQ(logB.collisions.size(), 1u);
    const Collision2D& hitA = logA.collisions[0];
    EXPECT_EQ(hitA.gameObject, b);
    // The collider is the other object's and otherCollider is the receiver's own, so the two logs
    // hold mirrored views of one contact.
    EXPECT_EQ(&hitA.collider->gameObject(), b);
    EXPECT_EQ(&hitA.otherCollider->gameObject(), a);
    EXPECT_EQ(hitA.rigidbody, b->GetComponent<Rigidbody2D>());
    // The other body's velocity minus the receiver's: -4 - 4 = -8. It has to be the speed before
    // the impact, because the bodies have stopped each other by the time it is read.
    EXPECT_NEAR(hitA.relativeVelocity.x, -8, 0.5f);  // B came at A from the right
    EXPECT_NEAR(hitA.point.x, 0, 0.1f);
    EXPECT_NEAR(hitA.normal.x, -1, 1e-3f);  // A is pushed to the left
    EXPECT_NEAR(logB.collisions[0].relativeVelocity.x, 8, 0.5f);
    EXPECT_TRUE(logA.triggers.empty());
    EXPECT_LT(a->transform().position().x, -0.4f);  // they stopped each other
}

TEST_F(PhysicsTest, IgnoredLayersPassThroughEachOtherUntilAllowedAgain) {
    constexpr int kEnemies = 8;
    // Set before loading, so the rule is in force from the first step.
    Physics2D::IgnoreLayerCollision(kEnemies, kEnemies);
    GameObject *a = nullptr, *b = nullptr, *wall = nullptr;
    build = [&](Scene& s) {
        a = &AddBox(s, "A",
                    {.position = {-2, 0}, .body = RigidbodyType2D::Dynamic, .layer = kEnemies, .velocity = {4, 0}});
        b = &AddBox(s, "B",
                    {.position = {2, 0}, .body = RigidbodyType2D::Dynamic, .layer = kEnemies, .velocity = {-4, 0}});
        wall = &AddBox(s, "Wall", {.position = {3, 0}, .trigger = true, .layer = 9});
        a->AddComponent<ContactLog>();
    };
    Load();
    // Sixty steps at 0.08 units carry A from -2 to 2.8 and B to -2.8. A's right face is then at
    // 3.3, past the trigger's left face at 2.5.
    Steps(60);
    auto& logA = *a->GetComponent<ContactLog>();
    EXPECT_TRUE(logA.collisions.empty());
    EXPECT_GT(a->transform().position().x, 2);  // walked through B
    EXPECT_LT(b->transform().position().x, -2);
    ASSERT_EQ(logA.triggers.size(), 1u);  // but still meets the wall on its own layer
    EXPECT_EQ(&logA.triggers[0]->gameObject(), wall);

    Physics2D::IgnoreLayerCollision(kEnemies, kEnemies, false);
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(kEnemies, kEnemies));
    a->GetComponent<Rigidbody2D>()->SetVelocity({-4, 0});
    b->GetComponent<Rigidbody2D>()->SetVelocity({4, 0});
    // The two now approach from 5.6 units apart and meet about halfway through these steps. The
    // log held no collision before, so the one counted below belongs to this second crossing.
    Steps(60);
    EXPECT_EQ(logA.collisions.size(), 1u);
}

TEST_F(PhysicsTest, ChangingAnObjectsLayerRefiltersItsShape) {
    Physics2D::IgnoreLayerCollision(8, 9);
    GameObject* enemy = nullptr;
    build = [&](Scene& s) {
        enemy = &AddBox(s, "Enemy", {.position = {0, 0}, .body = RigidbodyType2D::Dynamic, .layer = 8});
        AddBox(s, "Wall", {.position = {0.5f, 0}, .trigger = true, .layer = 9});
        enemy->AddComponent<ContactLog>();
    };
    Load();
    Steps(3);
    EXPECT_TRUE(enemy->GetComponent<ContactLog>()->triggers.empty());
    // The shapes overlap from the start and neither moves, so the enter must come from the layer
    // change alone.
    enemy->layer = 0;
    Steps(2);
    EXPECT_EQ(enemy->GetComponent<ContactLog>()->triggers.size(), 1u);
}

// Box2D never pairs two non-dynamic bodies: edge triggers only see dynamic walkers.
struct WalkerCase {
    RigidbodyType2D type;
    bool seesTheTrigger;
};
class TriggerPairing : public PhysicsTest, public ::testing::WithParamInterface<WalkerCase> {};

TEST_P(TriggerPairing, OnlyDynamicBodiesMeetStaticTriggers) {
    GameObject* walker = nullptr;
    build = [&](Scene& s) {
        // In 30 steps the walker covers 3 units, right through the trigger between 1.5 and 2.5. A
        // kinematic walker therefore overlaps it too, and an empty log is not due to a missed
        // meeting.
        walker = &AddBox(s, "Walker", {.position = {0, 0}, .body = GetParam().type, .velocity = {5, 0}});
        AddBox(s, "Edge", {.position = {2, 0}, .trigger = true});
        walker->AddComponent<ContactLog>();
    };
    Load();
    Steps(30);
    EXPECT_EQ(walker->GetComponent<ContactLog>()->triggers.size(), GetParam().seesTheTrigger ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(BodyTypes, TriggerPairing,
                         ::testing::Values(WalkerCase{RigidbodyType2D::Dynamic, true},
                                           WalkerCase{RigidbodyType2D::Kinematic, false}),
                         [](const auto& test) {
                             const auto& c = test.param;
                             return std::string(c.type == RigidbodyType2D::Dynamic     ? "Dynamic"
                                                : c.type == RigidbodyType2D::Kinematic ? "Kinematic"
                                                                                       : "Static") +
                                    (c.seesTheTrigger ? "SeesTheTrigger" : "PassesUnseen");
                         });

TEST_F(PhysicsTest, TemplateNeverCollides) {
    ContactLog* wallLog = nullptr;
    build = [&](Scene& s) {
        auto& prefab = AddBox(s, "EnemyTemplate", {.position = {0, 0}, .body = RigidbodyType2D::Dynamic});
        prefab.AddComponent<ContactLog>();
        // Both boxes sit at the origin, so being inactive before the first step is all that keeps
        // the template from touching the wall.
        prefab.SetActive(false);
        auto& wall = AddBox(s, "Wall", {.position = {0, 0}, .trigger = true});
        wallLog = &wall.AddComponent<ContactLog>();
    };
    Load();
    Steps(10);
    EXPECT_TRUE(wallLog->triggers.empty());
}

TEST_F(PhysicsTest, ColliderOnAChildReportsToItsObjectAndTheBodysObject) {
    GameObject *chicken = nullptr, *foot = nullptr;
    build = [&](Scene& s) {
        chicken = &s.CreateObject("Chicken");
        chicken->AddComponent<Rigidbody2D>().gravityScale = 0;
        chicken->AddComponent<ContactLog>();
        // The foot has a collider but no body of its own, so its shape belongs to the parent's
        // body. The parent has no collider, and what it hears comes through the foot.
        foot = &AddBox(s, "Foot", {.position = {0, 0}}, &chicken->transform());
        foot->AddComponent<ContactLog>();
        AddBox(s, "Edge", {.position = {0.5f, 0}, .trigger = true});
    };
    Load();
    Steps(2);
    EXPECT_EQ(chicken->GetComponent<ContactLog>()->triggers.size(), 1u);
    EXPECT_EQ(foot->GetComponent<ContactLog>()->triggers.size(), 1u);
}

TEST_F(PhysicsTest, ReloadingTheSceneLeavesNoOldBodiesOrEvents) {
    build = [&](Scene& s) {
        AddBox(s, "Enemy", {.position = {0, 0}, .body = RigidbodyType2D::Dynamic});
        AddBox(s, "Wall", {.position = {0.5f, 0}, .trigger = true}).AddComponent<ContactLog>();
    };
    Load();
    // Lets the contact begin, so that there is one to clean up when the scene goes.
    Steps(2);
    SceneManager::Register("Empty", [](Scene&) {});
    SceneManager::LoadScene("Empty");
    // The scene change is requested above, and one frame is run before the result is checked.
    Steps(1);
    EXPECT_EQ(SceneManager::activeSceneName(), "Empty");
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    EXPECT_EQ(physics.awakeBodyCount(), 0);
    // The old log is gone with its scene, so a leftover event would have no valid receiver in
    // these steps.
    Steps(3);
}

}  // namespace
}  // namespace engine::testing
