#pragma once
#include "core/ui/panels/TweenMoveUI.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

namespace meta {

// A sheet that slides up from the bottom edge (0.25 s each way) and down again below it.
class SelectionPanelUI : public core::TweenMoveUI {
public:
    engine::Ref<engine::RectTransform> rootTransform;
    engine::Ref<engine::Button> closeButton;

    // Base set-up, the close button, then hidden.
    void Setup() override;
    void Cleanup() override;
    void Show() override;
    void Hide() override;
    // Slides the sheet down.
    virtual void DoCloseButtonClick();

    // Seconds between the last show and the last hide, within [0, now].
    float GetTimeOpen() const;

protected:
    engine::RectTransform* _rectTransform() const override { return rootTransform.Get(); }
    engine::Vector2 _showPosition() const override { return {0, 0}; }
    engine::Vector2 _hidePosition() const override;
    float _showDuration() const override { return 0.25f; }
    float _hideDuration() const override { return 0.25f; }
    engine::Ease _showEase() const override { return engine::Ease::OutQuad; }
    engine::Ease _hideEase() const override { return engine::Ease::InQuad; }

    float _timeShow = 0;
    float _timeHide = 0;
};

}  // namespace meta
