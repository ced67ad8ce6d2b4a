/*
 * Fades a canvas group in and out and chains the two fades into a presentation. `Present` stores
 * the callback and runs show, `PresentShowDone`, hide and `PresentDone`, each step being started
 * by the end of the one before. `Setup` has to run first, since it finds the canvas group without
 * which neither fade starts. The app services are borrowed pointers, fetched in `Setup` and
 * dropped in `Cleanup`.
 */
#include "location/ui/LocationGameUI.h"

#include "backend/web/BackendServices.h"
#include "core/IAppController.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasGroup.h"

namespace location {

void LocationGameUI::Setup() {
    SetupDependencies();
    engine::CanvasGroup* group = GetComponent<engine::CanvasGroup>();
    // A group on the panel's own object wins; the children are searched only when it has none.
    if (!group) group = GetComponentInChildren<engine::CanvasGroup>(true);
    _canvasGroup = group;
    if (group) {
        // The panel starts transparent and without input, so the first `Show` fades up from 0.
        group->SetInteractable(false);
        group->SetAlpha(0);
    }
}

void LocationGameUI::Cleanup() {
    CleanupDependencies();
}

void LocationGameUI::SetupDependencies() {
    _appController = backend::BackendServices::GetAppController();
    if (!_appController) return;
    _zarvoAPI = _appController->GetZarvoAPI();
    _appDataManager = _appController->GetAppDataManager();
    _assetBundleService = _appController->GetAssetBundleService();
}

void LocationGameUI::CleanupDependencies() {
    _appController = nullptr;
    _zarvoAPI = nullptr;
    _appDataManager = nullptr;
    _assetBundleService = nullptr;
}

void LocationGameUI::Show(Callback callback) {
    engine::SceneObject* object = GetSceneObject();
    engine::CanvasGroup* group = _canvasGroup.Get();
    if (!object || !IsAlive() || !group) return;
    object->SetActive(true);
    // Input stays off during the fade and comes on in `ShowDone`, so a half-visible panel can't be
    // used.
    group->SetInteractable(false);
    Fade(1, engine::Bind(this, [this, callback = std::move(callback)] { ShowDone(callback); }));
}

void LocationGameUI::ShowDone(Callback callback) {
    if (engine::CanvasGroup* group = _canvasGroup.Get()) group->SetInteractable(true);
    if (callback) callback();
}

void LocationGameUI::Hide(Callback callback) {
    engine::CanvasGroup* group = _canvasGroup.Get();
    if (!GetSceneObject() || !IsAlive() || !group) return;
    group->SetInteractable(false);
    Fade(0, engine::Bind(this, [this, callback = std::move(callback)] { HideDone(callback); }));
}

void LocationGameUI::HideDone(Callback callback) {
    // The object is switched off only here, at the end of the fade; doing it in `Hide` would make
    // the panel vanish at once.
    if (engine::SceneObject* object = GetSceneObject()) object->SetActive(false);
    if (callback) callback();
}

void LocationGameUI::Fade(float alpha, Callback callback) {
    engine::CanvasGroup* group = _canvasGroup.Get();
    if (!group) return;
    // The default ease; game time, so a paused game holds its panels.
    engine::TweenPtr tween = engine::UiTweens::Fade(*group, alpha, FadeDuration);
    if (callback) tween->OnComplete(std::move(callback));
}

void LocationGameUI::AlphaSet(float alpha) {
    if (engine::CanvasGroup* group = _canvasGroup.Get()) group->SetAlpha(alpha);
}

void LocationGameUI::Present(Callback callback) {
    // There is one slot for the callback, so presentations must not overlap: a second `Present`
    // would replace the callback of the first.
    _presentCallBack = std::move(callback);
    PresentProcess();
}

void LocationGameUI::PresentProcess() {
    PresentShow();
}

void LocationGameUI::PresentShow() {
    Show(engine::Bind(this, &LocationGameUI::PresentShowDone));
}

void LocationGameUI::PresentShowDone() {
    // The base does not hold the panel: 0.3 s in, then straight into 0.3 s out. An override that
    // waits must call `PresentHide` itself later, or the presentation never completes.
    PresentHide();
}

void LocationGameUI::PresentHide() {
    Hide(engine::Bind(this, &LocationGameUI::PresentHideDone));
}

void LocationGameUI::PresentHideDone() {
    PresentProcessDone();
}

void LocationGameUI::PresentProcessDone() {
    PresentDone();
}

void LocationGameUI::PresentDone() {
    // Cleared before the call: the completion may start the next presentation of this panel.
    Callback callback = std::move(_presentCallBack);
    // Moving from a callback need not leave it empty, so the member is reset explicitly.
    _presentCallBack = {};
    if (callback) callback();
}

}  // namespace location
