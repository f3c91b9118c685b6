#pragma once
// A rectangular collider: `size` in the object's local units, centred on `offset`.
#include "engine/physics/Collider2D.h"

namespace engine {

class BoxCollider2D final : public ComponentOf<BoxCollider2D, Collider2D> {
public:
    Vector2 size{1, 1};

    Bounds bounds() const override;

protected:
    Box ShapeInBody(Vector2 bodyPosition, float bodyAngleDegrees, bool sameObject) const override;
};

}  // namespace engine
