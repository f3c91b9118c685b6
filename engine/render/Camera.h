#pragma once
// An orthographic camera looking down the z axis. The view keeps its height (twice
// orthographicSize, in world units) and widens or narrows with the screen's aspect.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Camera final : public ComponentOf<Camera> {
public:
    /// Half the view height in world units.
    float orthographicSize = 5;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1};
    /// The part of the screen this camera draws into, as fractions (0..1), origin bottom left.
    Rect rect{0, 0, 1, 1};
    /// Cameras with a higher depth draw later (over the others).
    float depth = 0;
    float nearClipPlane = 0.3f;

    Camera() = default;
    Camera(const Camera& other);
    ~Camera() override;

    /// The first enabled camera tagged "MainCamera", else the first enabled camera.
    static Camera* main();
    /// Every enabled camera on an active object, in depth order.
    static std::vector<Camera*> allCameras();

    /// The viewport in pixels (x, y, width, height; origin bottom left).
    Rect pixelRect() const;
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;
    /// Half the view width in world units.
    float orthographicWidth() const { return orthographicSize * aspect(); }

    /// Pixels (origin bottom left) to world; z of the result is the camera's z plus p.z.
    Vector3 ScreenToWorldPoint(Vector3 p) const;
    /// World to pixels; z of the result is the distance in front of the camera.
    Vector3 WorldToScreenPoint(Vector3 p) const;
    /// Viewport fractions (0..1 across this camera's rect) to world.
    Vector3 ViewportToWorldPoint(Vector3 p) const;
    Vector3 WorldToViewportPoint(Vector3 p) const;
    /// The world rectangle the camera sees.
    Rect ViewWorldRect() const;

    void Awake() override;
    void OnDestroy() override;

private:
    void Register();
    void Unregister();
    bool registered_ = false;
};

}  // namespace engine
