// A sensor's reading, turned into gravity's pull along the screen as the player holds it.
#include <gtest/gtest.h>

#include "engine/input/ScreenGravity.h"

namespace engine {
namespace {

constexpr float g = 9.80665f;

struct Held {
    const char* how;
    Vector3 reading;  // m/s², along the device's own edges
    int screenAngle;
    Vector3 pull;  // in g, along the screen: right, top, out of its face
};

class ScreenGravityCases : public ::testing::TestWithParam<Held> {};

TEST_P(ScreenGravityCases, PullsTowardsTheScreensSideThatIsLowered) {
    const Held& c = GetParam();
    const Vector3 p = ScreenGravity(c.reading, c.screenAngle);
    EXPECT_NEAR(p.x, c.pull.x, 1e-5f) << c.how;
    EXPECT_NEAR(p.y, c.pull.y, 1e-5f) << c.how;
    EXPECT_NEAR(p.z, c.pull.z, 1e-5f) << c.how;
}

INSTANTIATE_TEST_SUITE_P(
    ScreenGravity, ScreenGravityCases,
    ::testing::Values(Held{"lying face up", {0, 0, g}, 0, {0, 0, -1}},
                      Held{"lying face up, on its side", {0, 0, g}, 90, {0, 0, -1}},
                      Held{"upright in portrait", {0, g, 0}, 0, {0, -1, 0}},
                      Held{"upright, top to the left", {g, 0, 0}, 90, {0, -1, 0}},
                      Held{"upright, top to the right", {-g, 0, 0}, 270, {0, -1, 0}},
                      Held{"upright, upside down", {0, -g, 0}, 180, {0, -1, 0}},
                      Held{"top to the left, the screen's right side lowered", {0, 0.3f * g, 0}, 90, {0.3f, 0, 0}},
                      Held{"top to the right, the screen's right side lowered", {0, -0.3f * g, 0}, 270, {0.3f, 0, 0}},
                      Held{"portrait, the right side lowered", {-0.3f * g, 0, 0}, 0, {0.3f, 0, 0}},
                      Held{"a full turn more is the same turn", {g, 0, 0}, 450, {0, -1, 0}},
                      Held{"a turn the other way round", {-g, 0, 0}, -90, {0, -1, 0}},
                      Held{"a few degrees off a quarter turn", {g, 0, 0}, 100, {0, -1, 0}}));

}  // namespace
}  // namespace engine
