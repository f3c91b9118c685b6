/*
 * Checks what point and ray queries find in the physics world, and what a collider reports about
 * its own bounds. Many tests query straight after loading or after a change, with no step between,
 * so queries must see the current state of the objects and not that of the last step. Answers are
 * mostly compared by identity, which tells the collider that was hit apart from the body and the
 * object that own it.
 */
#include <cmath>

#include "engine/core/Find.h"
#include "tests/engine/physics/PhysicsFixture.h"
#include "tests/support/ParamName.h"

namespace engine::testing {
namespace {

// A 2 x 1 box centred on (2, 1): x from 1 to 3, y from 0.5 to 1.5.
struct PointCase {
    Vector2 point;
    bool hit;
};
class PointQuery : public PhysicsTest, public ::testing::WithParamInterface<PointCase> {};

// Asks the same question twice, as an overlap and as a ray with zero direction, and both must
// agree. The points lie 0.01 to either side of the edges, so an enlarged or shifted shape would
// show.
TEST_P(PointQuery, HitsTheBoxContainingThePointAndMissesJustOutside) {
    GameObject* box = nullptr;
    build = [&](Scene& s) { box = &AddBox(s, "Box", {.position = {2, 1}, .size = {2, 1}}); };
    Load();
    Collider2D* hit = Physics2D::OverlapPoint(GetParam().point);
    EXPECT_EQ(hit != nullptr, GetParam().hit);
    // A failed expectation does not end the test, and a miss leaves no collider to look at.
    if (hit) {
        EXPECT_EQ(&hit->gameObject(), box);
    }
    EXPECT_EQ(static_cast<bool>(Physics2D::Raycast(GetParam().point, Vector2::zero())), GetParam().hit);
}

INSTANTIATE_TEST_SUITE_P(Edges, PointQuery,
                         ::testing::Values(PointCase{{2, 1}, true}, PointCase{{2.99f, 1}, true},
                                           PointCase{{1.01f, 1.49f}, true}, PointCase{{3.01f, 1}, false},
                                           PointCase{{0.99f, 1}, false}, PointCase{{2, 1.51f}, false},
                                           PointCase{{2, 0.49f}, false}),
                         [](const auto& test) {
                             // The coordinates make the names unique, as no two rows share a
                             // point.
                             const auto& c = test.param;
                             return "At" + ::engine::testing::NumberName(c.point.x) + "And" +
                                    ::engine::testing::NumberName(c.point.y) + (c.hit ? "Hits" : "Misses");
                         });

TEST_F(PhysicsTest, ZeroDirectionCastReportsTheColliderAndItsBodysOwner) {
    GameObject *chicken = nullptr, *helmet = nullptr;
    build = [&](Scene& s) {
        // A compound object: the body on the parent, the collider on a child off to the side.
        chicken = &s.CreateObject("Chicken");
        // Set before the child is added, and the child's position is given in world units: the
        // helmet covers x 4.5 to 5.5 and y 1.5 to 2.5.
        chicken->transform().SetPosition({5, 0});
        chicken->AddComponent<Rigidbody2D>().gravityScale = 0;
        helmet = &AddBox(s, "Helmet", {.position = {5, 2}}, &chicken->transform());
    };
    Load();
    RaycastHit2D hit = Physics2D::Raycast({5.2f, 2.3f}, Vector2::zero());
    ASSERT_TRUE(hit);
    EXPECT_EQ(&hit.collider->gameObject(), helmet);
    // The transform is that of the object carrying the body, while the collider above is the
    // child's.
    EXPECT_EQ(hit.transform, &chicken->transform());
    EXPECT_EQ(hit.rigidbody, chicken->GetComponent<Rigidbody2D>());
    EXPECT_EQ(hit.point, (Vector2{5.2f, 2.3f}));
    EXPECT_EQ(hit.distance, 0);
    // This point is beside the parent's own position, where there is a body but no shape to hit.
    EXPECT_FALSE(Physics2D::Raycast({5.2f, 0.3f}, Vector2::zero()));
}

TEST_F(PhysicsTest, StaticColliderIsItsOwnOwner) {
    GameObject* wall = nullptr;
    build = [&](Scene& s) { wall = &AddBox(s, "Wall", {.position = {0, 0}}); };
    Load();
    RaycastHit2D hit = Physics2D::Raycast({0, 0}, Vector2::zero());
    ASSERT_TRUE(hit);
    // With no body to name an owner, the hit falls back to the collider's own object.
    EXPECT_EQ(hit.transform, &wall->transform());
    EXPECT_EQ(hit.rigidbody, nullptr);
}

TEST_F(PhysicsTest, RayAlongADirectionStopsAtTheNearestFace) {
    build = [&](Scene& s) {
        // The far box is created first, so the right answer cannot come from creation order.
        AddBox(s, "Far", {.position = {10, 0}});
        AddBox(s, "Near", {.position = {4, 0}});
    };
    Load();
    RaycastHit2D hit = Physics2D::Raycast({0, 0}, {1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->gameObject().name, "Near");
    // The near box is centred on 4 and half a unit deep towards the ray's start, so its face is at
    // 3.5. The normal points back at the start, and the cast limited to 3 ends before reaching it.
    EXPECT_NEAR(hit.distance, 3.5f, 1e-4f);
    EXPECT_NEAR(hit.normal.x, -1, 1e-4f);
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 3.0f));
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {-1, 0}));
}

