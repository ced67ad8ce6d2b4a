#pragma once
#include "core/ui/panels/TweenUI.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/tween/Ease.h"
#include "engine/ui/RectTransform.h"

namespace core {

// A panel that slides its rect transform between a show and a hide position, both offsets from
// the anchored position it had at `Setup` (base: shown at its place, hidden 300 units lower;
// 0.3 s each way, OutBack in, InBack out, no delays). A tween show makes the panel opaque first,
// so it is seen while it slides. Without a rect transform (logged at `Setup`) nothing moves.
class TweenMoveUI : public TweenUI {
public:
    TweenMoveUI() = default;
    // Defined where the referenced types are complete (clones copy the references).
    TweenMoveUI(const TweenMoveUI& other);

    void Setup() override;
    void Cleanup() override;
    void Show() override;
    void Hide() override;
    void ShowTween(Callback callback = {}) override;

    // The anchored position.
    virtual engine::Vector2 GetPosition() const;
    // Anchored position = the position at `Setup` + `offset`.
    virtual void SetPosition(engine::Vector2 offset);

    engine::Vector2 InitialPosition() const { return _initialPosition; }

protected:
    virtual engine::Ease _showEase() const { return engine::Ease::OutBack; }
    virtual engine::Ease _hideEase() const { return engine::Ease::InBack; }
    virtual float _showDuration() const { return 0.3f; }
    virtual float _hideDuration() const { return 0.3f; }
    virtual engine::Vector2 _showPosition() const { return {0, 0}; }
    virtual engine::Vector2 _hidePosition() const { return {0, -300}; }
    virtual float _showDelay() const { return 0; }
    virtual float _hideDelay() const { return 0; }
    virtual engine::RectTransform* _rectTransform() const { return _rect.Get(); }
    virtual void _rectTransform(engine::RectTransform* rect) { _rect = rect; }

    void ShowTweenSequence(const std::shared_ptr<engine::Sequence>& sequence) override;
    void HideTweenSequence(const std::shared_ptr<engine::Sequence>& sequence) override;

    engine::Vector2 _initialPosition;

private:
    void AppendMove(const std::shared_ptr<engine::Sequence>& sequence, engine::Vector2 offset, float duration,
                    float delay, engine::Ease ease);

    engine::Ref<engine::RectTransform> _rect;
};

}  // namespace core
