#pragma once
#include "engine/ui/Button.h"
#include "engine/core/SceneObject.h"
#include "core/ui/panels/TweenFadeUI.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class SceneObject;
class Transform;
}  // namespace engine

namespace location {

// The home button of a play scene: a fade panel whose button raises `OnClick`, with an offline
// indicator beside it.
class GoToHomepageUI : public core::TweenFadeUI {
public:
    static GoToHomepageUI* Create(engine::Transform* parent);

    engine::Delegate<void()> OnClick;

    void Setup() override;
    void Cleanup() override;
    // Shows or hides the offline indicator.
    void Init(bool showOfflineIndicator);

    engine::Button* HomeButton() const { return _button.Get(); }
    engine::SceneObject* OfflineIndicator() const { return _offlineIndicator.Get(); }

private:
    void DoClick();
    engine::Ref<engine::Button> _button;
    engine::Ref<engine::SceneObject> _offlineIndicator;
};

}  // namespace location
