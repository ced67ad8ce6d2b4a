#pragma once
#include "core/ui/panels/TweenUI.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Ease.h"

namespace core {

// A panel that scales its transform between `_showScale` and `_hideScale` times the local scale
// it had at `Setup` (base: 1 and 0, 1 s each way, OutBack in, InBack out, no delays). The tween
// show leaves the alpha alone; the final `Show` sets it.
class TweenScaleUI : public TweenUI {
public:
    void Setup() override;
    void Cleanup() override;
    void Show() override;
    void Hide() override;

    // Local scale = the scale at `Setup` x `factor`.
    virtual void SetScale(float factor);

    engine::Vector3 InitialScale() const { return _initialScale; }

protected:
    virtual engine::Ease _showEase() const { return engine::Ease::OutBack; }
    virtual engine::Ease _hideEase() const { return engine::Ease::InBack; }
    virtual float _showDuration() const { return 1; }
    virtual float _hideDuration() const { return 1; }
    virtual float _showScale() const { return 1; }
    virtual float _hideScale() const { return 0; }
    virtual float _showDelay() const { return 0; }
    virtual float _hideDelay() const { return 0; }

    void ShowTweenSequence(const std::shared_ptr<engine::Sequence>& sequence) override;
    void HideTweenSequence(const std::shared_ptr<engine::Sequence>& sequence) override;

    engine::Vector3 _initialScale{1, 1, 1};

private:
    void AppendScale(const std::shared_ptr<engine::Sequence>& sequence, float factor, float duration,
                     float delay, engine::Ease ease);
};

}  // namespace core
