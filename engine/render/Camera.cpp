/*
 * Keeps a list of the cameras that have woken and converts points between world, viewport and
 * screen pixels. A camera joins the list in Awake and leaves it in OnDestroy or its destructor,
 * and main and allCameras filter that list on each call. The screen conversions go through the
 * viewport ones, and all of them take their proportions from pixelRect, so they follow the current
 * screen size.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"

namespace engine {
namespace {
std::vector<Camera*>& registry() {
    static std::vector<Camera*> cams;
    return cams;
}
}  // namespace

// Copies the settings but not registered_: the copy is not in the list yet and has to join through
// its own Awake.
Camera::Camera(const Camera& other)
    : ComponentOf<Camera>(other),
      orthographicSize(other.orthographicSize),
      backgroundColor(other.backgroundColor),
      rect(other.rect),
      depth(other.depth),
      nearClipPlane(other.nearClipPlane) {}

// The list holds raw pointers, so a camera must be out of it before its memory goes; the flag
// makes a second call after OnDestroy do nothing.
Camera::~Camera() { Unregister(); }

void Camera::Register() {
    if (registered_) return;
    registry().push_back(this);
    registered_ = true;
}

void Camera::Unregister() {
    if (!registered_) return;
    std::erase(registry(), this);
    registered_ = false;
}

void Camera::Awake() { Register(); }
void Camera::OnDestroy() { Unregister(); }

Camera* Camera::main() {
    Camera* first = nullptr;
    for (Camera* c : registry()) {
        if (c->isDestroyed() || !c->isActiveAndEnabled()) continue;
        if (c->gameObject().CompareTag("MainCamera")) return c;
        // Remembered as the fallback while the search for a tagged camera goes on.
        if (!first) first = c;
    }
    return first;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    for (Camera* c : registry())
        if (!c->isDestroyed() && c->isActiveAndEnabled()) out.push_back(c);
    // The stable sort keeps cameras of equal depth in the order they registered.
    std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return out;
}

Rect Camera::pixelRect() const {
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    return {rect.x * w, rect.y * h, rect.width * w, rect.height * h};
}

// Rounds to the nearest pixel, so 640.5 becomes 641, and never reports less than 1.
int Camera::pixelWidth() const { return std::max(1, static_cast<int>(pixelRect().width + 0.5f)); }
int Camera::pixelHeight() const { return std::max(1, static_cast<int>(pixelRect().height + 0.5f)); }

float Camera::aspect() const {
    const Rect r = pixelRect();
    return r.height > 0 ? r.width / r.height : 1.0f;
}

Vector3 Camera::ViewportToWorldPoint(Vector3 p) const {
    const Vector3 c = transform().position();
    const float halfH = orthographicSize, halfW = orthographicSize * aspect();
    // With size 5, aspect 2 and the camera at the origin, viewport (1, 0.5) lies 0.5 * 2 * 10 = 10
    // units right and 0 up.
    return {c.x + (p.x - 0.5f) * 2 * halfW, c.y + (p.y - 0.5f) * 2 * halfH, c.z + p.z};
}

Vector3 Camera::WorldToViewportPoint(Vector3 p) const {
    const Vector3 c = transform().position();
    // Stands in for a size of zero or less, which could not be divided by.
    const float halfH = orthographicSize > 0 ? orthographicSize : 1e-6f;
    const float halfW = halfH * aspect();
    return {(p.x - c.x) / (2 * halfW) + 0.5f, (p.y - c.y) / (2 * halfH) + 0.5f, p.z - c.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 p) const {
    const Rect r = pixelRect();
    const float w = r.width > 0 ? r.width : 1, h = r.height > 0 ? r.height : 1;
    return ViewportToWorldPoint({(p.x - r.x) / w, (p.y - r.y) / h, p.z});
}

Vector3 Camera::WorldToScreenPoint(Vector3 p) const {
    const Rect r = pixelRect();
    const Vector3 v = WorldToViewportPoint(p);
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Rect Camera::ViewWorldRect() const {
    const Vector3 lo = ViewportToWorldPoint({0, 0, 0}), hi = ViewportToWorldPoint({1, 1, 0});
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

}  // namespace engine
