#include "engine/input/ScreenGravity.h"

namespace engine {

Vector3 ScreenGravity(Vector3 reading, int screenAngle) {
    constexpr float kGravity = 9.80665f;
    const int quarter = ((screenAngle + 45) % 360 + 360) % 360 / 90;
    // The screen's right and top as the device's own axes see them, for each quarter turn.
    static constexpr int kCos[] = {1, 0, -1, 0}, kSin[] = {0, 1, 0, -1};
    const float c = static_cast<float>(kCos[quarter]), s = static_cast<float>(kSin[quarter]);
    const float right = reading.x * c - reading.y * s, top = reading.x * s + reading.y * c;
    // The sensor holds the device up; gravity pulls the other way.
    return {-right / kGravity, -top / kGravity, -reading.z / kGravity};
}

}  // namespace engine
