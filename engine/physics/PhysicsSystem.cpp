/*
 * Runs each fixed step in a set order: code's changes go into the Box2D world, pending moves
 * become velocities, the world steps, those velocities are put back, new poses reach the
 * transforms, and the contacts that began are handed out last. Bodies and colliders are listed by
 * plain pointer and not owned, so each has to unregister before it dies. Components find the
 * running system through a single shared pointer, which is null while there is none. Callbacks may
 * destroy or disable objects, so the dispatch helpers test both again between calls.
 */
#include "engine/physics/PhysicsSystem.h"

#include <algorithm>

#include <box2d/box2d.h>

#include "engine/core/GameObject.h"
#include "engine/physics/Box2DMath.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/ContactHandler.h"
#include "engine/physics/ContactRecorder.h"
#include "engine/physics/LayerFilter.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {
namespace {
PhysicsSystem* instance = nullptr;

bool Receives(const GameObject& o) { return !o.isDestroyed() && o.activeInHierarchy(); }
// Only destruction makes a collider count as gone; a disabled collider or an inactive object still
// passes.
bool Alive(const Collider2D* c) { return c && !c->isDestroyed() && !c->gameObject().isDestroyed(); }

// The objects that hear about a collider's contacts: its own, and its rigidbody's when that differs.
template <class Fn>
void ForEachReceiver(Collider2D& c, Fn&& fn) {
    GameObject& own = c.gameObject();
    fn(own);
    if (Rigidbody2D* rb = c.attachedRigidbody(); rb && &rb->gameObject() != &own) fn(rb->gameObject());
}

template <class Fn>
void ForEachComponent(GameObject& o, Fn&& fn) {
    // By index: a callback may add components.
    for (std::size_t i = 0; i < o.components().size(); ++i) {
        // Asked again before each component, because the callback just made may have destroyed or
        // deactivated this object.
        if (!Receives(o)) return;
        Component& c = *o.components()[i];
        if (!c.isDestroyed() && c.enabled()) fn(c);
    }
}

void SendTrigger(Collider2D& self, Collider2D& other) {
    ForEachReceiver(self, [&](GameObject& o) {
        ForEachComponent(o, [&](Component& c) {
            // The other collider is tested before each call too: an earlier handler in the same
            // round may have destroyed it.
            if (auto* handler = dynamic_cast<ContactHandler*>(&c); handler && Alive(&other))
                handler->OnTriggerEnter2D(other);
        });
    });
}

void SendCollision(Collider2D& self, Collider2D& other, Vector2 point, Vector2 normal, Vector2 relative) {
    Collision2D collision;
    collision.collider = &other;
    collision.otherCollider = &self;
    collision.rigidbody = other.attachedRigidbody();
    collision.otherRigidbody = self.attachedRigidbody();
    // For a collider on a child of a rigidbody this is the rigidbody's object, not the child.
    collision.gameObject = collision.rigidbody ? &collision.rigidbody->gameObject() : &other.gameObject();
    collision.transform = &collision.gameObject->transform();
    collision.relativeVelocity = relative;
    collision.point = point;
    collision.normal = normal;
    ForEachReceiver(self, [&](GameObject& o) {
        ForEachComponent(o, [&](Component& c) {
            if (auto* handler = dynamic_cast<ContactHandler*>(&c); handler && Alive(&other))
                handler->OnCollisionEnter2D(collision);
        });
    });
}

template <class T>
void Remove(std::vector<T*>& list, T* item) {
    if (auto it = std::find(list.begin(), list.end(), item); it != list.end()) list.erase(it);
}
}  // namespace

PhysicsSystem::PhysicsSystem()
    : contacts_(std::make_unique<ContactRecorder>()),
      filter_(std::make_unique<LayerFilter>()),
      world_(std::make_unique<b2World>(b2Vec2(0, -9.81f))) {
    Physics2D::ResetSettings();
    // The world keeps plain pointers to the listener and the filter, so both must outlive it. They
    // are declared before world_ and are therefore destroyed after it.
    world_->SetContactListener(contacts_.get());
    world_->SetContactFilter(filter_.get());
    instance = this;
}

