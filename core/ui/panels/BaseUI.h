#pragma once
#include "core/ComponentSetup.h"
#include "core/ui/panels/IBaseUI.h"
#include "engine/core/Ref.h"

namespace engine {
class CanvasGroup;
}
namespace host {
class IPlatformService;
}

namespace core {

// Base of every screen, prompt, message box, curtain and popup: a panel on the canvas group of its
// own scene object (optional: without one, alpha, interactable state and raycast blocking are not
// applied, everything else works).
//
// Life cycle: the owner calls `Setup` once before the first `Show` or `Hide` and `Cleanup` when it
// tears the panel down (the engine's destruction runs `Cleanup` too). Overrides of `Setup` call
// the base first; overrides of `Cleanup` call the base and must be harmless when run twice.
//
// Device back button: while shown the panel's `DoClickHardwareBackButton` is bound to the
// platform service's `OnClickBack` (found through the app controller registered with
// backend::BackendServices). Every shown panel gets the press, in the order they were bound;
// there is no stack. `Hide` and `Cleanup` unbind, so a destroyed panel is never called and a
// panel set up again binds again on its next `Show`.
//
// Concrete panels override the virtual getters (`_activeShow`, `_showAlpha`, ...) and
// `DoClickHardwareBackButton`.
class BaseUI : public ComponentSetup, public virtual IBaseUI {
public:
    BaseUI() = default;
    // Defined where the referenced types are complete (clones copy the references).
    BaseUI(const BaseUI& other);

    // Caches the canvas group and turns the interactable flag on.
    void Setup() override;
    // Drops the canvas group and unbinds the back button.
    void Cleanup() override;

    // Visible, object active (per `_activeShow`), `_showAlpha`, interactable (when the flag
    // allows) and blocking; raises `OnShow`; binds the back button.
    void Show() override;
    // Nothing once the component is destroyed. Otherwise the mirror of `Show` with `_activeHide`
    // and `_hideAlpha`; raises `OnHide`; unbinds the back button.
    void Hide() override;
    bool IsVisible() const override { return _flagVisible; }
    bool IsInteractable() const override { return _flagInteractable; }
    // Stores the wish and applies it to the canvas group at once.
    void SetInteractable(bool value) override;
    virtual void SetAlpha(float alpha);
    // Lets a shown panel pass touches through (false) or catch them (true).
    void SetBlocksRaycastsCanvas(bool value);

    // Runs on every press of the device back button while the panel is bound; empty here.
    virtual void DoClickHardwareBackButton() {}

    // The cached canvas group; null before `Setup`, after `Cleanup` or when the object has none.
    engine::CanvasGroup* GetCanvasGroup() const;
    // Whether the panel counts itself as bound to the back button (it may be so without a
    // platform service to bind to; it then stays marked until its next `Hide` or `Cleanup`).
    bool IsHardwareBackBound() const { return _hardwareBack.isBound; }

protected:
    virtual bool _activeShow() const { return true; }
    virtual bool _activeHide() const { return false; }
    virtual float _showAlpha() const { return 1; }
    virtual float _hideAlpha() const { return 0; }

    virtual void CleanupCanvasGroup();
    virtual void SetupCanvasGroup();
    // Canvas group interactable = value AND the interactable flag.
    void SetInteractableCanvas(bool value);
    // The object's active state, when it still has one.
    void SetSceneObjectActive(bool active);

    bool _flagVisible = false;
    bool _flagInteractable = false;

private:
    void SetupHardwareBackButton();
    void CleanupHardwareBackButton();

    // The binding belongs to this instance: a copy of the panel (a clone) starts unbound.
    struct HardwareBackBinding {
        bool isBound = false;
        // The service the handler was added to, so unbinding reaches that one even when the app
        // controller has moved on, and nothing once it is gone.
        engine::Ref<host::IPlatformService> platform;
        HardwareBackBinding() = default;
        HardwareBackBinding(const HardwareBackBinding&) {}
        HardwareBackBinding& operator=(const HardwareBackBinding&) { return *this; }
    };

    engine::Ref<engine::CanvasGroup> _canvasGroup;
    HardwareBackBinding _hardwareBack;
};

}  // namespace core
