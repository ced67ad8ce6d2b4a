/*
 * Maps a number in a range to the anchors of a fill and a handle, and pointer positions back to
 * that number. A press or drag becomes a fraction of the area the handle moves in, which is then
 * turned into a value; Set clamps, stores, displays and reports a new value, in that order.
 * Display and input share the same axis and reverse tests, so they stay in step when the direction
 * changes.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

Slider::Slider() = default;
Slider::Slider(const Slider& other) = default;
Slider::~Slider() = default;

RectTransform* Slider::FillRect() const {
    return _fillRect.Get();
}
void Slider::SetFillRect(RectTransform* rect) {
    _fillRect = rect;
    UpdateVisuals();
}
RectTransform* Slider::HandleRect() const {
    return _handleRect.Get();
}
void Slider::SetHandleRect(RectTransform* rect) {
    _handleRect = rect;
    UpdateVisuals();
}

void Slider::SetDirection(Direction direction) {
    _direction = direction;
    UpdateVisuals();
}

void Slider::SetMinValue(float v) {
    _minValue = v;
    Set(_value, true);
    UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
    _maxValue = v;
    Set(_value, true);
    // Set returns early if the value still fits, yet its fraction may have moved: 5 in a range of
    // 0 to 10 sits at 0.5, but at 0.25 once the maximum is 20.
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool v) {
    _wholeNumbers = v;
    Set(_value, true);
    UpdateVisuals();
}

float Slider::ClampValue(float input) const {
    float v = Mathf::Clamp(input, _minValue, _maxValue);
    if (_wholeNumbers) v = std::round(v);
    return v;
}

float Slider::Value() const {
    return _wholeNumbers ? std::round(_value) : _value;
}

float Slider::NormalizedValue() const {
    // An empty range has no meaningful fraction, and working one out would divide by about zero.
    if (Mathf::Approximately(_minValue, _maxValue)) return 0;
    return Mathf::InverseLerp(_minValue, _maxValue, Value());
}

void Slider::SetNormalizedValue(float v) {
    SetValue(Mathf::Lerp(_minValue, _maxValue, v));
}

void Slider::Set(float input, bool sendCallback) {
    float v = ClampValue(input);
    // Unchanged values stop here, so a listener that sets the same value again does not loop.
    if (_value == v) return;
    _value = v;
    UpdateVisuals();
    if (sendCallback) onValueChanged(v);
}

int Slider::AxisIndex() const {
    return (_direction == Direction::LeftToRight || _direction == Direction::RightToLeft) ? 0 : 1;
}

bool Slider::ReverseValue() const {
    return _direction == Direction::RightToLeft || _direction == Direction::TopToBottom;
}

void Slider::UpdateVisuals() {
    int axis = AxisIndex();
    float n = NormalizedValue();
    if (RectTransform* fill = _fillRect.Get()) {
        // Starting from the full 0 to 1 span resets the other axis, which matters after a change
        // of direction.
        Vector2 anchorMin = Vector2::Zero(), anchorMax = Vector2::One();
        Image* image = fill->GetSceneObject()->GetComponent<Image>();
        if (image && image->GetType() == Image::Type::Filled) {
            image->SetFillAmount(n);
        } else if (ReverseValue()) {
            // At n = 0.3 the fill spans 0.7 to 1 when reversed, against 0 to 0.3 otherwise.
            anchorMin[axis] = 1 - n;
        } else {
            anchorMax[axis] = n;
        }
        fill->SetAnchorMin(anchorMin);
        fill->SetAnchorMax(anchorMax);
    }
    if (RectTransform* handle = _handleRect.Get()) {
        Vector2 anchorMin = Vector2::Zero(), anchorMax = Vector2::One();
        // Equal anchors pin the handle to one point along the axis while it still spans the other.
        anchorMin[axis] = anchorMax[axis] = ReverseValue() ? 1 - n : n;
        handle->SetAnchorMin(anchorMin);
        handle->SetAnchorMax(anchorMax);
    }
}

bool Slider::MayDrag(const PointerEventData& eventData) const {
    return IsActive() && IsInteractable() && eventData.button == PointerEventData::InputButton::Left;
}

void Slider::UpdateDrag(const PointerEventData& eventData) {
    // The value follows the pointer across the area the handle (or else the fill) moves in.
    RectTransform* area = nullptr;
    if (RectTransform* h = _handleRect.Get()) area = dynamic_cast<RectTransform*>(h->Parent());
    if (!area)
        if (RectTransform* f = _fillRect.Get()) area = dynamic_cast<RectTransform*>(f->Parent());
    if (!area) area = GetRectTransform();
    if (!area) return;
    int axis = AxisIndex();
    engine::Rect r = area->Rect();
    if (r.Size()[axis] <= 0) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(area, eventData.position,
                                                                  eventData.PressEventCamera(), local))
        return;
    local -= r.Position();
    // In an area 200 long, a pointer 60 from the start with a grab offset of 10 gives 50 / 200 =
    // 0.25, or 0.75 when reversed.
    float v = Mathf::Clamp01((local - _offset)[axis] / r.Size()[axis]);
    SetNormalizedValue(ReverseValue() ? 1 - v : v);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    if (!MayDrag(eventData)) return;
    Selectable::OnPointerDown(eventData);
    // A leftover offset from an earlier grab would shift a press on the bare track.
    _offset = Vector2::Zero();
    RectTransform* handle = _handleRect.Get();
    if (handle && RectTransformUtility::RectangleContainsScreenPoint(handle, eventData.position,
                                                                     eventData.EnterEventCamera())) {
        // Grabbing the handle keeps it where it was grabbed.
        Vector2 local;
        if (RectTransformUtility::ScreenPointToLocalPointInRectangle(handle, eventData.position,
                                                                     eventData.PressEventCamera(), local))
            _offset = local;
    } else {
        UpdateDrag(eventData);
    }
}

void Slider::OnPointerUp(PointerEventData& eventData) {
    Selectable::OnPointerUp(eventData);
    if (eventData.button == PointerEventData::InputButton::Left) onPointerUp(eventData);
}

void Slider::OnDrag(PointerEventData& eventData) {
    // Checked on every event, so a control disabled in the middle of a drag stops following the
    // pointer.
    if (!MayDrag(eventData)) return;
    UpdateDrag(eventData);
}

void Slider::OnInitializePotentialDrag(PointerEventData& eventData) {
    // With no threshold to cross, small movements can adjust the value too.
    eventData.useDragThreshold = false;
}

void Slider::WhenEnabled() {
    Selectable::WhenEnabled();
    // Brings a stored value that lies outside the range back in without notifying listeners. The
    // anchors are refreshed separately because Set skips them when the value is unchanged.
    Set(_value, false);
    UpdateVisuals();
}

}  // namespace engine
