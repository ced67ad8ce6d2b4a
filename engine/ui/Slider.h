#pragma once
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Selectable.h"

namespace engine {

class RectTransform;
class Image;

// A value in [min, max] set by pressing or dragging along the slider. The fill rect stretches to
// the value (or a filled image fills to it) and the handle rect is anchored at it.
class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Slider();
    Slider(const Slider& other);
    ~Slider() override;

    Delegate<void(float)> onValueChanged;
    // Raised when the pointer that pressed the slider is released (the end of a drag).
    Delegate<void(PointerEventData&)> onPointerUp;

    RectTransform* FillRect() const;
    void SetFillRect(RectTransform* rect);
    RectTransform* HandleRect() const;
    void SetHandleRect(RectTransform* rect);
    Direction GetDirection() const { return _direction; }
    void SetDirection(Direction direction);
    float MinValue() const { return _minValue; }
    void SetMinValue(float v);
    float MaxValue() const { return _maxValue; }
    void SetMaxValue(float v);
    bool WholeNumbers() const { return _wholeNumbers; }
    void SetWholeNumbers(bool v);
    float Value() const;
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float NormalizedValue() const;
    void SetNormalizedValue(float v);

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;

protected:
    void WhenEnabled() override;
    void WhenRectTransformDimensionsChanged() override { UpdateVisuals(); }

private:
    void Set(float input, bool sendCallback);
    float ClampValue(float input) const;
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& eventData);
    bool MayDrag(const PointerEventData& eventData) const;
    int AxisIndex() const;
    bool ReverseValue() const;

    Ref<RectTransform> _fillRect;
    Ref<RectTransform> _handleRect;
    Direction _direction = Direction::LeftToRight;
    float _minValue = 0;
    float _maxValue = 1;
    bool _wholeNumbers = false;
    float _value = 0;
    Vector2 _offset;
};

}  // namespace engine
