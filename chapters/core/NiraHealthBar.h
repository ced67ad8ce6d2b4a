#pragma once
#include "chapters/core/IHealthBar.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

namespace chapters {

class HealthIcon;

// The heroine's health bar: a fill as wide as its share of the frame (clamped to 0..1) and the
// label "value / total". Every change redraws it.
class NiraHealthBar : public engine::Component, public IHealthBar {
public:
    engine::Ref<engine::RectTransform> _fill;
    engine::Ref<HealthIcon> _icon;
    engine::Ref<engine::Text> _text;

    float Percent() const override { return _percent; }
    // Value = total * percentage.
    void SetPercent(float value) override;
    float Total() const override { return _total; }
    void SetTotal(float value) override;
    float Value() const override { return _value; }
    void SetValue(float value) override;
    void Set(float value, float total) override;
    void Setup() override {}
    void Cleanup() override {}

private:
    void Recompute();
    void Redraw();

    float _percent = 0;
    float _total = 0;
    float _value = 0;
};

}  // namespace chapters
