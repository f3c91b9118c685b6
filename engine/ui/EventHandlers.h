#pragma once
// What UI events a component can receive. A component implements the handler interfaces
// it needs; the EventSystem finds them on the object the event is for.
#include "engine/core/Math.h"

namespace engine {

class GameObject;

enum class MoveDirection { Left, Up, Right, Down, None };

struct PointerEventData {
    /// -1 for the mouse, the finger id for touches.
    int pointerId = -1;
    /// Pixels, origin bottom left.
    Vector2 position;
    Vector2 pressPosition;
    bool isTouch = false;
};

struct AxisEventData {
    MoveDirection moveDir = MoveDirection::None;
    /// Set by a handler that has dealt with the move, so navigation does not also run.
    bool used = false;
};

class ISelectHandler {
public:
    virtual ~ISelectHandler() = default;
    virtual void OnSelect() = 0;
};
class IDeselectHandler {
public:
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect() = 0;
};
class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(const PointerEventData& e) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(const PointerEventData& e) = 0;
};
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& e) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& e) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& e) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& e) = 0;
};
class IMoveHandler {
public:
    virtual ~IMoveHandler() = default;
    virtual void OnMove(AxisEventData& e) = 0;
};
class ISubmitHandler {
public:
    virtual ~ISubmitHandler() = default;
    virtual void OnSubmit() = 0;
};

}  // namespace engine
