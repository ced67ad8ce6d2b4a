#pragma once
#include <map>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RaycastResult.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

struct Touch;

// Turns the frame's input into UI events. Each frame (in its EachFrame) the current event
// system raycasts every touch, or the mouse when one is present, and delivers pointer
// enter/exit, down/up/click, drag (begin, drag, end, drop) and scroll to the nearest handler
// up the hierarchy from the object hit; drags go to the nearest drag handler above the press
// (a scroll view holding a button takes the drag, and the button then gets no click). The
// device back button (Escape) raises `BackButton`. Creating one also lets the host simulator
// tap objects by path through it.
class EventSystem : public UIBehaviour {
public:
    EventSystem() = default;
    EventSystem(const EventSystem& other);
    ~EventSystem() override;

    // The first enabled event system (null when there is none).
    static EventSystem* Current();
    static void SetCurrent(EventSystem* eventSystem);

    SceneObject* CurrentSelectedGameObject() const { return _selected.Get(); }
    // Deselects the previous selection and selects `object` (null clears).
    void SetSelectedGameObject(SceneObject* object, BaseEventData* eventData = nullptr);
    bool AlreadySelecting() const { return _selecting; }
    SceneObject* FirstSelectedGameObject() const { return _firstSelected.Get(); }
    void SetFirstSelectedGameObject(SceneObject* object) { _firstSelected = object; }
    bool SendNavigationEvents() const { return _sendNavigationEvents; }
    void SetSendNavigationEvents(bool v) { _sendNavigationEvents = v; }
    // Pixels a pointer must move from its press before a drag begins.
    int PixelDragThreshold() const { return _pixelDragThreshold; }
    void SetPixelDragThreshold(int pixels) { _pixelDragThreshold = pixels; }

    // Whether the pointer (-1: the mouse; else a touch's finger id) is over a UI object. Before
    // this frame's events are processed it raycasts the pointer's present position.
    bool IsPointerOverGameObject(int pointerId = -1) const;

    // Every raycast target under the point, topmost first.
    void RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& raycastResults) const;
    std::vector<RaycastResult> RaycastAll(Vector2 screenPosition) const;

    // A pointer click delivered straight to `target`'s own handlers; true when one handled it.
    bool SendClick(SceneObject& target);
    bool SendClick(SceneObject& target, PointerEventData& eventData);
    // A finger tap at the centre of `target`'s rect: down, up and click through the normal
    // hit-testing, so a panel covering the target takes the tap. True when the tap landed on
    // the target or inside it.
    bool Tap(SceneObject& target);
    // Whether a tap on `target` now would land on it or inside it (nothing covers its centre).
    bool IsTapLanding(SceneObject& target) const;

    // The pointer state of a pointer id, or null.
    const PointerEventData* GetPointerData(int pointerId) const;

    // The device back button was pressed this frame.
    Delegate<void()> BackButton;

    // Processes this frame's input (the EachFrame of the current event system).
    void Process();

protected:
    void WhenCreated() override;
    void WhenEnabled() override;
    void WhenDisabled() override;
    void EachFrame() override;

private:
    PointerEventData& PointerData(int id, bool& created);
    void RaycastFirst(PointerEventData& data) const;
    void ProcessTouch(const Touch& touch);
    void ProcessMouse();
    void ProcessPress(PointerEventData& data, bool pressed, bool released, bool isTouch);
    void ProcessMove(PointerEventData& data);
    void ProcessDrag(PointerEventData& data);
    void HandlePointerExitAndEnter(PointerEventData& data, SceneObject* newEnterTarget);
    void DeselectIfSelectionChanged(SceneObject* currentOverGo, BaseEventData& data);
    bool LiveRaycastHits(Vector2 position) const;

    std::map<int, PointerEventData> _pointerData;
    Ref<SceneObject> _selected;
    Ref<SceneObject> _firstSelected;
    bool _selecting = false;
    bool _sendNavigationEvents = true;
    int _pixelDragThreshold = 10;
    long long _processedFrame = -1;
};

}  // namespace engine
