// The avatar scene's undo history, reset, random and promo codes.
#include "avatar/creator/AvatarCreatorUI.h"
#include "avatar/creator/AvatarSceneController.h"
#include "avatar/parts/AvatarCollection.h"
#include "avatar/parts/AvatarPart.h"
#include "avatar/parts/AvatarWardrobe.h"
#include "avatar/parts/FullAvatarPreset.h"
#include "backend/payloads/PayloadCodeRedemption.h"
#include "backend/redemption/CodeRedemptionDataManager.h"
#include "core/ui/redemption/CodeRedemptionRewardUI.h"
#include "core/ui/redemption/CodeRedemptionUI.h"
#include "engine/core/DelegateAddOnce.h"
#include "engine/core/Log.h"
#include "engine/render/Texture2D.h"
#include "host/analytics/CodeRedemptionPayload.h"
#include "host/analytics/SelectedAvatarButtonPayload.h"
#include "host/localization/LocTranslations.h"
#include "host/platform/IPlatformService.h"

namespace avatar {

namespace {
using Button = host::SelectedAvatarButtonPayload::Values::Button;
}

// --- undo history --------------------------------------------------------------------------------

void AvatarSceneController::SetupUndo() {
    // While the flag holds, a second call leaves the stack and the subscription as they are.
    // SetCurrentAvatarAsUndoBase goes through here too, so it takes a new base only after
    // CleanupUndo has cleared the flag.
    if (_undoIsSetUp) return;
    AvatarCreatorUI* creator = _avatarCreatorUI.Get();
    AvatarWardrobe* wardrobe = creator ? creator->Wardrobe() : nullptr;
    _undoStack.clear();
    if (wardrobe) {
        // The bottom of the stack and _savedAvatarParts share one copy. Undo never pops this last
        // entry, and LeavePreview compares the worn outfit with _savedAvatarParts to decide
        // whether a save is needed.
        _savedAvatarParts = FullAvatarPreset::CopyCurrentWardrobe(*wardrobe);
        _undoStack.push_back(_savedAvatarParts);
    }
    engine::AddOnce(AvatarWardrobe::OnPartEquipped(),
                    engine::Bind(this, &AvatarSceneController::DoPartEquipped));
    _undoIsSetUp = true;
}

// The event belongs to the wardrobe class rather than to one wardrobe, so the handler has to be
// removed here. It is bound the same way as in SetupUndo so that the removal matches.
void AvatarSceneController::CleanupUndo() {
    if (_undoIsSetUp) AvatarWardrobe::OnPartEquipped() -= engine::Bind(this, &AvatarSceneController::DoPartEquipped);
    _undoIsSetUp = false;
    _undoStack.clear();
}

void AvatarSceneController::SetCurrentAvatarAsUndoBase(engine::Delegate<void()> onComplete) {
    SetupUndo();
    _isUndoing = false;
    if (onComplete) onComplete();
}

// Undo and random hold _isUndoing while they change parts, so the equip events they raise add no
// entries of their own. Otherwise an undo would push back the outfit it had just restored.
void AvatarSceneController::DoPartEquipped(IAvatarPart*) {
    if (_isUndoing || !PushToUndo()) return;
    if (AvatarCreatorUI* creator = _avatarCreatorUI.Get()) {
        creator->EnableResetButton();
        creator->EnableUndoButton();
    }
}

// The result says whether there is anything to undo, not whether this call added an entry. With
// [A], wearing B gives [A, B] and true; equipping B again adds nothing, since it equals the top,
// but still returns true. An outfit that is not valid for the collection is left out.
bool AvatarSceneController::PushToUndo() {
    AvatarCreatorUI* creator = _avatarCreatorUI.Get();
    AvatarWardrobe* wardrobe = creator ? creator->Wardrobe() : nullptr;
    if (!wardrobe || !_avatarCollection) return _undoStack.size() > 1;
    std::shared_ptr<FullAvatarPreset> copy = FullAvatarPreset::CopyCurrentWardrobe(*wardrobe);
    if (copy->GetIsValid(*_avatarCollection) && (_undoStack.empty() || *copy != *_undoStack.back()))
        _undoStack.push_back(std::move(copy));
    return _undoStack.size() > 1;
}

// The top of the stack is the outfit now worn, so an undo drops it and applies the one below. From
// [A, B, C] the first undo wears B and leaves both buttons on; the second wears A, leaves [A] and
// turns them off.
void AvatarSceneController::DoClickUndoConfirm() {
    AvatarCreatorUI* creator = _avatarCreatorUI.Get();
    if (_undoStack.size() < 2) {
        if (creator) {
            creator->DisableUndoButton();
            creator->DisableResetButton();
        }
        return;
    }
    _isUndoing = true;
    _undoStack.pop_back();
    if (_undoStack.size() == 1 && creator) {
        creator->DisableUndoButton();
        creator->DisableResetButton();
    }
    AvatarWardrobe* wardrobe = creator ? creator->Wardrobe() : nullptr;
    if (wardrobe && _avatarCollection) {
        const FullAvatarPreset& top = *_undoStack.back();
        // The off-screen and on-screen avatars both get the preset, so that they keep wearing the
        // same outfit.
        top.ApplyFullPreset(*_avatarCollection, wardrobe->RootOffScreenAvatar(), false);
        top.ApplyFullPreset(*_avatarCollection, wardrobe->RootOnScreenAvatar(), true);
        wardrobe->RefreshAnimatorLayerWeights();
    }
    _isUndoing = false;
    SendAvatarButtonSelectedAnalytics(Button::Undo);
}

// Trims the history to two entries and lets one undo do the rest: [A, B, C, D] becomes [A, B],
// then B is popped and A is worn. When the undo had something to restore it reports Undo first,
// and ResetConfirm follows.
void AvatarSceneController::DoClickResetConfirm() {
    while (_undoStack.size() > 2) _undoStack.pop_back();
    DoClickUndoConfirm();
    SendAvatarButtonSelectedAnalytics(Button::ResetConfirm);
}

void AvatarSceneController::DoClickRandom() {
    AvatarCreatorUI* creator = _avatarCreatorUI.Get();
    // Stays set until DoRandomOutfitWorn, so the many parts of one draw become a single history
    // entry instead of one per part. The branch without a wardrobe calls that method directly,
    // which clears the flag there as well.
    _isUndoing = true;
    // The drawn outfit may still be downloading: a part put on without its assets shows nothing
    // and is not saved, so the outfit goes on, and into the history, once its parts are in.
    if (AvatarWardrobe* wardrobe = creator ? creator->Wardrobe() : nullptr)
        wardrobe->RandomizeCurrentWardrobe(engine::Bind(this, &AvatarSceneController::DoRandomOutfitWorn));
    else
        DoRandomOutfitWorn();
}

void AvatarSceneController::DoRandomOutfitWorn() {
    AvatarCreatorUI* creator = _avatarCreatorUI.Get();
    if (AvatarWardrobe* wardrobe = creator ? creator->Wardrobe() : nullptr) wardrobe->RefreshAnimatorLayerWeights();
    if (creator) {
        creator->EnableResetButton();
        creator->EnableUndoButton();
    }
    _isUndoing = false;
    // Records the whole outfit as one step, so a single undo takes back the complete draw. A draw
    // equal to the current top adds nothing.
    PushToUndo();
    // Reported once the player sees the outfit; a draw replaced while it waited is not reported.
    SendAvatarButtonSelectedAnalytics(Button::Random);
}

// --- promo codes ---------------------------------------------------------------------------------

void AvatarSceneController::DoClickCodeRedemption() {
    if (core::CodeRedemptionUI* codes = _codeRedemptionUI.Get()) codes->ShowTween();
    SendAvatarButtonSelectedAnalytics(Button::CodeRedemption);
}

void AvatarSceneController::DoCodeRedemptionSubmit(const std::string& code) {
    // The code itself is never logged.
    if (backend::CodeRedemptionDataManager* data = _codeRedemptionDataManager.Get())
        data->ValidateCouponCode(code);
    else
        engine::Debug::LogError("AvatarSceneController: no promo-code data manager to validate the code");
}

// Handles three outcomes: no answer at all goes to the error handler and sends no event, a success
// closes the panel and unlocks the part, and a refusal keeps the panel open with a message. The
// last two are both reported to analytics.
void AvatarSceneController::DoCodeRedemptionValidateResponseReceived(
    std::shared_ptr<backend::PayloadCodeRedemption> answer) {
    if (!answer) {
        DoCodeRedemptionValidateResponseError();
        return;
    }
    core::CodeRedemptionUI* codes = _codeRedemptionUI.Get();
    if (answer->IsSuccess) {
        if (codes) codes->HideTween();
        // The backend may name a part this catalogue lacks. The redemption still counts as a
        // success in the event below, but there is no reward to show.
        IAvatarPart* part = _avatarCollection ? _avatarCollection->GetPart(answer->PartId) : nullptr;
        if (part)
            UnlockPart(part);
        else
            engine::Debug::LogWarning("AvatarSceneController: the redeemed part \"" + answer->PartId +
                                      "\" is not in the catalogue; no reward to show");
    } else if (codes) {
        codes->ShowStatusMessage(
            answer->IsAlreadyRedeemed
                ? host::LocTranslations::GetTranslation("CODE_REDEMPTION_ALREADY_REDEEMED",
                                                        "invalid promo code. this code has already been redeemed.")
                : host::LocTranslations::GetTranslation("CODE_REDEMPTION_INVALID",
                                                        "invalid promo code. please try again!"));
    }
    if (host::IPlatformService* platform = _platformService.Get()) {
        host::CodeRedemptionPayload event;
        event.button = "submit";
        event.alreadyRedeemed = answer->IsAlreadyRedeemed;
        event.isSuccess = answer->IsSuccess;
        platform->SendPayloadAnalytic(event);
    }
}

// Expects a part taken from _avatarCollection, which is why neither pointer is checked here. The
// unlock is recorded first, so it stands even when there is no wardrobe to take the picture.
void AvatarSceneController::UnlockPart(IAvatarPart* part) {
    _avatarCollection->AddToUnlockedParts(part->Id());
    AvatarCreatorUI* creator = _avatarCreatorUI.Get();
    AvatarWardrobe* wardrobe = creator ? creator->Wardrobe() : nullptr;
    if (!wardrobe) return;
    // The snapshot callback keeps the id, not the pointer, and looks the part up again when the
    // picture arrives. If the part is gone by then, neither the navigation nor the reward happens.
    const std::string id = part->Id();
    wardrobe->TakeSnapshotOfPart(part, engine::Bind(this, [this, id](const std::shared_ptr<engine::Texture2D>& shot) {
                                     IAvatarPart* p = _avatarCollection ? _avatarCollection->GetPart(id) : nullptr;
                                     if (!p) return;
                                     if (AvatarCreatorUI* c = _avatarCreatorUI.Get()) c->NavigateToPart(p);
                                     if (core::CodeRedemptionRewardUI* reward = _codeRedemptionRewardUI.Get())
                                         reward->Show(shot, p->Name());
                                 }));
}

void AvatarSceneController::DoCodeRedemptionValidateResponseError() {
    // The promo-code panel stays open for another try.
    ShowMessageBox(host::LocTranslations::GetTranslation("CORE_ERROR_OOPS", ""));
}

void AvatarSceneController::DoCodeRedemptionClose() {
    if (core::CodeRedemptionUI* codes = _codeRedemptionUI.Get()) codes->HideTween();
    if (host::IPlatformService* platform = _platformService.Get()) {
        // Only the button is filled in; the two result fields keep their defaults, because closing
        // the panel carries no answer.
        host::CodeRedemptionPayload event;
        event.button = "close";
        platform->SendPayloadAnalytic(event);
    }
}

}  // namespace avatar
