#pragma once
// Base of the controls that can hold the UI selection (buttons, sliders): interactable
// flag, navigation, and the look of each state (normal, highlighted, pressed, selected,
// disabled) as sprite swaps and colour tints of its target image.
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Sprite.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Navigation.h"

namespace engine {

class Image;
class ObjectMap;

class Selectable : public Component,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public ISelectHandler,
                   public IDeselectHandler,
                   public IMoveHandler {
public:
    enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

    struct SpriteState {
        SpriteRef highlightedSprite;
        SpriteRef pressedSprite;
        /// Falls back to the highlighted sprite, so a keyboard selection always shows.
        SpriteRef selectedSprite;
        SpriteRef disabledSprite;
    };
    struct ColorBlock {
        Color normalColor = Color::white();
        Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
        Color pressedColor{0.78f, 0.78f, 0.78f, 1};
        Color selectedColor{0.96f, 0.96f, 0.96f, 1};
        Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    };

    bool interactable = true;
    Navigation navigation;
    /// The image whose sprite and tint show the state; the image on this object if unset.
    Ref<Image> targetGraphic;
    SpriteState spriteState;
    ColorBlock colors;

    Selectable() = default;
    Selectable(const Selectable& other);
    ~Selectable() override;

    /// Interactable, enabled and on an active object (and no canvas group above forbids it).
    bool IsInteractable() const;
    SelectionState currentSelectionState() const;
    /// The sprite the target image shows now (its own sprite in the normal state).
    SpriteRef StateSprite(const SpriteRef& normal) const { return SpriteFor(currentSelectionState(), normal); }
    Color StateTint() const { return TintFor(currentSelectionState()); }
    SpriteRef SpriteFor(SelectionState state, const SpriteRef& normal) const;
    Color TintFor(SelectionState state) const;
    bool isPointerInside() const { return hovered_; }
    bool isPointerDown() const { return pressed_; }

    /// Makes this control the UI selection.
    void Select();
    Selectable* FindSelectableOnLeft() const;
    Selectable* FindSelectableOnRight() const;
    Selectable* FindSelectableOnUp() const;
    Selectable* FindSelectableOnDown() const;
    Selectable* FindSelectable(MoveDirection dir) const;

    /// Every enabled selectable on an active object, in the order they were enabled.
    static const std::vector<Selectable*>& allSelectables();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void RemapReferences(const ObjectMap& map) override;

    void OnPointerEnter(const PointerEventData& e) override;
    void OnPointerExit(const PointerEventData& e) override;
    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void OnSelect() override;
    void OnDeselect() override;
    /// Navigates along `navigation`; sliders take left and right for their value first.
    void OnMove(AxisEventData& e) override;

private:
    Selectable* FindAutomatic(Vector2 dir) const;
    /// The UI selection is on another control.
    bool SelectionElsewhere() const;
    void Unregister();
    bool hovered_ = false;
    bool pressed_ = false;
    bool selected_ = false;
    bool registered_ = false;
};

}  // namespace engine
