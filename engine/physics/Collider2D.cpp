/*
 * Keeps one box fixture in the Box2D world matching a component's transform and settings. Enabling
 * registers the collider and builds the fixture; Sync then compares live values with the copies
 * Build cached, and rebuilds, patches the filter or moves the static body. The fixture sits either
 * on a rigidbody's body or on a static body owned here, and Unbuild removes whichever exists.
 * LoseBody handles a body that is already gone.
 */
#include "engine/physics/Collider2D.h"

#include <algorithm>
#include <cmath>

#include <box2d/box2d.h>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Box2DMath.h"
#include "engine/physics/ContactRecorder.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {
namespace {
// Below this half width a box has no area Box2D can work with: the shape stays out of the world.
constexpr float kSmallestHalfExtent = 1e-4f;
// Shape changes smaller than this are rounding, not a reason to rebuild.
constexpr float kShapeTolerance = 1e-5f;

// The tolerance grows with the size of a: about 0.00001 near 0, about 0.001 at 100.
bool Near(float a, float b) { return std::fabs(a - b) <= kShapeTolerance * (1 + std::fabs(a)); }

Vector2 Rotate(Vector2 v, float radians) {
    const float c = std::cos(radians), s = std::sin(radians);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}
}  // namespace

Collider2D::~Collider2D() {
    if (state_->wanted || state_->built) {
        if (auto* physics = PhysicsSystem::current()) {
            Unbuild();
            physics->Unregister(*this);
        }
    }
}

void Collider2D::OnEnable() { Join(); }
void Collider2D::OnDisable() { Leave(); }

void Collider2D::OnDestroy() {
    Leave();
    if (auto* physics = PhysicsSystem::current()) physics->Unregister(*this);
}

// Without a physics system wanted stays false, so Sync ignores this collider until a later
// OnEnable. A second call while joined does nothing.
void Collider2D::Join() {
    PhysicsSystem* physics = PhysicsSystem::current();
    if (!physics || state_->wanted) return;
    state_->wanted = true;
    physics->Unregister(*this);  // never twice in the list
    physics->Register(*this);
    Build(*physics);
}

// The collider stays in the physics system's list, where Sync skips it while wanted is false;
// OnDestroy or the destructor takes it out.
void Collider2D::Leave() {
    state_->wanted = false;
    Unbuild();
}

// The walk starts at the collider's own object. A rigidbody that has no Box2D body yet is passed
// over, and the search goes on upwards.
Rigidbody2D* Collider2D::FindRigidbody() const {
    for (const Transform* t = &transform(); t; t = t->parent())
        if (Rigidbody2D* rb = t->gameObject().GetComponent<Rigidbody2D>(); rb && rb->state_->body) return rb;
    return nullptr;
}

// Reads attachedTo to choose the frame, so Build must resolve the rigidbody before calling this.
Collider2D::Box Collider2D::CurrentBox() const {
    if (Rigidbody2D* rb = state_->attachedTo) {
        const Transform& t = rb->transform();
        return ShapeInBody(t.position().xy(), t.eulerAngles().z, &rb->gameObject() == &gameObject());
    }
    return ShapeInBody(transform().position().xy(), transform().eulerAngles().z, true);
}

bool Collider2D::ShapeChanged(const Box& now) const {
    const Box& was = state_->box;
    return !Near(was.center.x, now.center.x) || !Near(was.center.y, now.center.y) ||
           !Near(was.halfExtents.x, now.halfExtents.x) || !Near(was.halfExtents.y, now.halfExtents.y) ||
           !Near(was.angle, now.angle);
}

void Collider2D::Build(PhysicsSystem& physics) {
    State& s = *state_;
    s.resolvedEpoch = physics.attachEpoch();
    s.resolvedParent = transform().parent();
    s.attachedTo = FindRigidbody();
    s.box = CurrentBox();
    s.trigger = isTrigger;
    s.friction = friction;
    s.bounciness = bounciness;
    s.layer = gameObject().layer;
    // Means the cached values are current, not that a fixture exists: a box too small to build
    // sets it too.
    s.built = true;
    if (s.layer < 0 || s.layer > 31) {
        Debug::Warning(
            fmt::format("Collider on '{}': layer {} is outside 0..31; using layer 0", gameObject().name, s.layer));
    }
    if (s.box.halfExtents.x < kSmallestHalfExtent || s.box.halfExtents.y < kSmallestHalfExtent) {
        s.attachedTo = nullptr;  // a shape without area is not in the world at all
        return;
    }
    if (s.attachedTo) {
        s.body = s.attachedTo->state_->body;
        s.attachedTo->state_->attached.push_back(this);
    } else {
        const Vector3 p = transform().position();
        const float angle = transform().eulerAngles().z;
        b2BodyDef def;
        def.type = b2_staticBody;
        // With a non-finite pose the body is created at Box2D's default, the origin with no
        // rotation.
        if (std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(angle)) {
            def.position.Set(p.x, p.y);
            def.angle = angle * Mathf::Deg2Rad;
        }
        s.ownBody = s.body = physics.world().CreateBody(&def);
        s.syncedPosition = p;
        s.syncedAngle = angle;
    }
    b2PolygonShape shape;
    shape.SetAsBox(s.box.halfExtents.x, s.box.halfExtents.y, ToB2(s.box.center), s.box.angle);
    b2FixtureDef fd;
    fd.shape = &shape;
    fd.density = 1;
    fd.friction = std::max(0.0f, friction);
    fd.restitution = std::max(0.0f, bounciness);
    fd.isSensor = isTrigger;
    // A raw pointer back to this collider, so the fixture must not outlive it.
    fd.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
    fd.filter.categoryBits = static_cast<uint16>(s.layer >= 0 && s.layer <= 31 ? s.layer : 0);
    fd.filter.maskBits = 0xFFFF;
    // Box2D copies the definition and clones the shape, so both may be locals.
    s.fixture = s.body->CreateFixture(&fd);
    if (s.attachedTo) s.attachedTo->ApplyMass();
}

