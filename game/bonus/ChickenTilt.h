#pragma once
// Leans the chicken's picture with its flight: nose up while climbing, diving when falling.
// Only the picture turns; the body and its collider stay level.
#include "engine/core/Component.h"

namespace engine {
class Rigidbody2D;
}

namespace game {

class ChickenTilt final : public engine::ComponentOf<ChickenTilt> {
public:
    /// The body whose vertical speed sets the lean (the chicken's, on the parent object).
    engine::Ref<engine::Rigidbody2D> body;
    /// Degrees of lean per unit of vertical speed.
    float degreesPerSpeed = 6;
    float maxClimbAngle = 25;
    float maxDiveAngle = 70;

    void Awake() override;
    void Update() override;
};

}  // namespace game
