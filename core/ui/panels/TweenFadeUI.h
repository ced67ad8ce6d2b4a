#pragma once
#include "core/ui/panels/TweenUI.h"
#include "engine/tween/Ease.h"

namespace core {

// A panel that fades its canvas group from its current alpha to `_showAlpha` (1) or to
// `_hideAlpha` (0); base values 0.3 s each way, linear, no delay. Without a canvas group the
// tweens take their time and fade nothing. `Show` and `Hide` set the alpha at once (also when
// `PreventHide` keeps the object active).
class TweenFadeUI : public TweenUI {
public:
    void Show() override;
    void Hide() override;

protected:
    virtual engine::Ease _showEase() const { return engine::Ease::Linear; }
    virtual engine::Ease _hideEase() const { return engine::Ease::Linear; }
    virtual float _showDuration() const { return 0.3f; }
    virtual float _hideDuration() const { return 0.3f; }
    virtual float _showDelay() const { return 0; }
    virtual float _hideDelay() const { return 0; }
    float _showAlpha() const override { return 1; }
    float _hideAlpha() const override { return 0; }

    void ShowTweenSequence(const std::shared_ptr<engine::Sequence>& sequence) override;
    void HideTweenSequence(const std::shared_ptr<engine::Sequence>& sequence) override;

    // Appends a fade of the canvas group to `alpha`; without a group, an interval of the same
    // length so timelines built on it keep their times.
    void AppendFade(const std::shared_ptr<engine::Sequence>& sequence, float alpha, float duration,
                    float delay, engine::Ease ease);
};

}  // namespace core
