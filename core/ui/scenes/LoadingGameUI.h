#pragma once
#include <string>

#include "core/ui/panels/TweenFadeUI.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Slider;
class Text;
class Transform;
}  // namespace engine

namespace selector {

// The loading screen's panel: a progress slider from 0 to 1, a status text and a continue button
// that raises `OnContinue`. Fades 0.3 s each way.
class LoadingGameUI : public core::TweenFadeUI {
public:
    LoadingGameUI();
    // Defined where the referenced types are complete (clones copy the references).
    LoadingGameUI(const LoadingGameUI& other);
    ~LoadingGameUI() override;

    engine::Delegate<void()> OnContinue;

    // Builds a full-screen panel under `parent` with its slider, text and button (hidden).
    static LoadingGameUI* Create(engine::Transform* parent);

    // The panel's controls, as its scene object configures them (any may be null).
    void SetControls(engine::Button* buttonContinue, engine::Slider* sliderProgress, engine::Text* textMessage);

    void Setup() override;
    void Cleanup() override;

    virtual void UpdateProgress(float progress);
    virtual void ShowButtonContinue();
    virtual void HideButtonContinue();
    virtual void UpdateSliderProgress(float progress);
    virtual void ShowSliderProgress();
    virtual void HideSliderProgress();
    void SetMessage(const std::string& message);

    // What the panel shows, for its owners and tests.
    float Progress() const;
    std::string Message() const;
    bool IsButtonContinueShown() const;
    bool IsSliderProgressShown() const;
    engine::Button* GetButtonContinue() const { return _buttonContinue.Get(); }

protected:
    virtual void CleanupButtonContinue();
    virtual void SetupButtonContinue();
    virtual void CleanupSliderProgress();
    virtual void SetupSliderProgress();
    virtual void DoClickedButtonContinue();
    virtual void Continue();

    // Builds the shared controls of the panel kinds onto `root` and hands them to `panel`.
    static void BuildControls(LoadingGameUI* panel, engine::Transform* root);

    engine::Ref<engine::Button> _buttonContinue;
    engine::Ref<engine::Slider> _sliderProgress;
    engine::Ref<engine::Text> _textMessage;
};

}  // namespace selector
