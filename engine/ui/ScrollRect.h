#pragma once
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class RectTransform;

// A scroll view: dragging (or scrolling) moves the content inside the viewport, with inertia
// after release and an elastic or clamped stop at the content's edges. Normalised positions
// run 0..1 along each axis (0 = left / bottom edge of the content in view, 1 = right / top).
// Objects inside it that handle drags themselves can pass them on with the On… methods.
class ScrollRect : public UIBehaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    ScrollRect();
    ScrollRect(const ScrollRect& other);
    ~ScrollRect() override;

    Delegate<void(Vector2)> onValueChanged;

    RectTransform* Content() const;
    void SetContent(RectTransform* content);
    // The visible area (the scroll rect's own rect when none is set).
    RectTransform* Viewport() const;
    void SetViewport(RectTransform* viewport);
    bool Horizontal() const { return _horizontal; }
    void SetHorizontal(bool v) { _horizontal = v; }
    bool Vertical() const { return _vertical; }
    void SetVertical(bool v) { _vertical = v; }
    MovementType GetMovementType() const { return _movementType; }
    void SetMovementType(MovementType type) { _movementType = type; }
    float Elasticity() const { return _elasticity; }
    void SetElasticity(float v) { _elasticity = v; }
    bool Inertia() const { return _inertia; }
    void SetInertia(bool v) { _inertia = v; }
    float DecelerationRate() const { return _decelerationRate; }
    void SetDecelerationRate(float v) { _decelerationRate = v; }
    float ScrollSensitivity() const { return _scrollSensitivity; }
    void SetScrollSensitivity(float v) { _scrollSensitivity = v; }
    Vector2 Velocity() const { return _velocity; }
    void SetVelocity(Vector2 v) { _velocity = v; }
    bool IsDragging() const { return _dragging; }

    Vector2 NormalizedPosition() const;
    void SetNormalizedPosition(Vector2 value);
    float HorizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(value, 0); }
    float VerticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(value, 1); }

    void StopMovement() { _velocity = Vector2::Zero(); }

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void OnScroll(PointerEventData& eventData) override;

protected:
    void WhenEnabled() override;
    void WhenDisabled() override;
    // Inertia, elastic return and the value-changed event, after the frame's other work.
    void EachLateFrame() override;

private:
    struct Bounds2 {
        Vector2 min, max;
        Vector2 Size() const { return max - min; }
        Vector2 Center() const { return (min + max) * 0.5f; }
        bool operator==(const Bounds2& o) const { return min == o.min && max == o.max; }
    };
    RectTransform* ViewRect() const;
    void UpdateBounds() const;
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentAnchoredPosition(Vector2 position);
    void SetNormalizedPosition(float value, int axis);
    void UpdatePrevData();
    void EnsureLayoutHasRebuilt() const;
    static float RubberDelta(float overStretching, float viewSize);

    Ref<RectTransform> _content;
    Ref<RectTransform> _viewport;
    bool _horizontal = true;
    bool _vertical = true;
    MovementType _movementType = MovementType::Elastic;
    float _elasticity = 0.1f;
    bool _inertia = true;
    float _decelerationRate = 0.135f;
    float _scrollSensitivity = 1;
    Vector2 _velocity;
    bool _dragging = false;
    bool _scrolling = false;
    Vector2 _pointerStartLocalCursor;
    Vector2 _contentStartPosition;
    mutable Bounds2 _viewBounds, _contentBounds;
    Bounds2 _prevViewBounds, _prevContentBounds;
    Vector2 _prevPosition;
};

}  // namespace engine
