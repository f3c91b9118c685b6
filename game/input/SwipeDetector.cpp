/*
 * Follows touches frame by frame and turns their travel into swipes. Update keeps a reference
 * point and the latest position, and checkSwipe compares the two, picks the dominant axis and
 * calls the matching handler. Each swipe made moves the reference point and raises the count that
 * NextSwipeTravel reads, so the threshold changes within one touch. All four handlers record the
 * time, but only left and right also scroll the level selection.
 */
#include "game/input/SwipeDetector.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/Carousel.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameManager.h"

namespace game {

using engine::Input;
using engine::TouchPhase;

void SwipeDetector::Update() {
    for (int i = 0; i < Input::touchCount(); ++i) {
        const engine::Touch touch = Input::GetTouch(i);
        if (touch.phase == TouchPhase::Began) {
            fingerUp = fingerDown = touch.position;
            swipes_ = 0;
        } else if (touch.phase == TouchPhase::Moved) {
            // fingerDown stays untouched here; the Ended branch sets it before judging the whole
            // drag at once.
            if (detectSwipeOnlyAfterRelease) continue;
            fingerDown = touch.position;
            checkSwipe();
        } else if (touch.phase == TouchPhase::Ended) {
            fingerDown = touch.position;
            checkSwipe();
        }
    }
}

void SwipeDetector::RemapReferences(const engine::ObjectMap& map) { map.Remap(carousel); }

float SwipeDetector::verticalMove() const { return std::fabs(fingerDown.y - fingerUp.y); }
float SwipeDetector::horizontalValMove() const { return std::fabs(fingerDown.x - fingerUp.x); }

float SwipeDetector::ItemTravel() const {
    const auto* rt = carousel ? carousel->gameObject().GetComponent<engine::RectTransform>() : nullptr;
    // Spacing is in canvas units, so the canvas scale turns it into pixels; 0 selects the fallback
    // below.
    const float pixels = rt ? carousel->spacing * rt->Frame().canvasScale : 0.0f;
    return pixels > 0 ? pixels : static_cast<float>(engine::Screen::width()) / 3.0f;
}

float SwipeDetector::NextSwipeTravel() const {
    const float start = static_cast<float>(engine::Screen::height()) * kStartShare;
    // The larger value keeps tightly spaced items from making later swipes easier than the first.
    return swipes_ == 0 ? start : std::max(start, ItemTravel());
}

void SwipeDetector::checkSwipe() {
    const float vertical = verticalMove();
    const float horizontal = horizontalValMove();
    // Exactly equal travel on both axes matches neither branch, so nothing fires.
    if (vertical > NextSwipeTravel() && vertical > horizontal) {
        if (fingerDown.y > fingerUp.y)
            OnSwipeUp();
        else
            OnSwipeDown();
        // Unlike the horizontal branch, this drops any travel beyond the threshold.
        fingerUp = fingerDown;
        ++swipes_;
    } else if (horizontal > NextSwipeTravel() && horizontal > vertical) {
        // Each stretch of travel the finger has covered is one swipe, however few events brought
        // it; what is left over counts towards the next.
        const float way = fingerDown.x > fingerUp.x ? 1.0f : -1.0f;
        // The threshold is read anew each pass because swipes_ grows. With a start of 20 and items
        // 300 apart, 650 pixels leave 630, 330, then 30: three swipes, with 30 carried over.
        for (float left = horizontal; left > NextSwipeTravel();) {
            const float step = NextSwipeTravel();
            if (way > 0)
                OnSwipeRight();
            else
                OnSwipeLeft();
            fingerUp.x += way * step;
            left -= step;
            ++swipes_;
        }
        // Clears the vertical drift, so it cannot build up into a vertical swipe during a long
        // sideways drag.
        fingerUp.y = fingerDown.y;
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
