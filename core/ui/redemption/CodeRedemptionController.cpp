/*
 * Carries a typed code from the entry panel to the data manager and the answer back to one of the
 * panels. `Setup` connects the delegates and `Cleanup` disconnects them, with `_isBound` keeping
 * the two in pairs. After that everything runs on events: `DoClickSubmit` sends the code and
 * returns, and the outcome arrives later in `DoValidateCouponCodeSuccess` or
 * `DoValidateCouponCodeError`. Panels, manager and avatar steps may each be absent, and every
 * handler checks for them before use.
 */
#include "core/ui/redemption/CodeRedemptionController.h"

#include "backend/payloads/PayloadCodeRedemption.h"
#include "backend/redemption/CodeRedemptionDataManager.h"
#include "backend/web/BackendServices.h"
#include "core/IAppController.h"
#include "core/IAppDataManager.h"
#include "core/ui/messages/MessageBoxUI.h"
#include "core/ui/prompts/IPromptManagerUI.h"
#include "core/ui/redemption/CodeRedemptionRewardUI.h"
#include "core/ui/redemption/CodeRedemptionUI.h"
#include "core/ui/redemption/ICodeRedemptionAvatarSteps.h"
#include "engine/core/DelegateAddOnce.h"
#include "engine/core/Log.h"
#include "host/analytics/CodeRedemptionPayload.h"
#include "host/localization/LocTranslations.h"
#include "host/platform/IPlatformService.h"

