#pragma once
// A row of items (world objects or UI elements) that scrolls so the current item sits at
// the carousel's position. Moves ease over a short time on game time. Bounded carousels
// stop at either end; unbounded ones wrap round. Tapping an item centres it; tapping the
// centred item (or Submit) raises onItemClicked.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class GameObject;

class Carousel final : public ComponentOf<Carousel> {
public:
    std::vector<Ref<GameObject>> items;
    /// Distance between item centres: world units for world items, UI units for UI items.
    float spacing = 4;
    bool bounded = true;
    /// Whether the next and back arrows are shown at all.
    bool showButtons = true;
    Ref<GameObject> nextButton;
    Ref<GameObject> backButton;
    float moveDuration = 0.35f;
    Ease ease = Ease::OutQuad;
    /// The item centred when the carousel starts (unless a move was asked for before).
    int startIndex = 0;
    /// Taps and clicks on items and world arrows are handled here; turn off where the
    /// scene handles them itself.
    bool handlePointerInput = true;
    /// How far (pixels) a pointer may drift between press and release and still tap.
    float tapSlop = 12;

    /// (index, item) of a clicked item.
    UiEvent<int, GameObject*> onItemClicked;
    UiEvent<int> onIndexChanged;

    int currentIndex() const { return current_; }
    bool isMoving() const { return moving_; }
    int itemCount() const { return static_cast<int>(items.size()); }
    /// -1 when the object is not one of the items.
    int IndexOf(const GameObject* item) const;
    GameObject* ItemAt(int index) const;
    /// Where the row stands, in items (fractional while moving).
    float scrollPosition() const { return offset_; }

    /// Centres item `index` (clamped when bounded, wrapped when not).
    void MoveToItem(int index, bool animate = true);
    void Next();
    void Previous();
    /// Raises onItemClicked for an item (nothing for an index out of range).
    void DispatchItemClicked(int index);
    /// Clicks the current item.
    void Submit() { DispatchItemClicked(current_); }
    /// Shows each arrow exactly when it leads somewhere.
    void UpdateButtons();

    void Start() override;
    void Update() override;
    void RemapReferences(const ObjectMap& map) override;

private:
    int Wrap(int index) const;
    float Delta(float from, float to) const;
    void Layout();
    void HandlePointer();
    GameObject* HitAt(Vector2 screen) const;
    bool Hits(const GameObject& go, Vector2 screen) const;

    int current_ = 0;
    float offset_ = 0;
    float from_ = 0;
    float to_ = 0;
    float elapsed_ = 0;
    bool moving_ = false;
    bool positioned_ = false;
    bool pressing_ = false;
    int pressId_ = -1;
    Vector2 pressPos_;
    Ref<GameObject> pressTarget_;
};

}  // namespace engine
