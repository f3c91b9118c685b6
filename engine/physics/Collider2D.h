#pragma once
// The shape of an object in the 2D physics world. A collider belongs to the nearest Rigidbody2D on
// its object or above it; without one it is a static body of its own that follows its transform.
// Size, offset and scale changes rebuild the shape at the next physics step or query.
//
// Derive a shape through ComponentOf<Shape, Collider2D> (see BoxCollider2D).
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/FreshOnCopy.h"

class b2Body;
class b2Fixture;

namespace engine {

class PhysicsSystem;
class Rigidbody2D;

class Collider2D : public Component {
public:
    /// Centre of the shape in the object's local space (scaled with the object).
    Vector2 offset;
    /// A trigger reports OnTriggerEnter2D and never pushes anything.
    bool isTrigger = false;
    float friction = 0.4f;
    /// Restitution: 0 stops dead, 1 bounces back fully.
    float bounciness = 0;

    Collider2D() = default;
    Collider2D(const Collider2D&) = default;
    ~Collider2D() override;

    /// World-space axis-aligned bounds, following the object's position, rotation and scale.
    virtual Bounds bounds() const = 0;
    /// Whether a world point lies inside the shape as it stands now.
    bool OverlapPoint(Vector2 point) const;
    /// The rigidbody this collider moves with, null for a static collider.
    Rigidbody2D* attachedRigidbody() const { return state_->attachedTo; }
    /// Whether the shape is in the world right now.
    bool inWorld() const { return state_->fixture != nullptr; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    /// A box in the body's frame: what a shape asks Box2D to build.
    struct Box {
        Vector2 center;
        Vector2 halfExtents;
        float angle = 0;  // radians
    };
    /// The shape's box in the local frame of a body placed at the given world pose.
    /// `sameObject` is true when the body sits on the collider's own object.
    virtual Box ShapeInBody(Vector2 bodyPosition, float bodyAngleDegrees, bool sameObject) const = 0;

private:
    friend class PhysicsSystem;
    friend class Rigidbody2D;

    struct State {
        b2Fixture* fixture = nullptr;
        b2Body* body = nullptr;     // the body the fixture is on
        b2Body* ownBody = nullptr;  // a static body of its own when no rigidbody carries it
        Rigidbody2D* attachedTo = nullptr;
        bool wanted = false;  // between OnEnable and OnDisable
        bool built = false;   // the cached shape below is what the world holds
        Box box;
        bool trigger = false;
        float friction = 0, bounciness = 0;
        int layer = 0;
        std::uint64_t resolvedEpoch = 0;
        const void* resolvedParent = nullptr;
        Vector3 syncedPosition;  // own static body: the transform as last pushed
        float syncedAngle = 0;
    };

    void Join();
    void Leave();
    /// Keeps the world's shape in line with the settings, the transform and the attachment.
    void Sync(PhysicsSystem& physics);
    void Build(PhysicsSystem& physics);
    void Unbuild();
    /// The attached body went away with its fixtures.
    void LoseBody();
    Rigidbody2D* FindRigidbody() const;
    Box CurrentBox() const;
    bool ShapeChanged(const Box& now) const;

    FreshOnCopy<State> state_;
};

}  // namespace engine
