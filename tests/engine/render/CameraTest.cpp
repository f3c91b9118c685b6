/*
 * Checks how a camera converts between screen pixels, viewport fractions and world units. The
 * fixture loads a scene with one tagged camera on a 1920x1080 screen; each test then moves the
 * camera, resizes the screen, narrows the viewport or adds a second camera, and checks the
 * results. The expected numbers rest on a view that reaches 5 units above its centre, which makes
 * 1080 / 10 = 108 pixels per unit.
 */
#include "engine/render/Camera.h"

#include "tests/engine/render/RenderFixture.h"

namespace engine::testing {
namespace {

class CameraConversions : public RenderTest {
protected:
    Camera* cam = nullptr;
    void SetUp() override {
        build = [&](Scene& s) {
            auto& o = s.CreateObject("Main Camera");
            o.tag = "MainCamera";
            cam = &o.AddComponent<Camera>();
        };
        Load();
    }
};

TEST_F(CameraConversions, WorldOriginIsTheScreenCentreAndTheTopEdgeIsOrthographicSizeUp) {
    Vector3 centre = cam->WorldToScreenPoint({0, 0, 0});
    EXPECT_FLOAT_EQ(centre.x, 960);
    EXPECT_FLOAT_EQ(centre.y, 540);
    Vector3 topRight = cam->ScreenToWorldPoint({1920, 1080, 0});
    EXPECT_FLOAT_EQ(topRight.y, 5);
    // The half width is the half height times the aspect, about 8.89 units.
    EXPECT_FLOAT_EQ(topRight.x, 5 * 1920.0f / 1080.0f);
}

TEST_F(CameraConversions, ScreenAndWorldRoundTripWithTheCameraMoved) {
    cam->transform().SetPosition({12.5f, -3, -10});
    // The last point lies outside the screen: conversions must extrapolate, not clamp.
    for (Vector3 p : {Vector3{0, 0, 0}, Vector3{17, 1000, 0}, Vector3{1920, 1080, 0}, Vector3{-40, 2000, 0}}) {
        Vector3 back = cam->WorldToScreenPoint(cam->ScreenToWorldPoint(p));
        EXPECT_NEAR(back.x, p.x, 1e-2f);
        EXPECT_NEAR(back.y, p.y, 1e-2f);
    }
    Vector3 w = cam->ViewportToWorldPoint({0.5f, 0.5f, 0});
    EXPECT_FLOAT_EQ(w.x, 12.5f);
    EXPECT_FLOAT_EQ(w.y, -3);
    Vector3 v = cam->WorldToViewportPoint(cam->ViewportToWorldPoint({0.25f, 0.75f, 0}));
    EXPECT_NEAR(v.x, 0.25f, 1e-5f);
    EXPECT_NEAR(v.y, 0.75f, 1e-5f);
}

TEST_F(CameraConversions, TheViewKeepsItsHeightAndWidensWithTheAspect) {
    // Read before the resize, since the width is derived from the current screen: about 8.89
    // becomes 11.11 units.
    const float narrowHalfWidth = cam->orthographicWidth();
    Screen::SetSize(2400, 1080);
    EXPECT_FLOAT_EQ(cam->ScreenToWorldPoint({0, 1080, 0}).y, 5);
    EXPECT_GT(cam->orthographicWidth(), narrowHalfWidth);
    EXPECT_FLOAT_EQ(cam->ScreenToWorldPoint({2400, 0, 0}).x, 5 * 2400.0f / 1080.0f);
    EXPECT_EQ(cam->pixelWidth(), 2400);
}

TEST_F(CameraConversions, ASplitScreenCameraMapsItsOwnHalf) {
    // The rect is in fractions of the screen. The half starts at pixel 960 and is 960 wide, so its
    // centre is 960 + 480 = 1440.
    cam->rect = {0.5f, 0, 0.5f, 1};  // right half
    EXPECT_EQ(cam->pixelWidth(), 960);
    Vector3 centre = cam->WorldToScreenPoint({0, 0, 0});
    EXPECT_FLOAT_EQ(centre.x, 1440);
    EXPECT_FLOAT_EQ(cam->aspect(), 960.0f / 1080.0f);
}

TEST_F(CameraConversions, MainPrefersTheTaggedCameraAndSkipsDisabledOnes) {
    auto& other = SceneManager::activeScene().CreateObject("Other");
    // This camera has no MainCamera tag, so it is chosen only once the tagged one is disabled.
    Camera& second = other.AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), cam);
    cam->SetEnabled(false);
    EXPECT_EQ(Camera::main(), &second);
}

}  // namespace
}  // namespace engine::testing