TEST_F(PhysicsTest, LayerMaskAndTriggerSettingFilterQueries) {
    build = [&](Scene& s) {
        AddBox(s, "Enemy", {.position = {0, 0}, .layer = 8});
        AddBox(s, "Edge", {.position = {5, 0}, .trigger = true});
        AddBox(s, "Hidden", {.position = {10, 0}, .layer = Physics2D::IgnoreRaycastLayer});
    };
    Load();
    EXPECT_TRUE(Physics2D::OverlapPoint({0, 0}, 1 << 8));
    // The inverted mask holds all layers but the enemy's, so the same point now misses.
    EXPECT_FALSE(Physics2D::OverlapPoint({0, 0}, ~(1 << 8)));
    EXPECT_FALSE(Physics2D::OverlapPoint({10, 0}));  // default layers skip "ignore raycast"
    EXPECT_TRUE(Physics2D::OverlapPoint({10, 0}, Physics2D::AllLayers));
    EXPECT_TRUE(Physics2D::OverlapPoint({5, 0}));
    // The query at this point succeeded just before, so the setting alone makes both kinds of
    // query miss.
    Physics2D::queriesHitTriggers = false;
    EXPECT_FALSE(Physics2D::OverlapPoint({5, 0}));
    EXPECT_FALSE(Physics2D::Raycast({5, 0}, Vector2::zero()));
}

TEST_F(PhysicsTest, OverlapPointAllReportsEveryColliderAtThePoint) {
    build = [&](Scene& s) {
        AddBox(s, "A", {.position = {0, 0}, .size = {2, 2}});
        AddBox(s, "B", {.position = {0.5f, 0}, .size = {2, 2}, .body = RigidbodyType2D::Dynamic});
        AddBox(s, "C", {.position = {5, 0}});
    };
    Load();
    // A covers x -1 to 1 and B covers -0.5 to 1.5, so 0.2 lies in both, one static and one
    // dynamic.
    EXPECT_EQ(Physics2D::OverlapPointAll({0.2f, 0}).size(), 2u);
    EXPECT_TRUE(Physics2D::OverlapPointAll({-3, 0}).empty());
}

TEST_F(PhysicsTest, DestroyedObjectIsNoLongerHitInTheSameFrame) {
    GameObject* enemy = nullptr;
    build = [&](Scene& s) { enemy = &AddBox(s, "Enemy", {.position = {0, 0}, .body = RigidbodyType2D::Dynamic}); };
    Load();
    Object::Destroy(*enemy);
    // Asked before any step, so destroying the object must hide it from queries at once.
    EXPECT_FALSE(Physics2D::OverlapPoint({0, 0}));
    Steps(1);
    EXPECT_FALSE(Physics2D::OverlapPoint({0, 0}));
}

// Bounds follow position, scale (mirrored too) and the offset scaled with the object.
struct BoundsCase {
    // The first three fields are applied to a 2 x 1 box, and the last two are the bounds expected
    // from them.
    Vector2 position;
    Vector3 scale;
    Vector2 offset;
    Vector2 center;
    Vector2 size;
};
class ColliderBounds : public PhysicsTest, public ::testing::WithParamInterface<BoundsCase> {};

// The centre is the position plus the offset times the scale, and the size is the box times the
// scale without its sign. At position 1 with scale -2 and offset 0.5, the centre is 1 + 0.5 * -2 =
// 0 and the width 2 * 2 = 4.
TEST_P(ColliderBounds, FollowTheObjectsScaleAndPosition) {
    BoxCollider2D* box = nullptr;
    build = [&](Scene& s) {
        GameObject& o = AddBox(s, "Box", {.position = {0, 0}, .size = {2, 1}});
        box = o.GetComponent<BoxCollider2D>();
    };
    Load();
    // Scaled and moved after creation: the world shape must follow, not only the bounds.
    const BoundsCase& c = GetParam();
    box->transform().SetPosition(c.position);
    box->transform().SetLocalScale(c.scale);
    box->offset = c.offset;
    const Bounds b = box->bounds();
    EXPECT_NEAR(b.center.x, c.center.x, 1e-5f);
    EXPECT_NEAR(b.center.y, c.center.y, 1e-5f);
    EXPECT_NEAR(b.size.x, c.size.x, 1e-5f);
    EXPECT_NEAR(b.size.y, c.size.y, 1e-5f);
    // Just within the top right corner, so the height is tested along with the width. The other
    // point is just past the right face: for a width of 4 centred on 0 they lie at x = 1.96 and
    // 2.04.
    const Vector2 inside = c.center + Vector2{c.size.x * 0.49f, c.size.y * 0.49f};
    const Vector2 outside = c.center + Vector2{c.size.x * 0.51f, 0};
    // The world's query and the collider's own test must give the same answer as the bounds.
    EXPECT_EQ(Physics2D::OverlapPoint(inside), box);
    EXPECT_EQ(Physics2D::OverlapPoint(outside), nullptr);
    EXPECT_TRUE(box->OverlapPoint(inside));
    EXPECT_FALSE(box->OverlapPoint(outside));
}

