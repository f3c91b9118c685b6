#pragma once
// Keeps the four weapon pictures of the HUD wheel on its rim while the wheel turns: picture i
// sits at the top when the wheel is turned to i x 90 degrees, and stands upright there. The
// pictures are the wheel's siblings, placed around its centre from its current angle, so they
// follow every frame of the turn.
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

namespace game {

class WeaponWheel final : public engine::ComponentOf<WeaponWheel> {
public:
    /// The wheel whose z angle is followed.
    engine::RectTransform* wheel = nullptr;
    std::array<engine::Image*, 4> pictures{};
    /// Distance of a picture's centre from the wheel's centre, in reference pixels.
    float radius = 82;

    void LateUpdate() override;
    /// Places the pictures for a wheel turned by `angleDegrees`.
    void Place(float angleDegrees);
};

}  // namespace game
