#pragma once
// The answer of a physics ray cast: empty (false) when nothing was hit.
#include "engine/core/Math.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class Transform;

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    /// World point where the ray met the collider (the origin when the cast started inside it).
    Vector2 point;
    /// Surface normal at point; for a cast that started inside, the reverse of its direction.
    Vector2 normal;
    /// Distance from the origin to point, in world units.
    float distance = 0;
    /// The rigidbody the collider is attached to, null when it has none.
    Rigidbody2D* rigidbody = nullptr;
    /// The object that owns the hit body: the rigidbody's object, or the collider's own object.
    Transform* transform = nullptr;

    explicit operator bool() const { return collider != nullptr; }
};

}  // namespace engine
