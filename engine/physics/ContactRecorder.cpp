/*
 * Listens to Box2D's contact callbacks and turns them into a list of new touches that
 * PhysicsSystem takes after the step. A pair lives in touching_ while in contact and moves to
 * held_ when a rebuild ends it. If it begins again before EndStep, it goes back without a new
 * report.
 */
#include "engine/physics/ContactRecorder.h"

#include <algorithm>
#include <functional>

#include "engine/physics/Box2DMath.h"
#include "engine/physics/Collider2D.h"

namespace engine {
namespace {
Collider2D* ColliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }
}  // namespace

// The mix depends on the order of the two pointers, which is fine because MakeKey has sorted them.
std::size_t ContactRecorder::KeyHash::operator()(const Key& k) const {
    const std::size_t h = std::hash<const void*>{}(k.first);
    return h ^ (std::hash<const void*>{}(k.second) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2));
}

// Sorted by address, so (a, b) and (b, a) are the same pair whichever fixture Box2D names first.
ContactRecorder::Key ContactRecorder::MakeKey(const Collider2D* a, const Collider2D* b) {
    return a < b ? Key{a, b} : Key{b, a};
}

void ContactRecorder::BeginContact(b2Contact* contact) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    Collider2D* a = ColliderOf(fa);
    Collider2D* b = ColliderOf(fb);
    if (!a || !b) return;
    const Key key = MakeKey(a, b);
    if (auto held = std::find(held_.begin(), held_.end(), key); held != held_.end()) {
        held_.erase(held);  // the same pair again after a rebuild: not a new contact
        touching_.insert(key);
        return;
    }
    if (!touching_.insert(key).second) return;

    Begin begin;
    begin.a.Reset(a);
    begin.b.Reset(b);
    // One sensor is enough to make the pair a trigger. Sensor contacts have no manifold, so point,
    // normal and velocities stay at their defaults.
    begin.trigger = fa->IsSensor() || fb->IsSensor();
    if (!begin.trigger) {
        b2WorldManifold m;
        contact->GetWorldManifold(&m);
        const int n = contact->GetManifold()->pointCount;
        // Two manifold points are averaged: (0, 0) and (1, 0) give (0.5, 0). With none, the middle
        // between the two fixtures' box centres stands in.
        b2Vec2 p = n > 0 ? m.points[0] : 0.5f * (fa->GetAABB(0).GetCenter() + fb->GetAABB(0).GetCenter());
        if (n > 1) p = 0.5f * (m.points[0] + m.points[1]);
        begin.point = FromB2(p);
        begin.normal = FromB2(m.normal);
        // Read now, before the solver answers this contact, so these are the speeds of the impact
        // and not of the rebound.
        begin.velocityA = FromB2(fa->GetBody()->GetLinearVelocityFromWorldPoint(p));
        begin.velocityB = FromB2(fb->GetBody()->GetLinearVelocityFromWorldPoint(p));
    }
    begins_.push_back(std::move(begin));
}

void ContactRecorder::EndContact(b2Contact* contact) {
    const Collider2D* a = ColliderOf(contact->GetFixtureA());
    const Collider2D* b = ColliderOf(contact->GetFixtureB());
    if (!a || !b) return;
    const Key key = MakeKey(a, b);
    // Outside a rebuild the pair is simply dropped, and its next begin counts as new.
    if (touching_.erase(key) && rebuilding_) held_.push_back(key);
}

std::vector<ContactRecorder::Begin> ContactRecorder::TakeBegins() {
    std::vector<Begin> out;
    out.swap(begins_);
    return out;
}

void ContactRecorder::Forget(const Collider2D& collider) {
    // Touching pairs have already ended with the collider's fixture; only held ones can remain.
    std::erase_if(held_, [&](const Key& k) { return k.first == &collider || k.second == &collider; });
}

void ContactRecorder::Clear() {
    touching_.clear();
    held_.clear();
    begins_.clear();
}

bool ContactRecorder::Touching(const Collider2D& a, const Collider2D& b) const {
    return touching_.contains(MakeKey(&a, &b));
}

}  // namespace engine
