#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiDrawList.h"

namespace engine {
namespace {

std::vector<EventSystem*>& registry() {
    static std::vector<EventSystem*> all;
    return all;
}

/// The object itself or the nearest parent with a component of handler type H.
template <class H>
GameObject* HandlerObject(GameObject* go) {
    for (Transform* t = go ? &go->transform() : nullptr; t; t = t->parent())
        if (!t->gameObject().GetComponents<H>().empty()) return &t->gameObject();
    return nullptr;
}

template <class H, class F>
void Send(GameObject* go, F&& call, bool evenIfHidden = false) {
    if (!go || go->isDestroyed()) return;
    for (H* h : go->GetComponents<H>()) {
        auto* c = dynamic_cast<Component*>(h);
        if (c && !evenIfHidden && !c->isActiveAndEnabled()) continue;
        call(*h);
    }
}

GameObject* PressTarget(GameObject* hit) {
    if (GameObject* down = HandlerObject<IPointerDownHandler>(hit)) return down;
    return HandlerObject<IPointerClickHandler>(hit);
}

}  // namespace

EventSystem::EventSystem(const EventSystem& other)
    : ComponentOf<EventSystem>(other),
      firstSelectedGameObject(other.firstSelectedGameObject),
      sendNavigationEvents(other.sendNavigationEvents) {}

EventSystem::~EventSystem() { Unregister(); }

EventSystem* EventSystem::current() {
    auto& all = registry();
    return all.empty() ? nullptr : all.back();
}

void EventSystem::OnEnable() {
    if (!registered_) registry().push_back(this);
    registered_ = true;
}

void EventSystem::Unregister() {
    if (registered_) std::erase(registry(), this);
    registered_ = false;
}

void EventSystem::OnDisable() { Unregister(); }
void EventSystem::OnDestroy() { Unregister(); }

void EventSystem::RemapReferences(const ObjectMap& map) { map.Remap(firstSelectedGameObject); }

void EventSystem::Start() {
    if (!selected_ && firstSelectedGameObject) SetSelectedGameObject(firstSelectedGameObject.get());
}

void EventSystem::SetSelectedGameObject(GameObject* go) {
    if (selecting_) {
        // A handler asked for another selection: apply it once the current change is done.
        hasPendingSelection_ = true;
        pendingSelection_.Reset(go);
        return;
    }
    ApplySelection(go);
    for (int guard = 0; hasPendingSelection_ && guard < 8; ++guard) {
        hasPendingSelection_ = false;
        ApplySelection(pendingSelection_.get());
    }
    hasPendingSelection_ = false;
}

void EventSystem::ApplySelection(GameObject* go) {
    GameObject* old = selected_.get();
    if (old == go) return;
    selecting_ = true;
    selected_.Reset(go);
    // A control hidden while selected (its panel closed for a question) still hears that it
    // lost the selection, or it would come back looking selected next to the new one.
    Send<IDeselectHandler>(
        old, [](IDeselectHandler& h) { h.OnDeselect(); }, true);
    Send<ISelectHandler>(go, [](ISelectHandler& h) { h.OnSelect(); });
    selecting_ = false;
}

void EventSystem::Move(MoveDirection dir) {
    GameObject* go = selected_.get();
    if (!sendNavigationEvents || !go || dir == MoveDirection::None) return;
    AxisEventData e;
    e.moveDir = dir;
    Send<IMoveHandler>(go, [&](IMoveHandler& h) { h.OnMove(e); });
}

bool EventSystem::Submit() {
    GameObject* go = selected_.get();
    if (!sendNavigationEvents || !go || !go->activeInHierarchy()) return false;
    bool taken = false;
    Send<ISubmitHandler>(go, [&](ISubmitHandler& h) {
        h.OnSubmit();
        taken = true;
    });
    return taken;
}

GameObject* EventSystem::RaycastTop(Vector2 screen) {
    const UiDrawItem* hit = UiDrawList::HitTest(screen);
    return hit ? hit->object : nullptr;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    for (const PointerSample& p : PointerInput::Samples())
        if (p.id == pointerId || (pointerId == -1 && p.isTouch)) return RaycastTop(p.position) != nullptr;
    return false;
}

void EventSystem::ProcessPointer(const PointerSample& p) {
    PointerTrack& track = pointers_[p.id];
    PointerEventData e;
    e.pointerId = p.id;
    e.position = p.position;
    e.pressPosition = track.pressPosition;
    e.isTouch = p.isTouch;
    GameObject* hit = RaycastTop(p.position);

    // A finger only hovers while it touches; the mouse hovers all the time once it has moved or
    // pressed in this scene. Resting where the scene opened it enters nothing: it would light a
    // control beside the scene's first selection, or show that control's details under it.
    if (!p.isTouch && track.seen && (!(p.position == track.lastPosition) || p.pressedThisFrame)) track.moved = true;
    const bool stillSinceOpening = !p.isTouch && !track.moved;
    GameObject* enter = (p.isTouch && !p.held && !p.pressedThisFrame) || stillSinceOpening
                            ? nullptr
                            : HandlerObject<IPointerEnterHandler>(hit);
    const bool entered = enter != track.entered.get();
    if (entered) {
        Send<IPointerExitHandler>(track.entered.get(), [&](IPointerExitHandler& h) { h.OnPointerExit(e); });
        track.entered.Reset(enter);
        Send<IPointerEnterHandler>(enter, [&](IPointerEnterHandler& h) { h.OnPointerEnter(e); });
    }
    FollowPointer(p, track, enter, entered);

    if (p.pressedThisFrame) {
        track.pressPosition = e.pressPosition = p.position;
        GameObject* target = PressTarget(hit);
        track.pressed.Reset(target);
        Send<IPointerDownHandler>(target, [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
    } else if (p.held && track.pressed && !(p.position == track.lastPosition)) {
        Send<IDragHandler>(track.pressed.get(), [&](IDragHandler& h) { h.OnDrag(e); });
    }

    if (p.releasedThisFrame) {
        GameObject* pressed = track.pressed.get();
        Send<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
        // A click needs the press and the release on the same clickable element.
        GameObject* clickPressed = HandlerObject<IPointerClickHandler>(pressed);
        if (clickPressed && clickPressed == HandlerObject<IPointerClickHandler>(hit))
            Send<IPointerClickHandler>(clickPressed, [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
        track.pressed.Reset(nullptr);
        if (p.isTouch) {
            Send<IPointerExitHandler>(track.entered.get(), [&](IPointerExitHandler& h) { h.OnPointerExit(e); });
            track.entered.Reset(nullptr);
        }
    }
    track.lastPosition = p.position;
    track.seen = true;
}

void EventSystem::FollowPointer(const PointerSample& p, PointerTrack& track, GameObject* enter, bool entered) {
    // Only the mouse hovers; a finger selects by pressing. A mouse resting where the scene
    // opened leaves the scene's own first selection alone, and a drag keeps its control.
    if (p.isTouch || !track.seen || p.position == track.lastPosition) return;
    if (p.held && track.pressed) return;
    auto* s = enter ? enter->GetComponent<Selectable>() : nullptr;
    if (!s || !s->IsInteractable() || selected_.get() == enter) return;
    // Moving inside a control whose selection was cleared on purpose (a tapped arrow lets
    // go of it) does not take it back; entering it again does.
    if (!entered && !selected_) return;
    SetSelectedGameObject(enter);
}

void EventSystem::Update() {
    if (current() != this) return;                 // one event system handles the pointers
    const auto samples = PointerInput::Samples();  // a copy: handlers may change scenes
    for (const PointerSample& p : samples) ProcessPointer(p);
}

}  // namespace engine
