#pragma once
// What a component learns about a solid contact that has just begun (OnCollisionEnter2D).
#include "engine/core/Math.h"

namespace engine {

class Collider2D;
class GameObject;
class Rigidbody2D;
class Transform;

struct Collision2D {
    /// The other object: the owner of the other collider's body (its rigidbody's object), never null.
    GameObject* gameObject = nullptr;
    /// The transform of gameObject.
    Transform* transform = nullptr;
    /// The other collider (never null).
    Collider2D* collider = nullptr;
    /// The receiving side's own collider in this contact (never null).
    Collider2D* otherCollider = nullptr;
    /// The other collider's rigidbody, null for a collider without one.
    Rigidbody2D* rigidbody = nullptr;
    /// The receiving side's rigidbody, null for a collider without one.
    Rigidbody2D* otherRigidbody = nullptr;
    /// Velocity of the other object relative to the receiver at the moment of impact
    /// (other minus own, measured at the contact point), in world units per second.
    Vector2 relativeVelocity;
    /// Where the two touch, in world space.
    Vector2 point;
    /// Unit normal at the contact, pointing from the other collider towards the receiver.
    Vector2 normal;
};

}  // namespace engine
