#pragma once
// Turns horizontal finger swipes into scrolling of the level carousel and notes the time of
// every swipe, so that the lift ending a swipe is not taken for a tap. Distances are shares of
// the screen, never bare pixels, so a swipe is the same gesture at every pixel density: the
// first swipe of a touch is a short travel (a share of the screen's height), and a drag that
// goes on moves one more item each time the finger travels the distance between two items of
// the carousel on the screen, however the device slices the motion into events.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {
class Carousel;
}

namespace game {

class SwipeDetector final : public engine::ComponentOf<SwipeDetector> {
public:
    /// Where the current swipe started (moved on by each swipe made), pixels.
    engine::Vector2 fingerUp;
    /// The latest finger position, pixels.
    engine::Vector2 fingerDown;
    /// Judge swipes only when a finger lifts.
    bool detectSwipeOnlyAfterRelease = false;
    /// Least travel along an axis that counts as a swipe, as a share of the screen's height
    /// (20 pixels on a 1080-pixel screen).
    static constexpr float kStartShare = 1.0f / 54.0f;
    /// The carousel the swipes scroll; its items' spacing on the screen is the travel of each
    /// further swipe in one drag (without it, a third of the screen's width).
    engine::Ref<engine::Carousel> carousel;

    void Update() override;
    void RemapReferences(const engine::ObjectMap& map) override;

    void checkSwipe();
    float verticalMove() const;
    float horizontalValMove() const;
    /// The travel the next swipe of this touch needs, pixels.
    float NextSwipeTravel() const;
    /// The distance between two of the carousel's items on the screen, pixels.
    float ItemTravel() const;
    void OnSwipeUp();
    void OnSwipeDown();
    void OnSwipeLeft();
    void OnSwipeRight();
    /// The game manager's lastSwipeAction = game time.
    void RegisterSwipe();

private:
    /// Swipes made by the current touch.
    int swipes_ = 0;
};

}  // namespace game
