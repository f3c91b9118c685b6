#include "game/input/SwipeDetector.h"

#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/core/GameManager.h"

namespace game {

using engine::Input;
using engine::TouchPhase;

void SwipeDetector::Update() {
    for (int i = 0; i < Input::touchCount(); ++i) {
        const engine::Touch touch = Input::GetTouch(i);
        if (touch.phase == TouchPhase::Began) {
            fingerUp = fingerDown = touch.position;
        } else if (touch.phase == TouchPhase::Moved) {
            if (detectSwipeOnlyAfterRelease) continue;
            fingerDown = touch.position;
            checkSwipe();
        } else if (touch.phase == TouchPhase::Ended) {
            fingerDown = touch.position;
            checkSwipe();
        }
    }
}

float SwipeDetector::verticalMove() const { return std::fabs(fingerDown.y - fingerUp.y); }
float SwipeDetector::horizontalValMove() const { return std::fabs(fingerDown.x - fingerUp.x); }

void SwipeDetector::checkSwipe() {
    const float vertical = verticalMove();
    const float horizontal = horizontalValMove();
    if (vertical > SWIPE_THRESHOLD && vertical > horizontal) {
        if (fingerDown.y > fingerUp.y)
            OnSwipeUp();
        else
            OnSwipeDown();
        fingerUp = fingerDown;
    } else if (horizontal > SWIPE_THRESHOLD && horizontal > vertical) {
        if (fingerDown.x > fingerUp.x)
            OnSwipeRight();
        else
            OnSwipeLeft();
        fingerUp = fingerDown;
    }
    // Otherwise the reference point stays, so slow travel keeps adding up.
}

void SwipeDetector::OnSwipeUp() {
    engine::Debug::DevLog("Swipe UP");
    RegisterSwipe();
}

void SwipeDetector::OnSwipeDown() {
    engine::Debug::DevLog("Swipe Down");
    RegisterSwipe();
}

void SwipeDetector::OnSwipeLeft() {
    engine::Debug::DevLog("Swipe Left");
    RegisterSwipe();
    if (GameManager::instance) GameManager::instance->router.LevelSelectScroll(true);
}

void SwipeDetector::OnSwipeRight() {
    engine::Debug::DevLog("Swipe Right");
    RegisterSwipe();
    if (GameManager::instance) GameManager::instance->router.LevelSelectScroll(false);
}

void SwipeDetector::RegisterSwipe() {
    if (GameManager::instance) GameManager::instance->lastSwipeAction = engine::Time::time();
}

}  // namespace game
