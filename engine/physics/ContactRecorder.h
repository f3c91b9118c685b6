#pragma once
// Collects contact begins during a Box2D step, to be handed to components after it.
// Engine-internal (includes Box2D).
//
// A pair of colliders counts as touching from its first begin until it really separates: when a
// shape is rebuilt (its size or scale changed) Box2D ends and re-begins its contacts, and those are
// not reported again, so an enemy flipping inside an edge trigger does not "enter" it twice.
#include <cstddef>
#include <unordered_set>
#include <utility>
#include <vector>

#include <box2d/box2d.h>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Collider2D;

class ContactRecorder final : public b2ContactListener {
public:
    struct Begin {
        Ref<Collider2D> a, b;
        bool trigger = false;
        Vector2 point;
        Vector2 normal;  // from a towards b
        Vector2 velocityA, velocityB;
    };

    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;

    /// While on, contacts that end are held as still touching (a shape is being rebuilt).
    void SetRebuilding(bool on) { rebuilding_ = on; }
    /// After a step: held pairs that did not begin again have separated.
    void EndStep() { held_.clear(); }
    std::vector<Begin> TakeBegins();
    /// A collider goes away: forget its pairs.
    void Forget(const Collider2D& collider);
    void Clear();
    bool Touching(const Collider2D& a, const Collider2D& b) const;

private:
    using Key = std::pair<const Collider2D*, const Collider2D*>;
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };
    static Key MakeKey(const Collider2D* a, const Collider2D* b);

    std::unordered_set<Key, KeyHash> touching_;
    std::vector<Key> held_;
    std::vector<Begin> begins_;
    bool rebuilding_ = false;
};

}  // namespace engine
