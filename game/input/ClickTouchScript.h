#pragma once
// On each item of the level carousel: a tap or a click centres the item, and a tap or a
// click on the centred item opens it. A lift that ends a swipe (or follows one within half a
// second) is no tap, and a mouse release away from its press is a drag, not a click.
// Touches take the tap path; the mouse takes the pointer path.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/EventHandlers.h"

namespace engine {
class Carousel;
class GameObject;
}  // namespace engine

namespace game {

class ClickTouchScript final : public engine::ComponentOf<ClickTouchScript>,
                               public engine::IPointerDownHandler,
                               public engine::IPointerUpHandler {
public:
    /// How long after a swipe a lift is still part of it, seconds of game time.
    static constexpr float kSwipeGrace = 0.5f;

    /// Pointer position when pressed on this item, pixels.
    engine::Vector2 downPos;
    /// Pointer position when released, pixels.
    engine::Vector2 upPos;
    /// The carousel this item belongs to; the nearest one above the item when unset.
    engine::Carousel* carousel = nullptr;

    void Start() override;
    void Update() override;
    void OnPointerDown(const engine::PointerEventData& e) override;
    void OnPointerUp(const engine::PointerEventData& e) override;

    /// The name of the carousel part (an item or an arrow) under a screen point; "" for none.
    std::string PartNameAt(engine::Vector2 screen) const;

private:
    /// Next or back arrow by name; true when the name was one of them and the carousel moved.
    bool HandleArrow(const std::string& name);
};

}  // namespace game