namespace core {

namespace {

std::string Translate(const char* key, const char* english) {
    return host::LocTranslations::GetTranslation(key, english);
}

// Looked up at each call and not stored. A missing controller or prompt manager gives null, which
// the caller has to handle.
MessageBoxUI* AppMessageBox() {
    IAppController* controller = backend::BackendServices::GetAppController();
    IPromptManagerUI* prompts = controller ? controller->GetUIPromptManager() : nullptr;
    return prompts ? prompts->GetMessageBoxUI() : nullptr;
}

}  // namespace

CodeRedemptionController::CodeRedemptionController(const CodeRedemptionController& other) = default;

// Call this before `Setup`: the handlers go to the manager held at that moment, and `Cleanup`
// takes them off the one held when it runs.
void CodeRedemptionController::SetDataManager(backend::CodeRedemptionDataManager* manager) {
    _dataManager = manager;
}

backend::CodeRedemptionDataManager* CodeRedemptionController::GetDataManager() const {
    return _dataManager.Get();
}

void CodeRedemptionController::Setup() {
    ComponentSetup::Setup();
    // A manager given through `SetDataManager` wins; the app's own is only asked for when there is
    // none.
    if (!_dataManager) {
        IAppController* controller = backend::BackendServices::GetAppController();
        IAppDataManager* appData = controller ? controller->GetAppDataManager() : nullptr;
        _dataManager = appData ? appData->GetCodeRedemptionDataManager() : nullptr;
    }
    // A second `Setup` without a `Cleanup` between ends here, so an open panel is not hidden
    // again.
    if (_isBound) return;
    _isBound = true;

    if (CodeRedemptionUI* entry = _codeRedemptionUI.Get()) {
        entry->Setup();
        entry->Hide();
        // `Cleanup` removes these handlers by building the same binding again, so object and
        // method must match in both places.
        engine::AddOnce(entry->OnClickSubmit, engine::Bind(this, &CodeRedemptionController::DoClickSubmit));
        engine::AddOnce(entry->OnClickClose, engine::Bind(this, &CodeRedemptionController::DoClickClose));
        entry->SetMessage(Translate("CODE_REDEMPTION_TITLE", "redeem your promo code for a reward"),
                          Translate("CODE_REDEMPTION_PROMO_CODE", "promo code"),
                          Translate("CODE_REDEMPTION_SUBMIT", "submit"),
                          Translate("CODE_REDEMPTION_ENTER_CODE", "enter code"));
    } else {
        engine::Debug::LogError("CodeRedemptionController: no entry panel; codes cannot be entered");
    }
    if (CodeRedemptionRewardUI* reward = _codeRedemptionRewardUI.Get()) {
        reward->Setup();
        reward->Hide();
    }
    if (backend::CodeRedemptionDataManager* manager = _dataManager.Get()) {
        engine::AddOnce(manager->OnValidateCouponCodeSuccess,
                        engine::Bind(this, &CodeRedemptionController::DoValidateCouponCodeSuccess));
        engine::AddOnce(manager->OnValidateCouponCodeError,
                        engine::Bind(this, &CodeRedemptionController::DoValidateCouponCodeError));
    } else {
        engine::Debug::LogError("CodeRedemptionController: no code-redemption data manager; codes are not sent");
    }
}

void CodeRedemptionController::Cleanup() {
    ComponentSetup::Cleanup();
    // The base clean-up above runs on every call, but the handlers and panels are left alone
    // unless `Setup` has bound them.
    if (!_isBound) return;
    _isBound = false;
    // The manager outlives this screen: an answer after it has gone must not reach it.
    if (backend::CodeRedemptionDataManager* manager = _dataManager.Get()) {
        manager->OnValidateCouponCodeSuccess -=
            engine::Bind(this, &CodeRedemptionController::DoValidateCouponCodeSuccess);
        manager->OnValidateCouponCodeError -= engine::Bind(this, &CodeRedemptionController::DoValidateCouponCodeError);
    }
    if (CodeRedemptionUI* entry = _codeRedemptionUI.Get()) {
        entry->OnClickSubmit -= engine::Bind(this, &CodeRedemptionController::DoClickSubmit);
        entry->OnClickClose -= engine::Bind(this, &CodeRedemptionController::DoClickClose);
        entry->Cleanup();
    }
    if (CodeRedemptionRewardUI* reward = _codeRedemptionRewardUI.Get()) reward->Cleanup();
}

// The clearing happens in the panel's own `ShowTween`, so nothing has to be reset here.
void CodeRedemptionController::ShowCodeRedemption() {
    if (CodeRedemptionUI* entry = _codeRedemptionUI.Get()) entry->ShowTween();
}

// The code goes out as it came from the panel, which enables its submit button only at full
// length. Nothing is checked again here.
void CodeRedemptionController::DoClickSubmit(const std::string& code) {
    if (backend::CodeRedemptionDataManager* manager = _dataManager.Get()) manager->ValidateCouponCode(code);
}

// The closing is reported even when there is no panel to hide. Both flags are false because no
// answer belongs to this click.
void CodeRedemptionController::DoClickClose() {
    if (CodeRedemptionUI* entry = _codeRedemptionUI.Get()) entry->HideTween();
    SendAnalytics(host::CodeRedemptionPayload::Values::Button::Close, false, false);
}

// Success here means that the request was answered; the code itself may still be refused, which
// `IsSuccess` tells. A null answer ends the method before anything is shown or reported.
void CodeRedemptionController::DoValidateCouponCodeSuccess(std::shared_ptr<backend::PayloadCodeRedemption> answer) {
    if (!answer) return;
    CodeRedemptionUI* entry = _codeRedemptionUI.Get();
    if (answer->IsSuccess) {
        if (entry) entry->HideTween();
        std::shared_ptr<engine::Texture> snapshot;
        // The backend's name is the starting value. Avatar steps, when set, may replace it and
        // supply the picture; without them the reward panel gets a null texture.
        std::string name = answer->PartName;
        if (_avatarSteps) {
            _avatarSteps->UnlockPart(answer->PartId);
            snapshot = _avatarSteps->TakePartSnapshot(answer->PartId);
            name = _avatarSteps->GetPartName(answer->PartId, answer->PartName);
        }
        if (CodeRedemptionRewardUI* reward = _codeRedemptionRewardUI.Get()) reward->Show(std::move(snapshot), name);
    } else if (entry) {
        // The entry panel stays open after a refusal, so another code can be typed straight away.
        entry->ShowStatusMessage(
            answer->IsAlreadyRedeemed
                ? Translate("CODE_REDEMPTION_ALREADY_REDEEMED", "invalid promo code. this code has already been redeemed.")
                : Translate("CODE_REDEMPTION_INVALID", "invalid promo code. please try again!"));
    }
    // Reported as a submit for accepted and refused codes alike: a code used before sends true and
    // false, a fresh valid one normally false and true.
    SendAnalytics(host::CodeRedemptionPayload::Values::Button::Submit, answer->IsAlreadyRedeemed, answer->IsSuccess);
}

// The entry panel is not touched, so it stays open with its code behind the message. No analytics
// event is sent on this path.
void CodeRedemptionController::DoValidateCouponCodeError() {
    MessageBoxUI* box = AppMessageBox();
    if (!box) {
        engine::Debug::LogError("CodeRedemptionController: the app's message box is missing; the failure is not shown");
        return;
    }
    MessageBoxUI::Parameters parameters;
    parameters.message = Translate("CORE_ERROR_OOPS", "");
    parameters.flagBackgroundVisible = true;
    parameters.flagContinueButtonVisible = true;
    box->SetParameters(parameters);
    // The handler keeps a reference and asks it again when the button is pressed, instead of
    // holding the bare pointer, so a box that has gone by then is skipped.
    engine::Ref<MessageBoxUI> boxRef(box);
    // Assigned, not added: the box is shared by the app, and a handler left from an earlier
    // message must not run as well.
    box->OnContinue = [boxRef] {
        if (MessageBoxUI* b = boxRef.Get()) b->HideTween();
    };
    box->ShowTween();
}

// Without a platform service the event is dropped silently; callers need not check first.
void CodeRedemptionController::SendAnalytics(const char* button, bool alreadyRedeemed, bool isSuccess) const {
    host::IPlatformService* platform = backend::BackendServices::GetPlatformService();
    if (!platform) return;
    host::CodeRedemptionPayload event;
    event.button = button;
    event.alreadyRedeemed = alreadyRedeemed;
    event.isSuccess = isSuccess;
    platform->SendPayloadAnalytic(event);
}

}  // namespace core
