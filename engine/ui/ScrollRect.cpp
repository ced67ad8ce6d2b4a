/*
 * Moves a content rectangle inside a view on drags and wheel input, then lets it glide or spring
 * back once per late frame. Input handlers write the content's position directly, while the
 * late-frame step measures drag speed, applies it after release and raises onValueChanged when
 * position or bounds differ from the last record. The maths rests on two cached bounds in the
 * view's local space, so UpdateBounds has to run before CalculateOffset.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UiSystem.h"

namespace engine {

ScrollRect::ScrollRect() = default;
ScrollRect::ScrollRect(const ScrollRect& other) = default;
ScrollRect::~ScrollRect() = default;

RectTransform* ScrollRect::Content() const {
    return _content.Get();
}
void ScrollRect::SetContent(RectTransform* content) {
    _content = content;
}
RectTransform* ScrollRect::Viewport() const {
    return _viewport.Get();
}
void ScrollRect::SetViewport(RectTransform* viewport) {
    _viewport = viewport;
}

RectTransform* ScrollRect::ViewRect() const {
    if (RectTransform* v = _viewport.Get()) return v;
    return GetRectTransform();
}

// During a layout pass this does nothing, since a rebuild would otherwise start again from inside
// itself.
void ScrollRect::EnsureLayoutHasRebuilt() const {
    auto& ui = detail::Ui();
    if (!ui.performingLayout) ui.RebuildLayouts();
}

// Refreshes both cached bounds, which are mutable so that const getters can call this. Without a
// view the old values stay.
void ScrollRect::UpdateBounds() const {
    RectTransform* view = ViewRect();
    if (!view) return;
    engine::Rect vr = view->Rect();
    _viewBounds = {vr.Min(), vr.Max()};
    RectTransform* content = _content.Get();
    if (!content) {
        _contentBounds = {};
        return;
    }
    // The content's corners seen from the viewport.
    std::array<Vector3, 4> corners;
    content->GetWorldCorners(corners);
    Matrix4x4 toView = view->WorldToLocalMatrix();
    Vector2 min = Vector2::PositiveInfinity(), max = Vector2::NegativeInfinity();
    for (auto& c : corners) {
        Vector3 p = toView.MultiplyPoint3x4(c);
        min = Vector2::Min(min, Vector2(p.x, p.y));
        max = Vector2::Max(max, Vector2(p.x, p.y));
    }
    // Content smaller than the view is treated as view-sized, placed by its pivot.
    Vector2 size = max - min, center = (min + max) * 0.5f;
    Vector2 excess = _viewBounds.Size() - size;
    Vector2 pivot = content->Pivot();
    for (int axis = 0; axis < 2; ++axis) {
        if (excess[axis] > 0) {
            // Padding is placed so the pivot point stays put. With a view 100 wide and content
            // from 10 to 50 with pivot 0, the excess is 60, the centre moves from 30 to 60 and the
            // bounds become 10 to 110.
            center[axis] -= excess[axis] * (pivot[axis] - 0.5f);
            size[axis] = _viewBounds.Size()[axis];
        }
    }
    _contentBounds = {center - size * 0.5f, center + size * 0.5f};
}

// Returns the correction that closes a gap between content and view edges once the content has
// moved by delta. For a view of 0 to 100 and content of 0 to 300, a delta of 20 opens a gap on the
// left and gives -20. Disabled axes and unrestricted movement give zero.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (_movementType == MovementType::Unrestricted) return offset;
    Vector2 min = _contentBounds.min, max = _contentBounds.max;
    if (_horizontal) {
        min.x += delta.x;
        max.x += delta.x;
        float maxOffset = _viewBounds.max.x - max.x;
        float minOffset = _viewBounds.min.x - min.x;
        if (minOffset < -0.001f)
            offset.x = minOffset;
        else if (maxOffset > 0.001f)
            offset.x = maxOffset;
    }
    if (_vertical) {
        min.y += delta.y;
        max.y += delta.y;
        float maxOffset = _viewBounds.max.y - max.y;
        float minOffset = _viewBounds.min.y - min.y;
        if (maxOffset > 0.001f)
            offset.y = maxOffset;
        else if (minOffset < -0.001f)
            offset.y = minOffset;
    }
    return offset;
}

// Damps an overshoot, keeping its sign and levelling off towards viewSize: 50 in a view of 100
// gives (1 - 1 / 1.275) * 100, about 21.6.
float ScrollRect::RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize *
           Mathf::Sign(overStretching);
}

// A disabled axis keeps its present coordinate. Bounds are refreshed after a real change so that
// later offsets match the new position.
void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* content = _content.Get();
    if (!content) return;
    Vector2 current = content->AnchoredPosition();
    if (!_horizontal) position.x = current.x;
    if (!_vertical) position.y = current.y;
    if (!position.Equals(current)) {
        content->SetAnchoredPosition(position);
        UpdateBounds();
    }
}

float ScrollRect::HorizontalNormalizedPosition() const {
    UpdateBounds();
    float content = _contentBounds.Size().x, view = _viewBounds.Size().x;
    // With nothing hidden, the division below would be by zero or by rounding noise.
    if (content <= view || Mathf::Approximately(content, view))
        return _viewBounds.min.x > _contentBounds.min.x ? 1.0f : 0.0f;
    // Content from -50 to 250 in a view of 0 to 100 has 50 of its 200 hidden units on the left,
    // giving 0.25.
    return (_viewBounds.min.x - _contentBounds.min.x) / (content - view);
}

float ScrollRect::VerticalNormalizedPosition() const {
    UpdateBounds();
    float content = _contentBounds.Size().y, view = _viewBounds.Size().y;
    if (content <= view || Mathf::Approximately(content, view))
        return _viewBounds.min.y > _contentBounds.min.y ? 1.0f : 0.0f;
    return (_viewBounds.min.y - _contentBounds.min.y) / (content - view);
}

Vector2 ScrollRect::NormalizedPosition() const {
    return {HorizontalNormalizedPosition(), VerticalNormalizedPosition()};
}

void ScrollRect::SetNormalizedPosition(Vector2 value) {
    SetNormalizedPosition(value.x, 0);
    SetNormalizedPosition(value.y, 1);
}

// Unlike the drag path this writes the local position and ignores the axis flags, so code can
// still place a disabled axis.
void ScrollRect::SetNormalizedPosition(float value, int axis) {
    RectTransform* content = _content.Get();
    if (!content) return;
    EnsureLayoutHasRebuilt();
    UpdateBounds();
    float hidden = _contentBounds.Size()[axis] - _viewBounds.Size()[axis];
    float contentMin = _viewBounds.min[axis] - value * hidden;
    Vector3 local = content->LocalPosition();
    float target = local[axis] + contentMin - _contentBounds.min[axis];
    if (std::fabs(local[axis] - target) > 0.01f) {
        local[axis] = target;
        content->SetLocalPosition(local);
        // Left-over speed would carry the content away from the requested place.
        _velocity[axis] = 0;
        UpdateBounds();
    }
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    _velocity = Vector2::Zero();
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left || !IsActive() || !_content) return;
    UpdateBounds();
    _pointerStartLocalCursor = Vector2::Zero();
    RectTransformUtility::ScreenPointToLocalPointInRectangle(
        ViewRect(), eventData.position, eventData.PressEventCamera(), _pointerStartLocalCursor);
    // Drags are measured from these start values, not from event to event, so rounding errors do
    // not build up.
    _contentStartPosition = _content->AnchoredPosition();
    _dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    if (!_dragging || eventData.button != PointerEventData::InputButton::Left || !IsActive() || !_content)
        return;
    Vector2 localCursor;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(ViewRect(), eventData.position,
                                                                  eventData.PressEventCamera(), localCursor))
        return;
    UpdateBounds();
    Vector2 position = _contentStartPosition + (localCursor - _pointerStartLocalCursor);
    // The offset says how far the wanted position would overshoot, so adding it lands on the edge.
    // Elastic movement then gives part back: a pull of 50 past the edge of a view of 100 shows
    // about 21.6.
    Vector2 offset = CalculateOffset(position - _content->AnchoredPosition());
    position += offset;
    if (_movementType == MovementType::Elastic) {
        if (offset.x != 0) position.x -= RubberDelta(offset.x, _viewBounds.Size().x);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, _viewBounds.Size().y);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    _dragging = false;
}

void ScrollRect::OnScroll(PointerEventData& eventData) {
    if (!IsActive() || !_content) return;
    EnsureLayoutHasRebuilt();
    UpdateBounds();
    Vector2 delta = eventData.scrollDelta;
    delta.y *= -1;  // wheel up moves the content down
    if (_vertical && !_horizontal) {
        if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
        delta.x = 0;
    }
    if (_horizontal && !_vertical) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
        delta.y = 0;
    }
    // The next drag event would overwrite a wheel step, as it works from the drag's start
    // position.
    if (_dragging) return;
    _scrolling = true;
    Vector2 position = _content->AnchoredPosition() + delta * _scrollSensitivity;
    if (_movementType == MovementType::Clamped)
        position += CalculateOffset(position - _content->AnchoredPosition());
    SetContentAnchoredPosition(position);
    UpdateBounds();
}

void ScrollRect::EachLateFrame() {
    RectTransform* content = _content.Get();
    if (!content) return;
    EnsureLayoutHasRebuilt();
    UpdateBounds();
    float dt = Engine::Current().UnscaledDeltaTime();
    Vector2 offset = CalculateOffset(Vector2::Zero());
    if (dt > 0) {
        if (!_dragging && (!offset.Equals(Vector2::Zero()) || !_velocity.Equals(Vector2::Zero()))) {
            Vector2 position = content->AnchoredPosition();
            for (int axis = 0; axis < 2; ++axis) {
                // A displaced elastic axis springs back even with inertia off. Each axis chooses
                // its own branch, so one can spring while the other glides.
                if (_movementType == MovementType::Elastic && offset[axis] != 0) {
                    float speed = _velocity[axis];
                    float smoothTime = _scrolling ? _elasticity * 3.0f : _elasticity;
                    position[axis] = Mathf::SmoothDamp(content->AnchoredPosition()[axis],
                                                       content->AnchoredPosition()[axis] + offset[axis],
                                                       speed, smoothTime, Mathf::Infinity, dt);
                    if (std::fabs(speed) < 1) speed = 0;
                    _velocity[axis] = speed;
                } else if (_inertia) {
                    // The power of dt makes the decay independent of frame rate: at 0.135, 13.5%
                    // of the speed is left after one second.
                    _velocity[axis] *= std::pow(_decelerationRate, dt);
                    if (std::fabs(_velocity[axis]) < 1) _velocity[axis] = 0;
                    position[axis] += _velocity[axis] * dt;
                } else {
                    _velocity[axis] = 0;
                }
            }
            if (_movementType == MovementType::Clamped)
                position += CalculateOffset(position - content->AnchoredPosition());
            SetContentAnchoredPosition(position);
        }
        if (_dragging && _inertia) {
            Vector2 newVelocity = (content->AnchoredPosition() - _prevPosition) / dt;
            // Blending evens out jerky pointer input; at dt = 0.02 a fifth of the difference is
            // taken up.
            _velocity = Vector2::Lerp(_velocity, newVelocity, dt * 10);
        }
    }
    if (!(_viewBounds == _prevViewBounds) || !(_contentBounds == _prevContentBounds) ||
        !content->AnchoredPosition().Equals(_prevPosition)) {
        // Recorded before the callback, so a move made by a listener counts as a change on the
        // next frame.
        UpdatePrevData();
        onValueChanged(NormalizedPosition());
    }
    _scrolling = false;
}

void ScrollRect::UpdatePrevData() {
    _prevPosition = _content ? _content->AnchoredPosition() : Vector2::Zero();
    _prevViewBounds = _viewBounds;
    _prevContentBounds = _contentBounds;
}

void ScrollRect::WhenEnabled() {
    UpdateBounds();
    // Taking the present state as the baseline keeps enabling, by itself, from raising
    // onValueChanged.
    UpdatePrevData();
}

void ScrollRect::WhenDisabled() {
    // OnDrag needs this flag, so an interrupted drag does not resume after enabling.
    _dragging = false;
    _scrolling = false;
    _velocity = Vector2::Zero();
}

}  // namespace engine
