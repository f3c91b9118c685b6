/*
 * Mirrors the splat controller's world objects as UI pictures, rebuilt each frame in LateUpdate.
 * It walks the splat places and then the eggs in flight, takes a picture for each from a pool that
 * Picture grows on demand, and lets Place set it in screen pixels. Pool entries beyond the number
 * used in a frame are switched off and kept for later. An egg's starting point and full distance
 * are fixed when it is first seen and stay in flights_ until the egg leaves the controller's list.
 */
#include "game/multiplayer/MatchSplatOverlay.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/actors/Egg.h"
#include "game/actors/Splats.h"

namespace game {

using engine::Vector2;
using engine::Vector3;

namespace {

// The view's edges count as inside and z is not tested. A null camera sees nothing, so
// ThrowerOnScreen can ask before it checks its cameras.
bool Sees(const engine::Camera* cam, Vector3 world) {
    if (!cam) return false;
    const engine::Rect v = cam->ViewWorldRect();
    return world.x >= v.x && world.x <= v.xMax() && world.y >= v.y && world.y <= v.yMax();
}

Vector2 ClampInto(Vector2 p, const engine::Rect& r) {
    return {std::clamp(p.x, r.x, r.xMax()), std::clamp(p.y, r.y, r.yMax())};
}

}  // namespace

// The orthographic size is half the view's height in world units: 1080 pixels at size 5 give 1080
// / 10 = 108 pixels per unit. The fallback of 1 avoids dividing by zero.
float MatchSplatOverlay::PixelsPerUnit() const {
    if (!uiCamera || uiCamera->orthographicSize <= 0) return 1.0f;
    return static_cast<float>(uiCamera->pixelHeight()) / (2.0f * uiCamera->orthographicSize);
}

Vector2 MatchSplatOverlay::ThrowerOnScreen(Vector3 world) const {
    if (Sees(player1Camera, world)) return player1Camera->WorldToScreenPoint(world).xy();
    if (Sees(player2Camera, world)) return player2Camera->WorldToScreenPoint(world).xy();
    // Out of both views: from the edge of the half whose view is nearer.
    const engine::Camera* cam = player1Camera;
    // Only x is compared, and a tie stays with player 1. With a single camera set, that one is
    // used whatever the distance.
    if (player1Camera && player2Camera) {
        const float d1 = std::fabs(player1Camera->transform().position().x - world.x);
        const float d2 = std::fabs(player2Camera->transform().position().x - world.x);
        if (d2 < d1) cam = player2Camera;
    } else if (!cam) {
        cam = player2Camera;
    }
    if (!cam) return {0, 0};
    // The projected point may lie outside the camera's half. In a half spanning x 0 to 960, a
    // point at 1200 is pulled back to 960.
    return ClampInto(cam->WorldToScreenPoint(world).xy(), cam->pixelRect());
}

engine::Image& MatchSplatOverlay::Picture(engine::GameObject& layer, std::vector<engine::Image*>& pool, std::size_t i) {
    // Anchoring at the bottom left corner makes anchoredPosition a plain pixel offset from there,
    // which Place relies on.
    while (pool.size() <= i) {
        engine::GameObject& go = layer.scene().CreateObject("Picture", &layer.transform());
        auto& rt = go.AddComponent<engine::RectTransform>();
        rt.SetAnchors({0, 0}, {0, 0});
        auto& image = go.AddComponent<engine::Image>();
        image.raycastTarget = false;  // shots and clicks go through the splats
        pool.push_back(&image);
    }
    return *pool[i];
}

void MatchSplatOverlay::Place(engine::Image& image, Vector2 centre, Vector2 size) const {
    auto* rt = image.gameObject().GetComponent<engine::RectTransform>();
    if (!rt) return;
    // The layers sit on a canvas of one unit per screen pixel.
    rt->anchoredPosition = centre;
    rt->sizeDelta = size;
}

void MatchSplatOverlay::LateUpdate() {
    if (!splats || !uiCamera || !splatLayer || !eggLayer) return;
    const float ppu = PixelsPerUnit();

    // The splats, each where the UI camera sees its place.
    std::size_t n = 0;
    for (engine::GameObject* pos : splats->splatPositions) {
        const auto* sr = pos ? pos->GetComponent<engine::SpriteRenderer>() : nullptr;
        if (!sr || !sr->sprite) continue;
        // The slot number advances only for places with a sprite, so a picture is not tied to one
        // splat and needs all its properties set again each frame.
        engine::Image& pic = Picture(*splatLayer, splatPictures_, n++);
        const bool shown = sr->color.a > 0;
        pic.gameObject().SetActive(shown);
        if (!shown) continue;
        pic.sprite = sr->sprite;
        pic.color = sr->color;
        const Vector3 scale = pos->transform().lossyScale();
        const Vector2 size = sr->sprite->worldSize() * ppu;
        Place(pic, uiCamera->WorldToScreenPoint(pos->transform().position()).xy(),
              {size.x * std::fabs(scale.x), size.y * std::fabs(scale.y)});
        // Place gets the absolute scale, so mirroring comes from the flip flags alone.
        pic.transform().SetLocalScale({sr->flipX ? -1.0f : 1.0f, sr->flipY ? -1.0f : 1.0f, 1});
    }
    for (std::size_t i = n; i < splatPictures_.size(); ++i) splatPictures_[i]->gameObject().SetActive(false);

    // The eggs in flight: from where the thrower was seen to where the splat will show, as far
    // along as the egg itself has come.
    std::erase_if(flights_, [&](const Flight& f) {
        // Only addresses are compared, so a flight whose egg is gone is dropped without touching
        // the egg.
        return std::find(splats->throwingEggs.begin(), splats->throwingEggs.end(), f.egg) == splats->throwingEggs.end();
    });
    std::size_t e = 0;
    for (const Egg* egg : splats->throwingEggs) {
        const engine::GameObject* obj = egg ? egg->eggObject.get() : nullptr;
        if (!obj || !egg->splat || egg->completed) continue;
        const auto* sr = obj->GetComponent<engine::SpriteRenderer>();
        if (!sr || !sr->sprite) continue;
        const Vector3 target = egg->splat->transform().position();
        const Vector3 at = obj->transform().position();
        auto flight = std::find_if(flights_.begin(), flights_.end(), [&](const Flight& f) { return f.egg == egg; });
        if (flight == flights_.end()) {
            // The egg's position at first sight stands for the thrower's, and the distance
            // recorded here is the whole way that later frames measure against.
            flights_.push_back({egg, ThrowerOnScreen(at), (target - at).magnitude()});
            flight = flights_.end() - 1;
        }
        const float left = (target - at).magnitude();
        // With a recorded distance of 8 and 2 left, t is 1 - 2/8 = 0.75. A zero distance puts the
        // picture straight on the target.
        const float t = flight->distance > 0 ? std::clamp(1.0f - left / flight->distance, 0.0f, 1.0f) : 1.0f;
        const Vector2 to = uiCamera->WorldToScreenPoint(target).xy();
        engine::Image& pic = Picture(*eggLayer, eggPictures_, e++);
        pic.gameObject().SetActive(true);
        pic.sprite = sr->sprite;
        pic.color = sr->color;
        const Vector3 scale = obj->transform().localScale();
        const Vector2 size = sr->sprite->worldSize() * ppu;
        Place(pic, flight->from + (to - flight->from) * t, {size.x * std::fabs(scale.x), size.y * std::fabs(scale.y)});
        pic.transform().SetLocalEulerAngles({0, 0, obj->transform().localEulerAngles().z});
    }
    for (std::size_t i = e; i < eggPictures_.size(); ++i) eggPictures_[i]->gameObject().SetActive(false);
    shownEggs_ = static_cast<int>(e);
}

}  // namespace game
