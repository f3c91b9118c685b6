/*
 * Answers point and ray queries against the Box2D world and holds the table of layers that ignore
 * each other. Queries get the world through World(), which first brings it up to date with the
 * transforms, and pass each candidate fixture through Accepts. The layer table is static and
 * shared with LayerFilter, which asks LayersCollide during contact filtering. Changing an entry
 * makes the current system filter its contacts again.
 */
#include "engine/physics/Physics2D.h"

#include <array>
#include <cmath>
#include <cstdint>

#include <box2d/box2d.h>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Box2DMath.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {
namespace {
constexpr int kLayers = 32;
// Bit b of ignored[a]: layers a and b pass through each other.
std::array<std::uint32_t, kLayers> ignored{};
// An "endless" ray still needs an end point; nothing in a level lies this far away.
constexpr float kLongestRay = 10000.0f;
// Half the side of the box a point query asks the broad phase about.
constexpr float kPointSlop = 0.001f;

bool ValidLayer(int layer) { return layer >= 0 && layer < kLayers; }

Collider2D* ColliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }

// The layer comes from the object and not from the fixture's filter. The mask is shifted as
// unsigned: AllLayers (-1) has all 32 bits set, while the default mask has bit 2 clear and so
// turns layer 2 away.
bool Accepts(b2Fixture* f, int layerMask) {
    const Collider2D* c = ColliderOf(f);
    if (!c || c->gameObject().isDestroyed()) return false;
    if (f->IsSensor() && !Physics2D::queriesHitTriggers) return false;
    const int layer = c->gameObject().layer;
    return ValidLayer(layer) && ((static_cast<std::uint32_t>(layerMask) >> layer) & 1u);
}

b2World* World() {
    PhysicsSystem* physics = PhysicsSystem::current();
    if (!physics) return nullptr;
    // Objects moved since the last step would otherwise be found at their old places.
    physics->SyncTransforms();
    return &physics->world();
}

class PointQuery final : public b2QueryCallback {
public:
    PointQuery(b2Vec2 p, int mask, bool all) : point_(p), mask_(mask), all_(all) {}
    bool ReportFixture(b2Fixture* f) override {
        // Box2D offers fixtures whose bounding boxes overlap the query box, so the exact test is
        // still needed. Returning true goes on with the search; after a match all_ decides.
        if (!Accepts(f, mask_) || !f->TestPoint(point_)) return true;
        found.push_back(ColliderOf(f));
        return all_;
    }
    std::vector<Collider2D*> found;

private:
    b2Vec2 point_;
    int mask_;
    bool all_;
};

// Box2D reports fixtures in no set order. Returning the fraction cuts the ray there: after a hit
// at 0.6 one at 0.3 can still replace it, but one at 0.8 is no longer reported, so the last hit
// stored is the nearest.
class ClosestRay final : public b2RayCastCallback {
public:
    explicit ClosestRay(int mask) : mask_(mask) {}
    float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
        if (!Accepts(f, mask_)) return -1;  // look past it
        hit = ColliderOf(f);
        hitPoint = point;
        hitNormal = normal;
        return fraction;  // only nearer hits from now on
    }
    Collider2D* hit = nullptr;
    b2Vec2 hitPoint, hitNormal;

private:
    int mask_;
};

std::vector<Collider2D*> QueryPoint(Vector2 point, int layerMask, bool all) {
    b2World* world = World();
    if (!world) return {};
    PointQuery query(ToB2(point), layerMask, all);
    b2AABB box;
    box.lowerBound = ToB2(point - Vector2{kPointSlop, kPointSlop});
    box.upperBound = ToB2(point + Vector2{kPointSlop, kPointSlop});
    world->QueryAABB(&query, box);
    return std::move(query.found);
}

RaycastHit2D MakeHit(Collider2D& c, Vector2 point, Vector2 normal, float distance) {
    RaycastHit2D hit;
    hit.collider = &c;
    hit.point = point;
    hit.normal = normal;
    hit.distance = distance;
    hit.rigidbody = c.attachedRigidbody();
    // For a collider on a child object this is the transform of the rigidbody's object, not the
    // child's.
    hit.transform = hit.rigidbody ? &hit.rigidbody->transform() : &c.transform();
    return hit;
}
}  // namespace

void Physics2D::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (!ValidLayer(a) || !ValidLayer(b)) {
        Debug::Error(fmt::format("IgnoreLayerCollision: layers run from 0 to 31, not {} and {}", a, b));
        return;
    }
    const std::uint32_t bitB = 1u << b, bitA = 1u << a;
    // Read before the table changes, so that the costly refiltering runs just when the setting
    // really flips. Both directions are written: layers 3 and 5 set bit 5 of ignored[3] and bit 3
    // of ignored[5].
    const bool was = (ignored[a] & bitB) != 0;
    if (ignore) {
        ignored[a] |= bitB;
        ignored[b] |= bitA;
    } else {
        ignored[a] &= ~bitB;
        ignored[b] &= ~bitA;
    }
    if (was != ignore)
        if (auto* physics = PhysicsSystem::current()) physics->RefilterAll();
}

bool Physics2D::GetIgnoreLayerCollision(int a, int b) { return !LayersCollide(a, b); }

bool Physics2D::LayersCollide(int a, int b) {
    // A layer outside the range collides with everything, so GetIgnoreLayerCollision reports false
    // for it.
    if (!ValidLayer(a) || !ValidLayer(b)) return true;
    return (ignored[a] & (1u << b)) == 0;
}

// Sets the values and refilters nothing. PhysicsSystem calls it while constructing, when its world
// has no contacts yet.
void Physics2D::ResetSettings() {
    gravity = {0, -9.81f};
    queriesHitTriggers = true;
    queriesStartInColliders = true;
    ignored.fill(0);
}

// If several colliders contain the point, the one Box2D reports first wins; there is no sorting by
// depth.
Collider2D* Physics2D::OverlapPoint(Vector2 point, int layerMask) {
    auto found = QueryPoint(point, layerMask, false);
    return found.empty() ? nullptr : found.front();
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point, int layerMask) {
    return QueryPoint(point, layerMask, true);
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask) {
    const float length = direction.magnitude();
    // A zero direction is how a shot into the screen is asked: what contains this point?
    if (length < 1e-6f || queriesStartInColliders) {
        // The hit lies at the origin with distance 0, and its normal points back against the ray,
        // or is zero without a direction. With queriesStartInColliders off, a ray passes out of
        // the box it starts in, as Box2D does not report a polygon from inside.
        if (Collider2D* inside = OverlapPoint(origin, layerMask))
            return MakeHit(*inside, origin, length < 1e-6f ? Vector2{} : -(direction / length), 0);
        if (length < 1e-6f) return {};
    }
    // Written this way round so that NaN is turned away along with zero and negative distances.
    if (!(distance > 0)) return {};
    b2World* world = World();
    if (!world) return {};
    const Vector2 dir = direction / length;
    // The direction is a unit vector by now, so reach is in world units: from (1, 0) along (0, 5)
    // with distance 3 the ray ends at (1, 3). Infinity becomes kLongestRay.
    const float reach = std::isfinite(distance) ? std::min(distance, kLongestRay) : kLongestRay;
    ClosestRay ray(layerMask);
    world->RayCast(&ray, ToB2(origin), ToB2(origin + dir * reach));
    if (!ray.hit) return {};
    const Vector2 p = FromB2(ray.hitPoint);
    return MakeHit(*ray.hit, p, FromB2(ray.hitNormal), (p - origin).magnitude());
}

}  // namespace engine