// Destroying an own body also frees its fixture, so only a fixture on a rigidbody's body is
// destroyed by itself. With no physics system only the pointers are cleared. A second call finds
// them null and does nothing.
void Collider2D::Unbuild() {
    State& s = *state_;
    PhysicsSystem* physics = PhysicsSystem::current();
    if (physics && s.ownBody) {
        physics->world().DestroyBody(s.ownBody);
    } else if (physics && s.fixture) {
        s.body->DestroyFixture(s.fixture);
    }
    if (Rigidbody2D* rb = s.attachedTo) {
        std::erase(rb->state_->attached, this);
        if (physics) rb->ApplyMass();
    }
    s.fixture = nullptr;
    s.body = s.ownBody = nullptr;
    s.attachedTo = nullptr;
    s.built = false;
}

// Unlike Unbuild this destroys nothing and leaves the rigidbody's attached list alone. As wanted
// is untouched, the next Sync sees built false and builds again.
void Collider2D::LoseBody() {
    State& s = *state_;
    // The body (or the whole world) is gone and took the fixture with it.
    if (s.ownBody) s.ownBody = nullptr;
    s.fixture = nullptr;
    s.body = nullptr;
    s.attachedTo = nullptr;
    s.built = false;
}

void Collider2D::Sync(PhysicsSystem& physics) {
    State& s = *state_;
    if (!s.wanted || gameObject().isDestroyed()) return;
    bool rebuild = !s.built;
    // The walk up the parents is repeated only after the epoch or the direct parent changed, and
    // forces a rebuild only if it finds a different rigidbody.
    if (!rebuild && (s.resolvedEpoch != physics.attachEpoch() || s.resolvedParent != transform().parent())) {
        s.resolvedEpoch = physics.attachEpoch();
        s.resolvedParent = transform().parent();
        rebuild = FindRigidbody() != s.attachedTo;
    }
    // The box is in the body's frame, so moving a rigidbody together with its collider changes
    // nothing here, while moving a child collider relative to it does.
    rebuild = rebuild || ShapeChanged(CurrentBox()) || isTrigger != s.trigger || friction != s.friction ||
              bounciness != s.bounciness;
    if (rebuild) {
        // Ending and re-beginning contacts here is not a new contact for the game.
        physics.contacts().SetRebuilding(true);
        Unbuild();
        Build(physics);
        physics.contacts().SetRebuilding(false);
        return;
    }
    // A new layer needs only new filter data, so the fixture and its body stay.
    if (s.fixture && gameObject().layer != s.layer) {
        s.layer = gameObject().layer;
        b2Filter filter = s.fixture->GetFilterData();
        filter.categoryBits = static_cast<uint16>(s.layer >= 0 && s.layer <= 31 ? s.layer : 0);
        s.fixture->SetFilterData(filter);
    }
    if (s.ownBody) {
        const Vector3 p = transform().position();
        const float angle = transform().eulerAngles().z;
        // Compared exactly, so even the smallest move reaches the body. A non-finite pose leaves
        // the body where it was last put.
        if (p.x != s.syncedPosition.x || p.y != s.syncedPosition.y || angle != s.syncedAngle) {
            s.syncedPosition = p;
            s.syncedAngle = angle;
            if (std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(angle))
                s.ownBody->SetTransform({p.x, p.y}, angle * Mathf::Deg2Rad);
        }
    }
}

// Works from the live transform, not the fixture, so the answer needs no Sync first. The point is
// turned into the object's frame, then into the box's; edges count as inside. For an object at
// (10, 0) turned 90 degrees, with a centred, unrotated box of half extents 2 by 0.5, the point
// (10, 1.5) becomes (1.5, 0), which is inside.
bool Collider2D::OverlapPoint(Vector2 point) const {
    if (!state_->wanted || !isActiveAndEnabled()) return false;
    const Transform& t = transform();
    const float angle = t.eulerAngles().z;
    const Box box = ShapeInBody(t.position().xy(), angle, true);
    if (box.halfExtents.x < kSmallestHalfExtent || box.halfExtents.y < kSmallestHalfExtent) return false;
    const Vector2 local = Rotate(point - t.position().xy(), -angle * Mathf::Deg2Rad);
    const Vector2 q = Rotate(local - box.center, -box.angle);
    return std::fabs(q.x) <= box.halfExtents.x && std::fabs(q.y) <= box.halfExtents.y;
}

}  // namespace engine
