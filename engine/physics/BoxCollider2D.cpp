/*
 * Works out a box from size, offset and transform in two forms, world-aligned bounds and a box in
 * a body's frame, with half extents kept positive when a negative scale mirrors the object.
 */
#include "engine/physics/BoxCollider2D.h"

#include <cmath>

#include "engine/core/GameObject.h"

namespace engine {
namespace {
Vector2 Rotate(Vector2 v, float radians) {
    const float c = std::cos(radians), s = std::sin(radians);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}
}  // namespace

Bounds BoxCollider2D::bounds() const {
    const Transform& t = transform();
    const Vector3 scale = t.lossyScale();
    const float hx = std::fabs(size.x * scale.x) / 2, hy = std::fabs(size.y * scale.y) / 2;
    const float r = t.eulerAngles().z * Mathf::Deg2Rad;
    const float c = std::fabs(std::cos(r)), s = std::fabs(std::sin(r));
    const Vector3 centre = t.TransformPoint({offset.x, offset.y, 0});
    // Half extents 2 by 1 turned by 90 degrees give c = 0 and s = 1, so the bounds come out 2 wide
    // and 4 high.
    return {{centre.x, centre.y, t.position().z}, {2 * (c * hx + s * hy), 2 * (s * hx + c * hy), 0}};
}

Collider2D::Box BoxCollider2D::ShapeInBody(Vector2 bodyPosition, float bodyAngleDegrees, bool sameObject) const {
    const Transform& t = transform();
    const Vector3 scale = t.lossyScale();
    Box box;
    box.halfExtents = {std::fabs(size.x * scale.x) / 2, std::fabs(size.y * scale.y) / 2};
    if (sameObject) {
        // The body turns with the object, so only the scaled offset remains.
        box.center = {offset.x * scale.x, offset.y * scale.y};
        return box;
    }
    const Vector3 world = t.TransformPoint({offset.x, offset.y, 0});
    // Undoes the body's pose. With the body at (3, 0) turned 90 degrees, a world centre of (3, 2)
    // becomes (2, 0) in its frame.
    box.center = Rotate(world.xy() - bodyPosition, -bodyAngleDegrees * Mathf::Deg2Rad);
    box.angle = (t.eulerAngles().z - bodyAngleDegrees) * Mathf::Deg2Rad;
    return box;
}

}  // namespace engine
