#pragma once
// The scene's UI selection and pointer handling. It holds the selected control, sends
// move and submit events to it, calls selection handlers, and turns this frame's pointers
// (mouse and touches) into enter, exit, down, up, click and drag events on UI elements.
#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/PointerInput.h"

namespace engine {

class EventSystem final : public ComponentOf<EventSystem> {
public:
    /// Selected when the scene starts.
    Ref<GameObject> firstSelectedGameObject;
    /// Whether Move and Submit do anything.
    bool sendNavigationEvents = true;

    EventSystem() = default;
    EventSystem(const EventSystem& other);
    ~EventSystem() override;

    /// The most recently enabled event system.
    static EventSystem* current();

    GameObject* currentSelectedGameObject() const { return selected_.get(); }
    /// Changes the selection: deselect handlers on the old object, select handlers on the new.
    /// A request made from inside a select or deselect handler is applied right after it.
    void SetSelectedGameObject(GameObject* go);
    /// Sends a move to the selected control (its handlers, then its navigation).
    void Move(MoveDirection dir);
    /// Submits the selected control (a button clicks). False when nothing took it.
    bool Submit();

    /// Whether the pointer (the mouse, or the touch with that id) is over a UI element that
    /// takes pointer hits.
    bool IsPointerOverGameObject(int pointerId = -1) const;
    /// The topmost UI element that takes pointer hits at a screen point (pixels, bottom left).
    static GameObject* RaycastTop(Vector2 screen);

    /// Handles one pointer's sample (Update does this for every sample of the frame).
    void ProcessPointer(const PointerSample& p);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Start() override;
    void Update() override;
    void RemapReferences(const ObjectMap& map) override;

private:
    struct PointerTrack {
        Ref<GameObject> entered;
        Ref<GameObject> pressed;
        Vector2 pressPosition;
        Vector2 lastPosition;
        /// A sample of this pointer came before: only then can it be said to have moved.
        bool seen = false;
        /// The mouse moved or pressed since the scene opened: only then does it hover.
        bool moved = false;
    };
    /// The mouse moved onto (or over) a control: that control becomes the selection.
    void FollowPointer(const PointerSample& p, PointerTrack& track, GameObject* enter, bool entered);
    void ApplySelection(GameObject* go);
    void Unregister();

    Ref<GameObject> selected_;
    std::map<int, PointerTrack> pointers_;
    bool selecting_ = false;
    bool hasPendingSelection_ = false;
    Ref<GameObject> pendingSelection_;
    bool registered_ = false;
};

}  // namespace engine
