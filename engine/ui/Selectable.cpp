/*
 * Keeps the list of enabled controls, derives a control's look from a few flags, and finds where a
 * move should take the selection. Pointer and selection handlers set the flags, and the look is
 * worked out afresh on each query, so there is no stored state to keep in step. Select() does not
 * set selected_ itself: it asks the current EventSystem, and the flag follows when OnSelect or
 * OnDeselect is called. The automatic search runs over the same registry that OnEnable and
 * OnDisable maintain.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>
#include <limits>
#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {
// Holds plain pointers it does not own, so a control must leave before its memory goes. Enabling
// or disabling a control changes this vector, which can invalidate a loop running over it.
std::vector<Selectable*>& registry() {
    static std::vector<Selectable*> all;
    return all;
}
}  // namespace

// Leaves out hovered_, pressed_, selected_ and registered_, which start false in the copy. A
// copied registered_ of true would make OnEnable skip the copy, and it would never enter the
// registry. A new setting has to be added to this list by hand.
Selectable::Selectable(const Selectable& other)
    : Component(other),
      IPointerEnterHandler(other),
      IPointerExitHandler(other),
      IPointerDownHandler(other),
      IPointerUpHandler(other),
      ISelectHandler(other),
      IDeselectHandler(other),
      IMoveHandler(other),
      interactable(other.interactable),
      navigation(other.navigation),
      targetGraphic(other.targetGraphic),
      spriteState(other.spriteState),
      colors(other.colors) {}

Selectable::~Selectable() { Unregister(); }

const std::vector<Selectable*>& Selectable::allSelectables() { return registry(); }

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = gameObject().GetComponent<Image>();
}

void Selectable::OnEnable() {
    if (!registered_) registry().push_back(this);
    registered_ = true;
}

// May be called repeatedly: disabling, destroying and the destructor all come here, and
// registered_ lets only the first search the list.
void Selectable::Unregister() {
    if (registered_) std::erase(registry(), this);
    registered_ = false;
}

void Selectable::OnDisable() {
    Unregister();
    // Without this a control disabled while held would come back looking pressed. selected_ is
    // left to OnDeselect.
    hovered_ = pressed_ = false;
}

void Selectable::OnDestroy() { Unregister(); }

// A new Ref field in this class or in Navigation needs its own line here, or it is left out of the
// remapping.
void Selectable::RemapReferences(const ObjectMap& map) {
    map.Remap(targetGraphic);
    map.Remap(navigation.selectOnUp);
    map.Remap(navigation.selectOnDown);
    map.Remap(navigation.selectOnLeft);
    map.Remap(navigation.selectOnRight);
}

// The control's own flags come first and can spare the walk up the parents. One enabled
// CanvasGroup with interactable off, on this object or any ancestor, is enough to refuse; a group
// nearer the control cannot lift that.
bool Selectable::IsInteractable() const {
    if (!interactable || !isActiveAndEnabled()) return false;
    // An exact type test per component: this runs for every button in every frame's draw list.
    for (const Transform* t = &transform(); t; t = t->parent())
        for (auto& c : t->gameObject().components())
            if (const Component& component = *c; typeid(component) == typeid(CanvasGroup) && c->enabled() &&
                                                 !static_cast<const CanvasGroup&>(*c).interactable)
                return false;
    return true;
}

// The order of the tests is the priority: a control both pressed and selected shows Pressed, and
// one that is not interactable shows Disabled whatever its flags say.
Selectable::SelectionState Selectable::currentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pressed_) return SelectionState::Pressed;
    if (selected_) return SelectionState::Selected;
    // The pointer moves the selection, so a hovered control that is not selected lost it to
    // the keys: it glows only while nothing else is selected, and one control looks chosen.
    if (hovered_ && !SelectionElsewhere()) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

SpriteRef Selectable::SpriteFor(SelectionState state, const SpriteRef& normal) const {
    const SpriteState& s = spriteState;
    switch (state) {
        case SelectionState::Normal: return normal;
        case SelectionState::Highlighted: return s.highlightedSprite ? s.highlightedSprite : normal;
        case SelectionState::Pressed: return s.pressedSprite ? s.pressedSprite : normal;
        case SelectionState::Selected:
            return s.selectedSprite ? s.selectedSprite : s.highlightedSprite ? s.highlightedSprite : normal;
        case SelectionState::Disabled: return s.disabledSprite ? s.disabledSprite : normal;
    }
    return normal;
}

Color Selectable::TintFor(SelectionState state) const {
    switch (state) {
        case SelectionState::Normal: return colors.normalColor;
        case SelectionState::Highlighted: return colors.highlightedColor;
        case SelectionState::Pressed: return colors.pressedColor;
        case SelectionState::Selected: return colors.selectedColor;
        case SelectionState::Disabled: return colors.disabledColor;
    }
    return colors.normalColor;
}

// False when there is no event system or nothing is selected, which is what lets a hovered control
// glow.
bool Selectable::SelectionElsewhere() const {
    const EventSystem* es = EventSystem::current();
    const GameObject* sel = es ? es->currentSelectedGameObject() : nullptr;
    return sel && sel != &gameObject();
}

void Selectable::Select() {
    if (auto* es = EventSystem::current()) es->SetSelectedGameObject(&gameObject());
}

// The first switch picks the explicit target and the search vector together. A direction of None
// returns there, so target is set by the time the mode is examined.
Selectable* Selectable::FindSelectable(MoveDirection dir) const {
    const Ref<Selectable>* target = nullptr;
    Vector2 v;
    switch (dir) {
        case MoveDirection::Left:
            target = &navigation.selectOnLeft;
            v = {-1, 0};
            break;
        case MoveDirection::Right:
            target = &navigation.selectOnRight;
            v = {1, 0};
            break;
        case MoveDirection::Up:
            target = &navigation.selectOnUp;
            v = {0, 1};
            break;
        case MoveDirection::Down:
            target = &navigation.selectOnDown;
            v = {0, -1};
            break;
        case MoveDirection::None: return nullptr;
    }
    switch (navigation.mode) {
        case Navigation::Mode::None: return nullptr;
        case Navigation::Mode::Explicit: return target->get();
        case Navigation::Mode::Automatic: return FindAutomatic(v);
    }
    return nullptr;
}

Selectable* Selectable::FindSelectableOnLeft() const { return FindSelectable(MoveDirection::Left); }
Selectable* Selectable::FindSelectableOnRight() const { return FindSelectable(MoveDirection::Right); }
Selectable* Selectable::FindSelectableOnUp() const { return FindSelectable(MoveDirection::Up); }
Selectable* Selectable::FindSelectableOnDown() const { return FindSelectable(MoveDirection::Down); }

Selectable* Selectable::FindAutomatic(Vector2 dir) const {
    // The control ahead that is most in line and nearest: score = cos(angle) / distance.
    const Vector2 from = RectTransform::FrameOf(gameObject()).world().center();
    Selectable* best = nullptr;
    float bestScore = -std::numeric_limits<float>::infinity();
    for (Selectable* s : registry()) {
        if (s == this || !s->IsInteractable() || s->navigation.mode == Navigation::Mode::None) continue;
        const Vector2 d = RectTransform::FrameOf(s->gameObject()).world().center() - from;
        const float along = d.x * dir.x + d.y * dir.y;
        // Drops controls behind or exactly sideways, and also one with the same centre, whose
        // squared distance of zero would become the divisor below.
        if (along <= 0) continue;
        // along is distance times cosine, so dividing by the squared distance leaves cosine over
        // distance. Moving right, a control at offset (100, 0) scores 100 / 10000 = 0.01 and beats
        // a nearer one at (60, 60), which scores 60 / 7200, about 0.0083.
        const float score = along / d.sqrMagnitude();
        // Strictly greater, so on a tie the control that was enabled first wins.
        if (score > bestScore) {
            bestScore = score;
            best = s;
        }
    }
    return best;
}

void Selectable::OnPointerEnter(const PointerEventData&) { hovered_ = true; }
void Selectable::OnPointerExit(const PointerEventData&) {
    hovered_ = false;
    // Leaving ends the press as well, and coming back with the button still held does not restore
    // it, since entering sets only hovered_.
    pressed_ = false;
}

void Selectable::OnPointerDown(const PointerEventData&) {
    if (!IsInteractable()) return;
    pressed_ = true;
    Select();
}

void Selectable::OnPointerUp(const PointerEventData&) { pressed_ = false; }
void Selectable::OnSelect() { selected_ = true; }
void Selectable::OnDeselect() { selected_ = false; }

void Selectable::OnMove(AxisEventData& e) {
    if (e.used) return;
    Selectable* next = FindSelectable(e.moveDir);
    // A target that is hidden or disabled is no target: the selection stays.
    if (!next || !next->isActiveAndEnabled()) return;
    // Set only once a target is accepted, so a move that leads nowhere stays unused.
    e.used = true;
    next->Select();
}

}  // namespace engine
