#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Vector2.h"
#include "engine/ui/RaycastResult.h"

namespace engine {

class Camera;

// What every UI event carries: whether a handler used it.
class BaseEventData {
public:
    virtual ~BaseEventData() = default;
    bool Used() const { return _used; }
    void Use() { _used = true; }
    void Reset() { _used = false; }

private:
    bool _used = false;
};

// One pointer (a finger or a mouse button) as the event system tracks it. Positions are screen
// pixels. The objects are weak: one destroyed mid-gesture reads as none.
class PointerEventData : public BaseEventData {
public:
    enum class InputButton { Left = 0, Right = 1, Middle = 2 };

    // The object the pointer is over and the objects between it and the root that got enter.
    Ref<SceneObject> pointerEnter;
    std::vector<Ref<SceneObject>> hovered;
    // The object that took the press (its down handler, or failing that its click handler),
    // the object actually hit, the one that will get the click, and the previous press.
    Ref<SceneObject> pointerPress;
    Ref<SceneObject> rawPointerPress;
    Ref<SceneObject> pointerClick;
    Ref<SceneObject> lastPress;
    // The object receiving drag events.
    Ref<SceneObject> pointerDrag;

    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;

    bool eligibleForClick = false;
    int pointerId = -1;  // a touch's finger id; -1, -2, -3 for the mouse buttons
    Vector2 position;
    Vector2 delta;
    Vector2 pressPosition;
    double clickTime = 0;
    int clickCount = 0;
    Vector2 scrollDelta;
    bool useDragThreshold = true;
    bool dragging = false;
    InputButton button = InputButton::Left;

    bool IsPointerMoving() const { return delta.SqrMagnitude() > 0; }
    bool IsScrolling() const { return scrollDelta.SqrMagnitude() > 0; }
    // The cameras of the raycasters that found the entered and the pressed objects.
    Camera* EnterEventCamera() const;
    Camera* PressEventCamera() const;
    // Sets the pressed object, remembering the previous one as the last press.
    void SetPointerPress(SceneObject* object);
};

}  // namespace engine
