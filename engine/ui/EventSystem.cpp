/*
 * Turns touches or mouse state into pointer events for scene objects and tracks which object is
 * selected. Each frame the current event system raycasts for a pointer, then runs press, hover and
 * drag handling in that order, keeping the gesture's state in _pointerData between frames.
 * Handlers can disable this object and so drop its pointers, which is why callers look an entry up
 * again before going on. Tap sends a synthetic finger through the same press path, while SendClick
 * calls the click handler directly.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/HostChannel.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {
// Mouse pointers get negative ids, and IsPointerOverGameObject relies on the sign to tell them
// from touches.
constexpr int kMouseLeft = -1, kMouseRight = -2, kMouseMiddle = -3;
constexpr int kTapPointer = -100;  // the host simulator's synthetic finger
constexpr double kMultiClickSeconds = 0.3;

bool IsUnder(const SceneObject* o, const SceneObject* root) {
    for (const Transform* t = o ? o->GetTransform() : nullptr; t; t = t->Parent())
        if (t->GetSceneObject() == root) return true;
    return false;
}

// The topmost raycast result comes first.
bool RaycastComparer(const RaycastResult& a, const RaycastResult& b) {
    // Criteria apply in order, and the first difference decides. Results from different raycasters
    // compare camera depth, then sort order, then render order; after that come sorting layer,
    // sorting order, depth, distance and index. Larger values win except for distance and index:
    // hits at distance 2 and 5 that tie until then put 2 first.
    const BaseRaycaster* ma = a.module.Get();
    const BaseRaycaster* mb = b.module.Get();
    if (ma != mb && ma && mb) {
        Camera* ca = ma->EventCamera();
        Camera* cb = mb->EventCamera();
        if (ca && cb && ca != cb && ca->Depth() != cb->Depth()) return ca->Depth() > cb->Depth();
        if (ma->SortOrderPriority() != mb->SortOrderPriority())
            return ma->SortOrderPriority() > mb->SortOrderPriority();
        if (ma->RenderOrderPriority() != mb->RenderOrderPriority())
            return ma->RenderOrderPriority() > mb->RenderOrderPriority();
    }
    if (a.sortingLayer != b.sortingLayer) return a.sortingLayer > b.sortingLayer;
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
    if (a.depth != b.depth && ma && mb && ma->RootRaycaster() == mb->RootRaycaster())
        return a.depth > b.depth;
    if (a.distance != b.distance) return a.distance < b.distance;
    return a.index < b.index;
}
}  // namespace

EventSystem::EventSystem(const EventSystem& other) = default;
EventSystem::~EventSystem() = default;

// Returns the first active entry of the shared list, so list order sets the priority. Without an
// engine or UI state the result is null.
EventSystem* EventSystem::Current() {
    Engine* e = Engine::CurrentOrNull();
    if (!e) return nullptr;
    auto* ui = e->GetRegistry().Find<detail::UiSystem>();
    if (!ui) return nullptr;
    for (auto& r : ui->eventSystems)
        if (r && r->IsActiveAndEnabled()) return r.Get();
    return nullptr;
}

void EventSystem::SetCurrent(EventSystem* eventSystem) {
    auto& list = detail::Ui().eventSystems;
    detail::UiSystem::Remove(list, eventSystem);
    if (eventSystem) list.insert(list.begin(), Ref<EventSystem>(eventSystem));
}

void EventSystem::WhenCreated() {
    UIBehaviour::WhenCreated();
    // The host simulator taps through whichever event system is current at the time.
    Engine::Current().Host().SetTapHandler([](SceneObject& target) {
        EventSystem* es = EventSystem::Current();
        if (!es) {
            Debug::LogError("tap: no UI event system is running");
            return false;
        }
        return es->Tap(target);
    });
}

void EventSystem::WhenEnabled() {
    Input::EnsureInstalled();
    detail::UiSystem::Add(detail::Ui().eventSystems, this);
}

void EventSystem::WhenDisabled() {
    detail::UiSystem::Remove(detail::Ui().eventSystems, this);
    // Pointers mid-gesture are let go of, so nothing stays pressed or hovered.
    for (auto& [id, data] : _pointerData) {
        HandlePointerExitAndEnter(data, nullptr);
        // Up and end-drag balance the earlier down and begin-drag, but no click or drop is sent,
        // as the gesture was not completed.
        if (data.pointerPress)
            ExecuteEvents::Execute(data.pointerPress.Get(), data, &IPointerUpHandler::OnPointerUp);
        if (data.pointerDrag && data.dragging)
            ExecuteEvents::Execute(data.pointerDrag.Get(), data, &IEndDragHandler::OnEndDrag);
    }
    _pointerData.clear();
}

void EventSystem::EachFrame() {
    // Several event systems may be enabled, but just the current one reads input, so an event is
    // not delivered twice.
    if (Current() != this) return;
    Process();
}

void EventSystem::SetSelectedGameObject(SceneObject* object, BaseEventData* eventData) {
    // A handler that changes the selection from inside these callbacks is refused, since a nested
    // change would mix up the order of the events.
    if (_selecting) {
        Debug::LogError("Attempting to select " + (object ? object->Name() : std::string("null")) +
                        " while already selecting an object.");
        return;
    }
    if (object == _selected.Get()) return;
    BaseEventData local;
    BaseEventData& data = eventData ? *eventData : local;
    _selecting = true;
    Ref<SceneObject> previous = _selected;
    // Stored before the callbacks, so OnDeselect already sees the new selection. It is tested
    // again for OnSelect because the deselect handler may have destroyed it.
    _selected = object;
    if (previous) ExecuteEvents::Execute(previous.Get(), data, &IDeselectHandler::OnDeselect);
    if (_selected) ExecuteEvents::Execute(_selected.Get(), data, &ISelectHandler::OnSelect);
    _selecting = false;
}

void EventSystem::RaycastAll(const PointerEventData& eventData,
                             std::vector<RaycastResult>& raycastResults) const {
    raycastResults.clear();
    auto& ui = detail::Ui();
    ui.UpdateCanvases();
    std::vector<Ref<BaseRaycaster>> raycasters = ui.raycasters;
    for (auto& r : raycasters)
        if (r && r->IsActiveAndEnabled()) r->Raycast(eventData, raycastResults);
    std::stable_sort(raycastResults.begin(), raycastResults.end(), RaycastComparer);
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPosition) const {
    PointerEventData data;
    data.position = screenPosition;
    std::vector<RaycastResult> results;
    RaycastAll(data, results);
    return results;
}

bool EventSystem::LiveRaycastHits(Vector2 position) const {
    return !RaycastAll(position).empty();
}

// Once this frame's input has been processed, the stored hover answers. Before that the stored
// state may be out of date, so a fresh raycast is done at the mouse or touch position.
bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    if (_processedFrame == Engine::Current().FrameCount()) {
        auto it = _pointerData.find(pointerId);
        return it != _pointerData.end() && it->second.pointerEnter;
    }
    if (pointerId < 0) {
        if (!Input::MousePresent()) return false;
        return LiveRaycastHits(Input::MousePosition());
    }
    for (const Touch& t : Input::Touches())
        if (t.fingerId == pointerId) return LiveRaycastHits(t.position);
    return false;
}

const PointerEventData* EventSystem::GetPointerData(int pointerId) const {
    auto it = _pointerData.find(pointerId);
    return it == _pointerData.end() ? nullptr : &it->second;
}

// Finds or adds the pointer's entry; created tells the caller that there is no earlier position to
// measure movement from.
PointerEventData& EventSystem::PointerData(int id, bool& created) {
    auto it = _pointerData.find(id);
    created = it == _pointerData.end();
    if (created) {
        it = _pointerData.emplace(id, PointerEventData{}).first;
        it->second.pointerId = id;
    }
    return it->second;
}

void EventSystem::RaycastFirst(PointerEventData& data) const {
    std::vector<RaycastResult> results;
    RaycastAll(data, results);
    data.pointerCurrentRaycast = results.empty() ? RaycastResult{} : results.front();
}

void EventSystem::Process() {
    // Marked before any handler runs, so IsPointerOverGameObject answers from stored hover during
    // this frame's events.
    _processedFrame = Engine::Current().FrameCount();
    // Watches for this object being destroyed by BackButton or a touch handler; members must not
    // be used after that.
    Ref<EventSystem> self = this;
    if (Input::GetKeyDown(KeyCode::Escape) && BackButton) BackButton();
    if (!self) return;
    std::vector<Touch> touches = Input::Touches();
    if (!touches.empty()) {
        for (const Touch& t : touches) {
            if (!self) return;
            ProcessTouch(t);
        }
        return;
    }
    if (Input::MousePresent()) ProcessMouse();
}

void EventSystem::ProcessTouch(const Touch& touch) {
    bool created = false;
    PointerEventData& data = PointerData(touch.fingerId, created);
    data.Reset();
    // A finger first seen in a later phase still counts as a press. If it is first seen as Ended,
    // press and release both run in the one ProcessPress call below.
    bool pressed = created || touch.phase == TouchPhase::Began;
    bool released = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
    if (created) data.position = touch.position;
    // Movement since the last frame: from (100, 50) to (104, 50) gives (4, 0). It is computed
    // before the stored position is overwritten.
    data.delta = pressed ? Vector2::Zero() : touch.position - data.position;
    data.position = touch.position;
    data.button = PointerEventData::InputButton::Left;
    // A cancelled touch gets an empty result, so its release has no object under it to click or
    // drop on.
    if (touch.phase == TouchPhase::Canceled) {
        data.pointerCurrentRaycast = RaycastResult{};
    } else {
        RaycastFirst(data);
    }
    int id = touch.fingerId;
    ProcessPress(data, pressed, released, true);
    // A handler may have disabled this event system, which drops its pointers.
    auto it = _pointerData.find(id);
    if (it == _pointerData.end()) return;
    if (!released) {
        ProcessMove(it->second);
        it = _pointerData.find(id);
        if (it != _pointerData.end()) ProcessDrag(it->second);
    } else {
        _pointerData.erase(it);
    }
}

void EventSystem::ProcessMouse() {
    Vector2 position = Input::MousePosition();
    Vector2 scroll = Input::MouseScrollDelta();
    const std::pair<int, int> buttons[] = {{kMouseLeft, 0}, {kMouseRight, 1}, {kMouseMiddle, 2}};
    for (auto [id, button] : buttons) {
        bool created = false;
        PointerEventData& data = PointerData(id, created);
        data.Reset();
        if (created) data.position = position;
        data.delta = position - data.position;
        data.position = position;
        // Scroll goes with the left button's pointer, as hover does below; otherwise one movement
        // would send its events three times.
        data.scrollDelta = id == kMouseLeft ? scroll : Vector2::Zero();
        data.button = static_cast<PointerEventData::InputButton>(button);
        RaycastFirst(data);
        bool pressed = Input::GetMouseButtonDown(button);
        bool released = Input::GetMouseButtonUp(button);
        ProcessPress(data, pressed, released, false);
        auto it = _pointerData.find(id);
        // A missing entry means a handler disabled this event system, which drops the other
        // buttons' pointers as well, so the whole loop ends.
        if (it == _pointerData.end()) return;
        if (id == kMouseLeft) {
            ProcessMove(it->second);
            it = _pointerData.find(id);
            if (it == _pointerData.end()) return;
        }
        ProcessDrag(it->second);
        it = _pointerData.find(id);
        if (it == _pointerData.end()) return;
        PointerEventData& d = it->second;
        if (id == kMouseLeft && d.IsScrolling()) {
            SceneObject* target =
                ExecuteEvents::GetEventHandler<IScrollHandler>(d.pointerCurrentRaycast.sceneObject.Get());
            ExecuteEvents::ExecuteHierarchy(target, d, &IScrollHandler::OnScroll);
        }
    }
}

void EventSystem::DeselectIfSelectionChanged(SceneObject* currentOverGo, BaseEventData& data) {
    // A press on a child of the selected object resolves to the same select handler and keeps the
    // selection. A press anywhere else clears it; selecting the new object is left to its own
    // handlers.
    SceneObject* selectHandler = ExecuteEvents::GetEventHandler<ISelectHandler>(currentOverGo);
    if (selectHandler != _selected.Get()) SetSelectedGameObject(nullptr, &data);
}

void EventSystem::ProcessPress(PointerEventData& dataRef, bool pressed, bool released, bool isTouch) {
    // Handlers may add or remove pointers (the map may rehash nothing, but entries can go):
    // work on a copy and write it back if the pointer still exists.
    int id = dataRef.pointerId;
    PointerEventData data = dataRef;
    SceneObject* go = data.pointerCurrentRaycast.sceneObject.Get();
    Ref<SceneObject> goRef = go;

    if (pressed) {
        data.eligibleForClick = true;
        data.delta = Vector2::Zero();
        data.dragging = false;
        data.useDragThreshold = true;
        data.pressPosition = data.position;
        data.pointerPressRaycast = data.pointerCurrentRaycast;
        // Runs before OnPointerDown, so a selection made by the down handler is not cleared again.
        DeselectIfSelectionChanged(goRef.Get(), data);
        // A finger does not hover before it lands, so its enter event is sent here, ahead of the
        // down event.
        if (isTouch && data.pointerEnter.Get() != goRef.Get()) {
            HandlePointerExitAndEnter(data, goRef.Get());
            data.pointerEnter = goRef.Get();
        }
        SceneObject* newPressed =
            ExecuteEvents::ExecuteHierarchy(goRef.Get(), data, &IPointerDownHandler::OnPointerDown);
        SceneObject* newClick = ExecuteEvents::GetEventHandler<IPointerClickHandler>(goRef.Get());
        // If nothing takes the down event, the click handler becomes the pressed object, so it
        // still receives the up event and counts for repeated clicks.
        if (!newPressed) newPressed = newClick;
        double now = Engine::Current().UnscaledTime();
        if (newPressed && newPressed == data.lastPress.Get()) {
            // Presses on the same object at 1.0 s and 1.2 s are 0.2 s apart and give a count of 2;
            // one more at 1.6 s is 0.4 s later and starts again at 1.
            data.clickCount = (now - data.clickTime < kMultiClickSeconds) ? data.clickCount + 1 : 1;
        } else {
            data.clickCount = 1;
        }
        data.clickTime = now;
        data.SetPointerPress(newPressed);
        data.rawPointerPress = goRef.Get();
        data.pointerClick = newClick;
        data.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(goRef.Get());
        if (data.pointerDrag)
            ExecuteEvents::Execute(data.pointerDrag.Get(), data,
                                   &IInitializePotentialDragHandler::OnInitializePotentialDrag);
    }

    if (released) {
        ExecuteEvents::Execute(data.pointerPress.Get(), data, &IPointerUpHandler::OnPointerUp);
        SceneObject* upHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(goRef.Get());
        // A click needs the press and the release to resolve to the same click handler, so sliding
        // from one button to another clicks neither. A drop is tried if there is no click and a
        // drag is under way.
        if (data.pointerClick && data.pointerClick.Get() == upHandler && data.eligibleForClick) {
            ExecuteEvents::Execute(data.pointerClick.Get(), data, &IPointerClickHandler::OnPointerClick);
        } else if (data.pointerDrag && data.dragging) {
            ExecuteEvents::ExecuteHierarchy(goRef.Get(), data, &IDropHandler::OnDrop);
        }
        data.eligibleForClick = false;
        data.SetPointerPress(nullptr);
        data.rawPointerPress = nullptr;
        data.pointerClick = nullptr;
        // End-drag comes after the drop, so pointerDrag and dragging are still set while OnDrop
        // runs.
        if (data.pointerDrag && data.dragging)
            ExecuteEvents::Execute(data.pointerDrag.Get(), data, &IEndDragHandler::OnEndDrag);
        data.dragging = false;
        data.pointerDrag = nullptr;
        if (isTouch) {
            HandlePointerExitAndEnter(data, nullptr);
            data.pointerEnter = nullptr;
        } else if (goRef.Get() != data.pointerEnter.Get()) {
            // Refresh hover: what was ignored during the press gets its enter now.
            HandlePointerExitAndEnter(data, nullptr);
            HandlePointerExitAndEnter(data, goRef.Get());
        }
    }
    auto it = _pointerData.find(id);
    if (it != _pointerData.end()) it->second = std::move(data);
}

void EventSystem::ProcessMove(PointerEventData& data) {
    HandlePointerExitAndEnter(data, data.pointerCurrentRaycast.sceneObject.Get());
}

void EventSystem::ProcessDrag(PointerEventData& dataRef) {
    if (!dataRef.IsPointerMoving() || !dataRef.pointerDrag) return;
    int id = dataRef.pointerId;
    PointerEventData data = dataRef;
    if (!data.dragging) {
        float threshold = static_cast<float>(_pixelDragThreshold);
        // Squares are compared to avoid a root. With a threshold of 10, a move of (6, 8) from the
        // press position gives 36 + 64 = 100 and starts the drag.
        bool start = !data.useDragThreshold ||
                     (data.pressPosition - data.position).SqrMagnitude() >= threshold * threshold;
        if (start) {
            ExecuteEvents::Execute(data.pointerDrag.Get(), data, &IBeginDragHandler::OnBeginDrag);
            data.dragging = true;
        }
    }
    if (data.dragging) {
        // The press goes up once a drag takes over, so a dragged button does not click.
        if (data.pointerPress.Get() != data.pointerDrag.Get()) {
            // If the pressed object is also the drag target, this is skipped and the release can
            // still click.
            ExecuteEvents::Execute(data.pointerPress.Get(), data, &IPointerUpHandler::OnPointerUp);
            data.eligibleForClick = false;
            data.SetPointerPress(nullptr);
            data.rawPointerPress = nullptr;
        }
        ExecuteEvents::Execute(data.pointerDrag.Get(), data, &IDragHandler::OnDrag);
    }
    auto it = _pointerData.find(id);
    if (it != _pointerData.end()) it->second = std::move(data);
}

// Moves hover to newEnterTarget, with exits first and enters after. For a move from Panel/A to
// Panel/B, A gets an exit, B an enter and Panel neither, as it contains the pointer both times.
void EventSystem::HandlePointerExitAndEnter(PointerEventData& data, SceneObject* newEnterTarget) {
    Ref<SceneObject> target = newEnterTarget;
    if (!target || !data.pointerEnter) {
        // With no target or no previous one there is no common ancestor to stop at, so everything
        // on the hovered list gets an exit. The list is moved out before the handlers run.
        std::vector<Ref<SceneObject>> hovered = std::move(data.hovered);
        data.hovered.clear();
        for (auto& h : hovered)
            if (h) ExecuteEvents::Execute(h.Get(), data, &IPointerExitHandler::OnPointerExit);
        if (!target) {
            data.pointerEnter = nullptr;
            return;
        }
    }
    if (data.pointerEnter.Get() == target.Get()) return;

    // Exits up to (not including) the common ancestor, then enters down from the new target.
    SceneObject* commonRoot = nullptr;
    if (data.pointerEnter) {
        // Finds the first ancestor of the target, itself included, that also holds the old object.
        // Moving from a child to its parent finds the parent, so the child exits and nothing
        // enters.
        for (Transform* t = target->GetTransform(); t && !commonRoot; t = t->Parent())
            if (IsUnder(data.pointerEnter.Get(), t->GetSceneObject())) commonRoot = t->GetSceneObject();
        for (Transform* t = data.pointerEnter->GetTransform(); t; t = t->Parent()) {
            SceneObject* o = t->GetSceneObject();
            if (o == commonRoot) break;
            ExecuteEvents::Execute(o, data, &IPointerExitHandler::OnPointerExit);
            std::erase_if(data.hovered, [o](const Ref<SceneObject>& r) { return !r || r.Get() == o; });
        }
    }
    data.pointerEnter = target;
    // An exit handler may have destroyed the target.
    if (!target) return;
    // Enters go from the target upwards and stop below the common ancestor; with none, they reach
    // the top of the hierarchy.
    std::vector<SceneObject*> chain;
    for (Transform* t = target->GetTransform(); t; t = t->Parent()) {
        if (t->GetSceneObject() == commonRoot) break;
        chain.push_back(t->GetSceneObject());
    }
    for (SceneObject* o : chain) {
        Ref<SceneObject> ref = o;
        if (!ref) continue;
        ExecuteEvents::Execute(o, data, &IPointerEnterHandler::OnPointerEnter);
        data.hovered.emplace_back(o);
    }
}

// Calls the click handler on the target itself, without a raycast or down and up events, so a
// covered object is clicked as well. The position is filled in for handlers that read it: the
// rect's centre on screen.
bool EventSystem::SendClick(SceneObject& target) {
    PointerEventData data;
    if (auto* rt = dynamic_cast<RectTransform*>(target.GetTransform())) {
        Canvas* canvas = target.GetComponentInParent<Canvas>();
        Camera* cam = canvas ? canvas->EventCamera() : nullptr;
        data.position =
            RectTransformUtility::WorldToScreenPoint(cam, rt->TransformPoint(rt->Rect().Center()));
    }
    data.pressPosition = data.position;
    data.clickCount = 1;
    data.eligibleForClick = true;
    data.pointerPress = &target;
    data.pointerClick = &target;
    data.rawPointerPress = &target;
    return SendClick(target, data);
}

bool EventSystem::SendClick(SceneObject& target, PointerEventData& eventData) {
    return ExecuteEvents::Execute(&target, eventData, &IPointerClickHandler::OnPointerClick);
}

namespace {

// Where a tap on a UI object lands: the centre of its rect on screen.
Vector2 TapPoint(SceneObject& target, RectTransform& rt) {
    // Layout changes still pending could shift the rect, so canvases are updated before its centre
    // is measured.
    Canvas::ForceUpdateCanvases();
    Canvas* canvas = target.GetComponentInParent<Canvas>();
    Camera* cam = canvas ? canvas->EventCamera() : nullptr;
    return RectTransformUtility::WorldToScreenPoint(cam, rt.TransformPoint(rt.Rect().Center()));
}

}  // namespace

// Tests where a tap would land without sending pointer events. A hit on a child of the target
// counts, such as the label of a button.
bool EventSystem::IsTapLanding(SceneObject& target) const {
    auto* rt = dynamic_cast<RectTransform*>(target.GetTransform());
    if (!rt || !target.ActiveInHierarchy()) return false;
    const std::vector<RaycastResult> hits = RaycastAll(TapPoint(target, *rt));
    return !hits.empty() && IsUnder(hits.front().sceneObject.Get(), &target);
}

// Presses and releases a synthetic finger at the target's centre, going through the raycast like
// real input. The result is true when the press hit the target or an object under it, whether or
// not a click handler ran.
bool EventSystem::Tap(SceneObject& target) {
    Ref<SceneObject> targetRef = &target;
    std::string name = target.Name();
    auto* rt = dynamic_cast<RectTransform*>(target.GetTransform());
    if (!rt || !target.ActiveInHierarchy()) {
        Debug::LogError("tap: " + target.Name() + " is not an active UI object");
        return false;
    }
    Vector2 point = TapPoint(target, *rt);

    bool created = false;
    _pointerData.erase(kTapPointer);
    PointerData(kTapPointer, created);
    auto step = [&](bool pressed, bool released) -> SceneObject* {
        auto it = _pointerData.find(kTapPointer);
        // Press handlers can disable this event system and drop the pointer, in which case the
        // release is skipped.
        if (it == _pointerData.end()) return nullptr;
        PointerEventData& data = it->second;
        data.Reset();
        data.position = point;
        data.delta = Vector2::Zero();
        data.button = PointerEventData::InputButton::Left;
        RaycastFirst(data);
        SceneObject* hit = data.pointerCurrentRaycast.sceneObject.Get();
        ProcessPress(data, pressed, released, true);
        return hit;
    };
    Ref<SceneObject> hit = step(true, false);
    // Judged at the press: the click may close the screen and destroy both objects.
    const bool caught = static_cast<bool>(hit);
    const bool onTarget = caught && targetRef && IsUnder(hit.Get(), targetRef.Get());
    const std::string hitName = caught ? hit->Name() : std::string();
    step(false, true);
    _pointerData.erase(kTapPointer);

    if (!caught) {
        Debug::LogWarning("tap: nothing catches the pointer at the centre of " + name);
        return false;
    }
    // The covering object has by now been through the press and release; the false result does not
    // undo them.
    if (!onTarget) {
        Debug::LogWarning("tap: " + name + " is covered; the tap went to " + hitName);
        return false;
    }
    return true;
}

}  // namespace engine
