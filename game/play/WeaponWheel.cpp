/*
 * Sets the wheel's pictures around its centre from the wheel's current z angle. LateUpdate passes
 * that angle to Place, which works out each position afresh, so no error builds up over a turn.
 */
#include "game/play/WeaponWheel.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace game {

void WeaponWheel::LateUpdate() {
    if (wheel) Place(wheel->transform().eulerAngles().z);
}

void WeaponWheel::Place(float angleDegrees) {
    if (!wheel) return;
    const engine::Vector2 centre = wheel->anchoredPosition;
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        engine::Image* picture = pictures[i];
        if (!picture) continue;
        // Picture 0 starts at the top, the others follow clockwise a quarter turn apart.
        const float deg = 90.0f - 90.0f * static_cast<float>(i) + angleDegrees;
        const float rad = deg * engine::Mathf::Deg2Rad;
        if (auto* rt = picture->gameObject().GetComponent<engine::RectTransform>())
            rt->anchoredPosition = centre + engine::Vector2{radius * std::cos(rad), radius * std::sin(rad)};
        // The tilt matches the place on the rim: with the wheel at 90 degrees, picture 1 lies at
        // 90 - 90 + 90 = 90, the top, and its own angle is 90 - 90 = 0.
        picture->transform().SetLocalEulerAngles({0, 0, angleDegrees - 90.0f * static_cast<float>(i)});
    }
}

}  // namespace game
