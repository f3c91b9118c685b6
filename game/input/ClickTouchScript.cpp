/*
 * Turns taps and mouse clicks on a carousel item into carousel moves or item-clicked events.
 * Update polls for a lifted finger, while the pointer handlers serve the mouse and skip touches,
 * so that one tap is not handled twice. Both paths do nothing while the carousel moves, dispatch
 * directly when it is bounded, and otherwise try the arrows before centring or opening the item.
 */
#include "game/input/ClickTouchScript.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Carousel.h"
#include "engine/ui/EventSystem.h"
#include "game/core/GameManager.h"

namespace game {

using engine::Input;

void ClickTouchScript::Start() {
    if (!carousel) carousel = gameObject().GetComponentInParent<engine::Carousel>();
}

std::string ClickTouchScript::PartNameAt(engine::Vector2 screen) const {
    if (!carousel) return {};
    engine::GameObject* hit = engine::EventSystem::RaycastTop(screen);
    // The topmost element may be a picture inside an item: the item is what was touched.
    for (engine::Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent()) {
        engine::GameObject& go = t->gameObject();
        if (carousel->IndexOf(&go) >= 0 || &go == carousel->nextButton.get() || &go == carousel->backButton.get())
            return go.name;
    }
    return {};
}

bool ClickTouchScript::HandleArrow(const std::string& name) {
    // With the arrows switched off no name matches, and the caller goes on to treat the object as
    // an item.
    if (!carousel->showButtons) return false;
    if (engine::GameObject* next = carousel->nextButton.get(); next && name == next->name) {
        carousel->Next();
        return true;
    }
    if (engine::GameObject* back = carousel->backButton.get(); back && name == back->name) {
        carousel->Previous();
        return true;
    }
    return false;
}

void ClickTouchScript::Update() {
    if (!carousel || Input::touchCount() < 1) return;
    const engine::Touch& touch = Input::GetTouch(0);
    if (touch.phase != engine::TouchPhase::Ended) return;
    GameManager* gm = GameManager::instance;
    // After a swipe at 10.0 a lift at 10.4 is dropped, and one at 10.5 counts again.
    if (gm && engine::Time::time() < gm->lastSwipeAction + kSwipeGrace) return;
    const std::string hitName = PartNameAt(touch.position);
    // Every item polls the same touch, so each acts only when the part under the finger bears its
    // own name.
    if (hitName.empty() || hitName != gameObject().name) return;
    engine::Debug::DevLog(hitName + " touched");
    if (carousel->isMoving()) return;
    const int index = carousel->IndexOf(&gameObject());
    if (carousel->bounded) {
        carousel->DispatchItemClicked(index);
        return;
    }
    if (HandleArrow(hitName)) return;
    if (carousel->currentIndex() != index)
        carousel->MoveToItem(index);
    else
        carousel->DispatchItemClicked(carousel->currentIndex());
}

void ClickTouchScript::OnPointerDown(const engine::PointerEventData& e) {
    if (e.isTouch) return;  // fingers take the tap path
    downPos = e.position;
}

void ClickTouchScript::OnPointerUp(const engine::PointerEventData& e) {
    if (e.isTouch || !carousel) return;
    upPos = e.position;
    if (carousel->isMoving()) return;
    const int index = carousel->IndexOf(&gameObject());
    // The comparison is exact: a single pixel of movement makes it a drag.
    const bool moved = !(upPos == downPos);
    if (carousel->bounded) {
        if (!moved) carousel->DispatchItemClicked(index);
        return;
    }
    if (HandleArrow(gameObject().name)) return;
    // A drag released on the centred item moves to that item again instead of opening it.
    if (carousel->currentIndex() != index || moved)
        carousel->MoveToItem(index);
    else
        carousel->DispatchItemClicked(carousel->currentIndex());
}

}  // namespace game
