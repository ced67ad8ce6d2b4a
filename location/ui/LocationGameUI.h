#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "location/ui/ILocationGameUI.h"
#include "location/ui/ISetup.h"

namespace engine {
class CanvasGroup;
}
namespace backend {
class IZarvoAPI;
}
namespace core {
class IAppController;
class IAppDataManager;
class IAssetBundleService;
}  // namespace core

namespace location {

// The panel base of the location screens: a canvas group that fades in and out over 0.3 s of
// game time, and a presentation (show, hold while a subclass works, hide, call back once).
// Subclasses hold the panel by overriding `PresentShowDone`.
class LocationGameUI : public engine::Component, public virtual ILocationGameUI, public virtual ISetup {
public:
    static constexpr float FadeDuration = 0.3f;

    bool IsJournal() const override { return _isJournal; }
    void SetIsJournal(bool value) override { _isJournal = value; }

    void Setup() override;
    void Cleanup() override;
    // Without a scene object or a canvas group these return without calling back.
    void Show(Callback callback) override;
    void Hide(Callback callback) override;
    void Present(Callback callback) override;

    // The canvas group's alpha, at once.
    void AlphaSet(float alpha);
    engine::CanvasGroup* GetCanvasGroup() const { return _canvasGroup.Get(); }

protected:
    virtual void CleanupDependencies();
    virtual void SetupDependencies();
    virtual void ShowDone(Callback callback);
    virtual void HideDone(Callback callback);
    // A tween of the canvas group's alpha to `alpha`; the callback, when given, at its end.
    virtual void Fade(float alpha, Callback callback);
    virtual void PresentDone();
    virtual void PresentProcess();
    virtual void PresentProcessDone();
    virtual void PresentShow();
    virtual void PresentShowDone();
    virtual void PresentHide();
    virtual void PresentHideDone();

    engine::Ref<engine::CanvasGroup> _canvasGroup;
    Callback _presentCallBack;
    core::IAppController* _appController = nullptr;
    backend::IZarvoAPI* _zarvoAPI = nullptr;
    core::IAppDataManager* _appDataManager = nullptr;
    core::IAssetBundleService* _assetBundleService = nullptr;
    bool _isJournal = false;
};

}  // namespace location
