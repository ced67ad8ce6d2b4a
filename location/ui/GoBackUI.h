#pragma once
#include "core/ui/panels/TweenFadeUI.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "tutorials/TutorialElement.h"

namespace engine {
class Transform;
}

namespace location {

// The go-back button of a play scene: a fade panel whose button raises `OnClick`.
class GoBackUI : public core::TweenFadeUI {
public:
    // A hidden panel with its button under `parent`.
    static GoBackUI* Create(engine::Transform* parent);

    engine::Delegate<void()> OnClick;

    void Setup() override;
    // Also removes every listener of the button.
    void Cleanup() override;

    engine::Button* GetButton() const { return _button.Get(); }
    void SetButton(engine::Button* button) { _button = button; }
    tutorials::TutorialElement* Tutorial() const { return _tutorial.Get(); }

private:
    void DoClick();
    engine::Ref<engine::Button> _button;
    engine::Ref<tutorials::TutorialElement> _tutorial;
};

}  // namespace location
