#pragma once
#include <memory>

#include "core/ui/controls/CanvasFader.h"
#include "core/ui/panels/IExperienceUI.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace core {

// Base of the experience (XP) panels. Unlike the other panels it is a plain component faded by
// the `CanvasFader` in `fader` (set by the layout): shown while the fader's alpha is above 0,
// 0.25 s fades, never interactable by itself. It answers the component life-cycle interface
// without acting on it: `Enable`/`Disable` do nothing, `IsEnabled` is false, and the
// `OnShow`/`OnHide`/`onEnable`/`onDisable` callbacks are stored but never raised. Without a
// fader (logged at `Setup`) every operation does nothing and the panel reads as hidden.
class BaseExperienceUI : public engine::Component, public virtual IExperienceUI {
public:
    engine::Ref<CanvasFader> fader;

    // Fader at alpha 0 at once, not interactable, not blocking.
    void Setup() override;
    void Cleanup() override {}

    // Fade in to 1 over 0.25 s, not interactable.
    void Show() override;
    // Fade out to 0 over 0.25 s.
    void Hide() override;
    bool IsVisible() const override;
    bool IsInteractable() const override { return false; }
    // The fader's interactable state and raycast blocking.
    void SetInteractable(bool value) override;

    void Enable() override {}
    void Disable() override {}
    bool IsEnabled() const override { return false; }
    engine::SceneObject* GetSceneObject() const override { return engine::Component::GetSceneObject(); }
    engine::Transform* GetTransform() const override { return engine::Component::GetTransform(); }

    const std::shared_ptr<session::DataCollectible>& Context() const override { return _context; }
    void SetContext(std::shared_ptr<session::DataCollectible> context) { _context = std::move(context); }

    static constexpr float FadeSeconds = 0.25f;

private:
    std::shared_ptr<session::DataCollectible> _context;
};

}  // namespace core
