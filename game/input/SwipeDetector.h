#pragma once
// Turns horizontal finger swipes into scrolling of the level carousel and notes the time of
// every swipe, so that the lift ending a swipe is not taken for a tap. One long drag makes
// several swipes: the reference point follows the finger after each one.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

class SwipeDetector final : public engine::ComponentOf<SwipeDetector> {
public:
    /// Where the current swipe started, pixels.
    engine::Vector2 fingerUp;
    /// The latest finger position, pixels.
    engine::Vector2 fingerDown;
    /// Judge swipes only when a finger lifts.
    bool detectSwipeOnlyAfterRelease = false;
    /// Least travel along an axis that counts as a swipe, pixels.
    float SWIPE_THRESHOLD = 20;

    void Update() override;

    void checkSwipe();
    float verticalMove() const;
    float horizontalValMove() const;
    void OnSwipeUp();
    void OnSwipeDown();
    void OnSwipeLeft();
    void OnSwipeRight();
    /// The game manager's lastSwipeAction = game time.
    void RegisterSwipe();
};

}  // namespace game
