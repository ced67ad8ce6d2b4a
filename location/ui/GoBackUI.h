#pragma once
#include "engine/ui/Button.h"
#include "core/ui/panels/TweenFadeUI.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Transform;
}  // namespace engine

namespace location {

// The go-back button of a play scene: a fade panel whose button raises `OnClick`.
class GoBackUI : public core::TweenFadeUI {
public:
    // A hidden panel with its button under `parent`.
    static GoBackUI* Create(engine::Transform* parent);

    engine::Delegate<void()> OnClick;

    void Setup() override;
    void Cleanup() override;

    engine::Button* GetButton() const { return _button.Get(); }
    void SetButton(engine::Button* button) { _button = button; }

private:
    void DoClick();
    engine::Ref<engine::Button> _button;
};

}  // namespace location