INSTANTIATE_TEST_SUITE_P(Cases, ColliderBounds,
                         ::testing::Values(BoundsCase{{0, 0}, {1, 1, 1}, {0, 0}, {0, 0}, {2, 1}},
                                           BoundsCase{{3, -1}, {1, 1, 1}, {0, 0}, {3, -1}, {2, 1}},
                                           BoundsCase{{0, 0}, {2, 3, 1}, {0, 0}, {0, 0}, {4, 3}},
                                           BoundsCase{{1, 1}, {2, 3, 1}, {0.5f, 0}, {2, 1}, {4, 3}},
                                           BoundsCase{{1, 1}, {-2, 1, 1}, {0.5f, 0}, {0, 1}, {4, 1}},
                                           BoundsCase{{0, 0}, {0.5f, 0.5f, 1}, {0, 1}, {0, 0.5f}, {1, 0.5f}}),
                         [](const auto& test) {
                             const auto& c = test.param;
                             return "At" + ::engine::testing::NumberName(c.position.x) + "And" +
                                    ::engine::testing::NumberName(c.position.y) + "Scaled" +
                                    ::engine::testing::NumberName(c.scale.x) + "By" +
                                    ::engine::testing::NumberName(c.scale.y) + "Offset" +
                                    ::engine::testing::NumberName(c.offset.x) + "And" +
                                    ::engine::testing::NumberName(c.offset.y);
                         });

TEST_F(PhysicsTest, ChildColliderFollowsAScaledParent) {
    GameObject* child = nullptr;
    GameObject* parent = nullptr;
    build = [&](Scene& s) {
        parent = &s.CreateObject("Group");
        child = &AddBox(s, "Crate", {.position = {1, 0}}, &parent->transform());
    };
    Load();
    // Changes the parent alone. The crate's offset from it grows from 1 to 3 and its width from 1
    // to 3, so it covers x 1.5 to 4.5 and the point near its far corner is hit.
    parent->transform().SetLocalScale({3, 3, 1});
    EXPECT_TRUE(Physics2D::OverlapPoint({4.4f, 1.4f}));
    EXPECT_NEAR(child->GetComponent<BoxCollider2D>()->bounds().size.x, 3, 1e-5f);
}

TEST_F(PhysicsTest, ZeroSizeColliderIsNeverHit) {
    BoxCollider2D* box = nullptr;
    build = [&](Scene& s) {
        box = AddBox(s, "Flat", {.position = {0, 0}, .size = {0, 1}}).GetComponent<BoxCollider2D>();
    };
    Load();
    // A box without width has no area to make a Box2D polygon from, and stepping the world with
    // such a collider must still work.
    Steps(2);
    EXPECT_FALSE(Physics2D::OverlapPoint({0, 0}));
    box->size = {1, 1};
    // The collider gets its shape as soon as it has a size, with no step needed.
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), box);
}

TEST_F(PhysicsTest, ColliderLeavesTheWorldWhileItsObjectIsInactive) {
    GameObject* crate = nullptr;
    build = [&](Scene& s) { crate = &AddBox(s, "Crate", {.position = {0, 0}, .body = RigidbodyType2D::Dynamic}); };
    Load();
    crate->SetActive(false);
    EXPECT_FALSE(Physics2D::OverlapPoint({0, 0}));
    crate->transform().SetPosition({4, 0});  // moved while away
    // Coming back must use the present position, not the one the body had when it left.
    crate->SetActive(true);
    EXPECT_FALSE(Physics2D::OverlapPoint({0, 0}));
    EXPECT_TRUE(Physics2D::OverlapPoint({4, 0}));
    // Stepping writes body positions back to transforms, so a body still at the old place would
    // pull the crate away from 4.
    Steps(2);
    EXPECT_NEAR(crate->transform().position().x, 4, 1e-5f);
}

TEST_F(PhysicsTest, TemplateIsNeverInTheWorldButItsCopyIs) {
    GameObject* prefab = nullptr;
    build = [&](Scene& s) {
        prefab = &AddBox(s, "Enemy", {.position = {0, 0}, .body = RigidbodyType2D::Dynamic});
        // Switched off during the build, so the template is never active in a loaded scene.
        prefab->SetActive(false);
    };
    Load();
    Steps(3);
    EXPECT_FALSE(Physics2D::OverlapPoint({0, 0}));
    EXPECT_FALSE(prefab->GetComponent<Rigidbody2D>()->inWorld());
    GameObject& copy = Object::Instantiate(*prefab, {6, 0, 0}, {});
    // The copy comes from an inactive template, so it is switched on before it is looked for. The
    // template must stay out of the world all the same.
    copy.SetActive(true);
    EXPECT_EQ(&Physics2D::OverlapPoint({6, 0})->gameObject(), &copy);
    EXPECT_FALSE(Physics2D::OverlapPoint({0, 0}));
}

}  // namespace
}  // namespace engine::testing
