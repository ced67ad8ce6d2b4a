/*
 * Switches a panel between shown and hidden: object state, alpha, input and touch blocking first,
 * then the callback, then the back button binding. The canvas group cached at set-up is what the
 * setters work on; they skip a null one, so a `Show` before `Setup` changes no alpha or input.
 */
#include "core/ui/panels/BaseUI.h"

#include "backend/web/BackendServices.h"
#include "core/IAppController.h"
#include "engine/core/DelegateAddOnce.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "host/platform/IPlatformService.h"

namespace core {

BaseUI::BaseUI(const BaseUI& other) = default;

void BaseUI::Setup() {
    ComponentSetup::Setup();
    SetupCanvasGroup();
}

void BaseUI::Cleanup() {
    ComponentSetup::Cleanup();
    CleanupCanvasGroup();
    CleanupHardwareBackButton();
}

void BaseUI::SetupCanvasGroup() {
    // Without a transform the interactable flag is left as it was, so a panel that never had one
    // stays non-interactable.
    if (!GetTransform()) return;
    _canvasGroup = GetComponent<engine::CanvasGroup>();
    _flagInteractable = true;
}

void BaseUI::CleanupCanvasGroup() {
    _canvasGroup = nullptr;
}

engine::CanvasGroup* BaseUI::GetCanvasGroup() const {
    return _canvasGroup.Get();
}

void BaseUI::SetSceneObjectActive(bool active) {
    if (engine::SceneObject* o = GetSceneObject()) o->SetActive(active);
}

void BaseUI::Show() {
    _flagVisible = true;
    SetSceneObjectActive(_activeShow());
    SetAlpha(_showAlpha());
    SetInteractableCanvas(true);
    SetBlocksRaycastsCanvas(true);
    engine::Ref<BaseUI> self(this);
    if (OnShow) OnShow();
    // A handler may have destroyed the panel; a dead panel must not bind.
    if (!self) return;
    SetupHardwareBackButton();
}

void BaseUI::Hide() {
    // Returning this early also leaves the visible flag unchanged and `OnHide` silent.
    if (!IsAlive() || !GetSceneObject()) return;
    _flagVisible = false;
    SetSceneObjectActive(_activeHide());
    SetAlpha(_hideAlpha());
    SetInteractableCanvas(false);
    SetBlocksRaycastsCanvas(false);
    engine::Ref<BaseUI> self(this);
    if (OnHide) OnHide();
    // A panel a handler destroyed unbinds in its clean-up.
    if (!self) return;
    CleanupHardwareBackButton();
}

void BaseUI::SetInteractableCanvas(bool value) {
    // After `SetInteractable(false)` a later `Show` passes true here, but true and false gives
    // false, so showing a panel does not undo the owner's wish.
    if (engine::CanvasGroup* g = _canvasGroup.Get()) g->SetInteractable(value && IsInteractable());
}

void BaseUI::SetInteractable(bool value) {
    _flagInteractable = value;
    SetInteractableCanvas(value);
}

void BaseUI::SetBlocksRaycastsCanvas(bool value) {
    if (engine::CanvasGroup* g = _canvasGroup.Get()) g->SetBlocksRaycasts(value);
}

void BaseUI::SetAlpha(float alpha) {
    if (engine::CanvasGroup* g = _canvasGroup.Get()) g->SetAlpha(alpha);
}

void BaseUI::SetupHardwareBackButton() {
    // A second `Show` without a `Hide` in between stops here and adds no second handler.
    if (_hardwareBack.isBound) return;
    _hardwareBack.isBound = true;
    IAppController* controller = backend::BackendServices::GetAppController();
    host::IPlatformService* platform = controller ? controller->GetPlatformService() : nullptr;
    if (!platform) return;
    engine::AddOnce(platform->OnClickBack, engine::Bind(this, &BaseUI::DoClickHardwareBackButton));
    _hardwareBack.platform = platform;
}

void BaseUI::CleanupHardwareBackButton() {
    if (!_hardwareBack.isBound) return;
    _hardwareBack.isBound = false;
    host::IPlatformService* platform = _hardwareBack.platform.Get();
    _hardwareBack.platform = nullptr;
    // The handler is found again by an equal binding, so object and method must match those given
    // when it was added.
    if (platform) platform->OnClickBack -= engine::Bind(this, &BaseUI::DoClickHardwareBackButton);
}

}  // namespace core