PhysicsSystem::~PhysicsSystem() {
    // Components that outlive the world must not touch its bodies again.
    for (Rigidbody2D* rb : bodies_) rb->ForgetBody();
    for (Collider2D* c : colliders_) c->LoseBody();
    world_->SetContactListener(nullptr);
    world_.reset();
    // A system created later has already taken the pointer over; it must not be cleared then.
    if (instance == this) instance = nullptr;
}

PhysicsSystem* PhysicsSystem::current() { return instance; }

void PhysicsSystem::Register(Rigidbody2D& body) { bodies_.push_back(&body); }
void PhysicsSystem::Unregister(Rigidbody2D& body) { Remove(bodies_, &body); }
void PhysicsSystem::Register(Collider2D& collider) { colliders_.push_back(&collider); }
void PhysicsSystem::Unregister(Collider2D& collider) {
    Remove(colliders_, &collider);
    // Pairs are keyed by address. If they stayed, a new collider at the same address could seem to
    // be touching already and its first contact would go unreported.
    contacts_->Forget(collider);
}

void PhysicsSystem::SyncTransforms() {
    const b2Vec2 g = ToB2(Physics2D::gravity);
    if (world_->GetGravity() != g) {
        world_->SetGravity(g);
        // Box2D does not wake bodies when gravity changes, so sleeping ones would ignore the new
        // value.
        for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext()) b->SetAwake(true);
    }
    // Bodies first: a collider's shape on a body is placed relative to the body's pose.
    for (std::size_t i = 0; i < bodies_.size(); ++i) {
        Rigidbody2D& rb = *bodies_[i];
        rb.ApplySettings();
        if (rb.PoseChanged()) rb.PushPose();
    }
    for (std::size_t i = 0; i < colliders_.size(); ++i) colliders_[i]->Sync(*this);
}

void PhysicsSystem::RefilterAll() {
    // Refilter only marks contacts and shapes for a new test; the filter is asked again during the
    // next step.
    for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext())
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
}

int PhysicsSystem::awakeBodyCount() const {
    int n = 0;
    for (const b2Body* b = world_->GetBodyList(); b; b = b->GetNext())
        if (b->IsEnabled() && b->IsAwake() && b->GetType() != b2_staticBody) ++n;
    return n;
}

void PhysicsSystem::FixedStep(float dt) {
    lastStep_ = dt;
    SyncTransforms();
    // Must follow SyncTransforms: the distance to a move target is measured from the body's pose,
    // which a moved transform may just have changed.
    for (Rigidbody2D* rb : bodies_) rb->BeginMove(dt);
    world_->Step(dt, velocityIterations, positionIterations);
    ++steps_;
    for (Rigidbody2D* rb : bodies_) rb->EndMove();
    contacts_->EndStep();
    WriteBack();
    Dispatch();
}

void PhysicsSystem::WriteBack() {
    for (Rigidbody2D* rb : bodies_) rb->WritePose();
}

void PhysicsSystem::Dispatch() {
    // The loop walks a list of its own, so contacts recorded while a callback runs cannot disturb
    // it.
    for (ContactRecorder::Begin& e : contacts_->TakeBegins()) {
        Collider2D* a = e.a.get();
        Collider2D* b = e.b.get();
        if (!Alive(a) || !Alive(b)) continue;  // destroyed since (by an earlier callback)
        if (e.trigger) {
            SendTrigger(*a, *b);
            if (Alive(a) && Alive(b)) SendTrigger(*b, *a);
        } else {
            // Each side gets the normal that points towards itself and the other's velocity minus
            // its own. With a moving at (3, 0), b at rest and a recorded normal of (1, 0), a hears
            // normal (-1, 0) and velocity (-3, 0), while b hears (1, 0) and (3, 0).
            SendCollision(*a, *b, e.point, -e.normal, e.velocityB - e.velocityA);
            if (Alive(a) && Alive(b)) SendCollision(*b, *a, e.point, e.normal, e.velocityA - e.velocityB);
        }
    }
}

void PhysicsSystem::SceneUnloading() {
    // The old scene's bodies go with their components; nothing it began may reach the next one.
    contacts_->TakeBegins();
}

}  // namespace engine
