/*
 * Runs the avatar creator screen by standing between the strips, the wardrobe, the catalogue of
 * parts and the screen's owner. Events from strips and buttons arrive in the DoClick handlers,
 * which change what is worn or shown and then report through the owner's callbacks. Setup connects
 * these events, LoadUserAvatar dresses the avatar, and Cleanup disconnects everything and drops
 * the catalogue. The shared state is the catalogue, the current category and whether the player is
 * new, which decides if the back button appears. References to other objects are looked up and
 * checked at each use, so a missing panel simply takes no part.
 */
#include "avatar/creator/AvatarCreatorUI.h"

#include "avatar/creator/AvatarCategorySelectorUI.h"
#include "avatar/creator/AvatarComingSoonUI.h"
#include "avatar/creator/AvatarMessageBoxUI.h"
#include "avatar/creator/AvatarPartSelectorUI.h"
#include "avatar/creator/AvatarRotator.h"
#include "avatar/parts/AvatarCollection.h"
#include "avatar/parts/AvatarPart.h"
#include "avatar/parts/AvatarPartPresets.h"
#include "avatar/parts/AvatarWardrobe.h"
#include "avatar/parts/CategoryCollection.h"
#include "backend/payloads/PayloadAvatar.h"
#include "engine/compat/Format.h"
#include "engine/core/DelegateAddOnce.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "host/localization/dictionary/LocDictionary.h"

namespace avatar {

namespace {
// The first sub-category of `category` whose primary slot is `slot`.
ICategoryCollection* SubCategoryWithSlot(ICategoryCollection* category, AvatarPartSlot::AsEnum slot) {
    // A null result is acceptable to LoadAvatarPartFromPayload, which then has no category to pick
    // a replacement from.
    if (!category) return nullptr;
    for (ICategoryCollection* sub : category->SubCategories())
        if (sub && sub->PrimarySlot() == slot) return sub;
    return nullptr;
}
}  // namespace

// The wardrobe receives the shared pointer, but the strips get a raw one, so this member has to
// keep the catalogue alive for as long as they use it.
void AvatarCreatorUI::SetAvatarCollection(std::shared_ptr<AvatarCollection> collection) {
    _avatarCollection = std::move(collection);
    if (AvatarWardrobe* wardrobe = Wardrobe()) wardrobe->SetAvatarCollection(_avatarCollection);
    // A catalogue read after the set-up reaches the strips too.
    if (AvatarCategorySelectorUI* categories = _avatarCategorySelectorUI.Get())
        categories->SetAvatarCollection(_avatarCollection.get());
    if (AvatarPartSelectorUI* parts = _avatarPartSelectorUI.Get()) parts->SetAvatarCollection(_avatarCollection.get());
}

// May run before the catalogue has arrived: the strips then receive null here and the real one
// later from SetAvatarCollection.
void AvatarCreatorUI::Setup() {
    core::SceneUI::Setup();
    if (AvatarWardrobe* wardrobe = Wardrobe()) {
        wardrobe->Setup();
        engine::AddOnce(wardrobe->OnSnapshotReady,
                        engine::Bind(this, &AvatarCreatorUI::RefreshPartsThumbnail));
    }
    if (AvatarCategorySelectorUI* categories = _avatarCategorySelectorUI.Get()) {
        categories->SetAvatarCollection(_avatarCollection.get());
        categories->Setup();
        engine::AddOnce(categories->OnShowingAllCategories,
                        engine::Bind(this, &AvatarCreatorUI::ShowBackNextButtons));
        engine::AddOnce(categories->OnClick, engine::Bind(this, &AvatarCreatorUI::DoClickCategory));
        engine::AddOnce(categories->OnClickComingSoon,
                        engine::Bind(this, &AvatarCreatorUI::DoClickComingSoonCategory));
    }
    if (AvatarPartSelectorUI* parts = _avatarPartSelectorUI.Get()) {
        // The catalogue goes in before the strip's own Setup, so that it is there for whatever
        // Setup prepares.
        parts->SetAvatarCollection(_avatarCollection.get());
        parts->Setup();
        engine::AddOnce(parts->OnClick, engine::Bind(this, &AvatarCreatorUI::DoClickPart));
        engine::AddOnce(parts->_onClickColor, engine::Bind(this, &AvatarCreatorUI::DoClickColor));
        engine::AddOnce(parts->_onSliderEndDrag, engine::Bind(this, &AvatarCreatorUI::DoSliderEndDrag));
        engine::AddOnce(parts->_onClose, engine::Bind(this, &AvatarCreatorUI::DoClosePartSelector));
    }
    if (AvatarComingSoonUI* comingSoon = _avatarComingSoonUI.Get()) {
        comingSoon->Setup();
        comingSoon->HideTween();
    }
    if (AvatarMessageBoxUI* box = _avatarMessageBoxUI.Get()) box->Setup();

    if (engine::Button* b = _buttonCodeRedemption.Get())
        engine::AddOnce(b->onClick, engine::Bind(this, &AvatarCreatorUI::DoClickCodeRedemption));
    if (engine::Button* b = _buttonNext.Get())
        engine::AddOnce(b->onClick, engine::Bind(this, &AvatarCreatorUI::DoClickNext));
    if (engine::Button* b = _buttonBack.Get())
        engine::AddOnce(b->onClick, engine::Bind(this, &AvatarCreatorUI::DoClickBack));
    if (engine::Button* b = _buttonReset.Get())
        engine::AddOnce(b->onClick, engine::Bind(this, &AvatarCreatorUI::DoClickReset));
    if (engine::Button* b = _buttonUndo.Get())
        engine::AddOnce(b->onClick, engine::Bind(this, &AvatarCreatorUI::DoClickUndo));
    if (engine::Button* b = _buttonRandom.Get())
        engine::AddOnce(b->onClick, engine::Bind(this, &AvatarCreatorUI::DoClickRandom));
    // The back button waits for LoadUserAvatar, which knows whether the player is new. Reset and
    // undo start disabled because nothing has been changed yet.
    ShowSideButtons();
    HideBackButton();
    DisableResetButton();
    DisableUndoButton();

    // The name \"sam\" becomes \"@sam\". This line reads the name once, so it has to be set before
    // Setup to appear here.
    if (engine::Text* title = _textTitle.Get()) title->SetText(engine::compat::Format("@{0}", _userName));
    // The texts are looked up once and kept, so a change of language reaches the message box only
    // after another Setup.
    _messageBackNewAvatarUser =
        host::LocDictionary::GetTranslation("AVATAR_BACK_NEW_USER", "Please complete your avatar setup!");
    _messageBack =
        host::LocDictionary::GetTranslation("AVATAR_BACK", "are you sure you want to exit and lose your changes?");
    _messageReset = host::LocDictionary::GetTranslation(
        "AVATAR_RESET", "are you sure you want to reset all changes to the last saved state?");
    _messageConfirm = host::LocDictionary::GetTranslation("AVATAR_CONFIRM", "confirm");
    _messageCancel = host::LocDictionary::GetTranslation("AVATAR_CANCEL", "cancel");
}

// Works from the users down to the data: the routine stops first, each panel is cleaned and
// disconnected while its reference still holds, and the catalogue goes last.
void AvatarCreatorUI::Cleanup() {
    core::SceneUI::Cleanup();
    // A waiting navigation would otherwise wake up later and reach for strips that have been let
    // go.
    if (_navigateRoutine) StopRoutine(_navigateRoutine);
    _navigateRoutine = {};
    if (AvatarWardrobe* wardrobe = Wardrobe()) {
        // Removes only this screen's handlers, because the wardrobe's snapshots have other
        // listeners too. Assigning an empty delegate, as done for the strips' clicks below, would
        // cut those off as well.
        wardrobe->OnSnapshotReady.RemoveAll(this);
        wardrobe->Cleanup();
    }
    if (AvatarCategorySelectorUI* categories = _avatarCategorySelectorUI.Get()) {
        categories->Cleanup();
        categories->OnClick = {};
        categories->OnClickComingSoon = {};
        categories->OnShowingAllCategories.RemoveAll(this);
    }
    _avatarCategorySelectorUI = nullptr;
    if (AvatarPartSelectorUI* parts = _avatarPartSelectorUI.Get()) {
        parts->Cleanup();
        parts->OnClick = {};
        parts->_onClickColor = {};
        parts->_onSliderEndDrag = {};
        parts->_onClose = {};
    }
    _avatarPartSelectorUI = nullptr;
    if (AvatarComingSoonUI* comingSoon = _avatarComingSoonUI.Get()) comingSoon->Cleanup();
    if (AvatarMessageBoxUI* box = _avatarMessageBoxUI.Get()) {
        box->Cleanup();
        box->OnClickConfirm = {};
        box->OnClickCancel = {};
    }
    _avatarMessageBoxUI = nullptr;
    // The loop goes over pointers to the members, so ClearButton empties the members themselves
    // and not copies.
    for (engine::Ref<engine::Button>* button :
         {&_buttonCodeRedemption, &_buttonNext, &_buttonBack, &_buttonReset, &_buttonUndo, &_buttonRandom})
        ClearButton(*button);
    // Released only after the strips are cleaned up, since they were given raw pointers into it.
    // The current category points into the catalogue as well and is cleared for the same reason.
    _avatarCollection.reset();
    _userName.clear();
    CurrentCategory = nullptr;
}

// A new player gets a random outfit, a returning one the saved avatar. The payload may be null in
// both cases, and the callback still marks the end of loading.
void AvatarCreatorUI::LoadUserAvatar(std::shared_ptr<const backend::PayloadAvatar> payload, bool isNewAvatarUser,
                                     Event callback) {
    _isNewAvatarUser = isNewAvatarUser;
    if (isNewAvatarUser) {
        // The random outfit's parts may still be in the download queue: the load ends once it is on.
        auto dressed = [this, payload, callback] {
            // The lambda holds its own share of the payload, so the record lives until the outfit
            // is on, even if the caller lets go of it earlier.
            if (payload) ApplyNewAndUnlockedParts(*payload);
            if (callback) callback();
        };
        if (AvatarWardrobe* wardrobe = Wardrobe())
            wardrobe->RandomizeCurrentWardrobe(engine::Bind(this, dressed));
        else
            dressed();
        // Runs straight after the request, without waiting for the outfit, so a new player cannot
        // press back in the meantime.
        HideBackButton();
        return;
    }
    if (payload) {
        LoadSavedAvatar(*payload, std::move(callback));
    } else {
        // A returning player without a record: nothing to put on, the visit goes on.
        engine::Debug::LogWarning("LoadUserAvatar: no avatar record to load.");
        if (callback) callback();
    }
    // On this path the callback has already run by now, so a callback that hides the back button
    // would see it shown again.
    ShowBackButton();
}

// Puts on each saved item in turn, then applies the new and unlocked marks. A missing catalogue or
// wardrobe means less is done, but the callback runs in every case.
void AvatarCreatorUI::LoadSavedAvatar(const backend::PayloadAvatar& payload, Event callback) {
    AvatarWardrobe* wardrobe = Wardrobe();
    AvatarCollection* catalogue = _avatarCollection.get();
    // Marks the whole sequence as one load. No path returns before the flag is lowered again; an
    // early return added in between would leave the wardrobe in its loading state.
    if (wardrobe) wardrobe->IsLoadingAvatar = true;
    if (catalogue) {
        LoadAvatarPartFromPayload(payload.Shoes, catalogue->Shoes.get());
        // With no outfit put on, both outfit slots are emptied so that an earlier outfit is not
        // still recorded as worn. Other slots without a saved item keep what they have.
        if (!LoadAvatarPartFromPayload(payload.Outfit, catalogue->Outfit.get()) && wardrobe) {
            wardrobe->WornPartsMap()[AvatarPartSlot::Outfit] = nullptr;
            wardrobe->WornPartsMap()[AvatarPartSlot::Outfit_Sub] = nullptr;
        }
        LoadAvatarPartFromPayload(payload.Bottom, catalogue->Bottom.get());
        LoadAvatarPartFromPayload(payload.Accessories, catalogue->Accessories.get());
        LoadAvatarPartFromPayload(payload.Hair, catalogue->Hair.get());
        LoadAvatarPartFromPayload(payload.Face, catalogue->Face.get());
        LoadAvatarPartFromPayload(payload.Eyebrows, catalogue->Eyebrows.get());
        // Eye shapes and eyewear share one catalogue category. Narrowing it to a sub-category
        // keeps the random replacement of the right kind; otherwise a missing eye shape could be
        // replaced by glasses. Body shape and body art are split below for the same reason.
        LoadAvatarPartFromPayload(payload.Eyes, SubCategoryWithSlot(catalogue->Eyes.get(), AvatarPartSlot::EyeShape));
        LoadAvatarPartFromPayload(payload.Eyewear,
                                  SubCategoryWithSlot(catalogue->Eyes.get(), AvatarPartSlot::Eyewear));
        LoadAvatarPartFromPayload(payload.Top, catalogue->Top.get());
        LoadAvatarPartFromPayload(payload.Body, SubCategoryWithSlot(catalogue->Body.get(), AvatarPartSlot::BodyShape));
        LoadAvatarPartFromPayload(payload.BodyArt,
                                  SubCategoryWithSlot(catalogue->Body.get(), AvatarPartSlot::BodyArt));
    }
    ApplyNewAndUnlockedParts(payload);
    if (wardrobe) {
        wardrobe->IsLoadingAvatar = false;
        // Done once, after the flag is lowered, when all the parts are in place.
        wardrobe->RefreshAnimatorLayerWeights();
    }
    if (callback) callback();
}

// Returns true once the main part is on, even if its saved sub-part could not be used. False means
// that nothing was put on: no id, no catalogue or wardrobe, or an unknown id with no replacement.
bool AvatarCreatorUI::LoadAvatarPartFromPayload(const std::optional<backend::PayloadAvatarItem>& item,
                                                ICategoryCollection* category) {
    if (!item || !item->Id || item->Id->empty()) return false;
    AvatarCollection* catalogue = _avatarCollection.get();
    AvatarWardrobe* wardrobe = Wardrobe();
    if (!catalogue || !wardrobe) return false;
    IAvatarPart* part = catalogue->GetPart(*item->Id);
    // An id that the catalogue does not know is replaced by a random part of the category, if one
    // was given.
    if (!part && category) part = category->RandomPart();
    if (!part) return false;
    engine::Transform* onScreen = wardrobe->RootOnScreenAvatar();
    engine::Transform* offScreen = wardrobe->RootOffScreenAvatar();
    // The part is worn twice: on the visible avatar through its root, and on the off-screen avatar
    // through the explicit argument. Both have to be dressed or they would differ.
    part->SetRoot(onScreen);
    part->Equip();
    part->Equip(offScreen);

    IAvatarPart* sub = part->SubPart();
    if (item->SubId && !item->SubId->empty()) {
        IAvatarPart* saved = catalogue->GetPart(*item->SubId);
        // The cast gives null for a missing sub-part as well as for one that holds no presets, so
        // one check below covers both.
        auto* presets = dynamic_cast<IAvatarPartPresets*>(sub);
        // The saved sub-part counts only if it is among this part's presets. This matters when the
        // main part was replaced at random: the saved id then usually belongs to another part, and
        // the replacement keeps its own sub-part.
        if (saved && presets && presets->ContainsPart(saved)) {
            presets->SetCurrentPreset(saved);
            saved->SetRoot(onScreen);
            sub = saved;
        }
    }
    // With no separate sub-part the work is done; a part that names itself is already on and is
    // not equipped a second time.
    if (!sub || sub == part) return true;
    // Only ranges use the saved value. It is set before Equip so that the part goes on with the
    // saved setting.
    if (auto* range = dynamic_cast<IAvatarPartRange*>(sub)) range->SetNormalizedValue(item->Value);
    sub->Equip();
    sub->Equip(offScreen);
    return true;
}

// Unknown ids among the new parts are logged and skipped. Unlocked ids are passed on without a
// lookup, so the catalogue gets them even if it has no such part. Either list may be absent.
void AvatarCreatorUI::ApplyNewAndUnlockedParts(const backend::PayloadAvatar& payload) {
    AvatarCollection* catalogue = _avatarCollection.get();
    if (!catalogue) return;
    if (payload.NewParts)
        for (const std::string& id : *payload.NewParts) {
            if (IAvatarPart* part = catalogue->GetPart(id)) part->SetIsNew(true);
            else engine::Debug::LogWarning("New part with id: [" + id + "] not found on AllParts dictionary!");
        }
    if (payload.UnlockedParts)
        for (const std::string& id : *payload.UnlockedParts) catalogue->AddToUnlockedParts(id);
}

// More than a read: the parts listed as seen lose their new mark in the catalogue, so call it when
// the avatar is really being handed over. Without a wardrobe the result is an empty payload.
std::shared_ptr<backend::PayloadAvatar> AvatarCreatorUI::CreatePayload() {
    AvatarWardrobe* wardrobe = Wardrobe();
    std::shared_ptr<backend::PayloadAvatar> payload =
        wardrobe ? wardrobe->CreatePayload() : std::make_shared<backend::PayloadAvatar>();
    if (AvatarCollection* catalogue = _avatarCollection.get(); catalogue && payload && payload->SeenParts)
        for (const std::string& id : *payload->SeenParts)
            if (IAvatarPart* part = catalogue->GetPart(id)) part->SetIsNew(false);
    return payload;
}

// The strip is what runs onComplete, so with no strip the callback is not called.
void AvatarCreatorUI::LoadCategorySelector(Event onComplete) {
    if (AvatarCategorySelectorUI* categories = _avatarCategorySelectorUI.Get())
        categories->LoadCategories(std::move(onComplete));
}

void AvatarCreatorUI::LoadCategorySelector(const std::string& id, Event onComplete) {
    if (AvatarCategorySelectorUI* categories = _avatarCategorySelectorUI.Get())
        categories->LoadCategory(id, std::move(onComplete));
}

// An unknown id or a missing catalogue counts as having no sub-categories, which sends
// DoClickCategory to the part strip.
bool AvatarCreatorUI::HasSubCategories(const std::string& id) const {
    ICategoryCollection* category = _avatarCollection ? _avatarCollection->GetCategory(id) : nullptr;
    return category && !category->SubCategories().empty();
}

// A category with sub-categories opens within the same strip, one without them opens the part
// strip. The buttons around the avatar are hidden in both cases and return through
// ShowBackNextButtons. The owner is told last, when the switch is under way.
void AvatarCreatorUI::DoClickCategory(const std::string& id) {
    if (HasSubCategories(id)) LoadCategorySelector(id);
    else LoadPartSelector(id);
    HideSideButtons();
    HideBackButton();
    HideNextButton();
    if (OnClickCategory) OnClickCategory(id);
}

// The current category and the buttons stay as they are, since the player has not left the main
// list.
void AvatarCreatorUI::DoClickComingSoonCategory(const std::string& id) {
    ShowComingSoonUI();
    if (OnClickCategory) OnClickCategory(id);
}

// The category strip goes first because the part strip takes its place. For an unknown id the
// current category becomes null and the camera stays where it is, but the part strip is still
// asked to load.
void AvatarCreatorUI::LoadPartSelector(const std::string& categoryId, Event onComplete) {
    HideCategorySelector();
    CurrentCategory = _avatarCollection ? _avatarCollection->GetCategory(categoryId) : nullptr;
    if (AvatarWardrobe* wardrobe = Wardrobe(); wardrobe && CurrentCategory)
        wardrobe->ShowAvatarCamera(CurrentCategory->WardrobeCameraId());
    if (AvatarRotator* rotator = _avatarRotator.Get()) rotator->ResetOrientation(false);
    AvatarPartSelectorUI* parts = _avatarPartSelectorUI.Get();
    if (!parts) return;
    // The caller's callback runs before the thumbnails are requested, so a change it makes to the
    // avatar is in place by then.
    parts->LoadParts(categoryId, true, engine::Bind(this, [this, onComplete = std::move(onComplete)]() {
                         if (onComplete) onComplete();
                         RefreshBottomThumbnails();
                     }));
}

void AvatarCreatorUI::RefreshBottomThumbnails() {
    if (AvatarPartSelectorUI* parts = _avatarPartSelectorUI.Get()) parts->RequestFreshThumbnails();
}

// An empty id is ignored entirely. An unknown one changes nothing on the avatar but is still
// reported to the owner. Only the visible avatar is dressed here, unlike when a saved avatar is
// loaded.
void AvatarCreatorUI::DoClickPart(const std::string& id) {
    if (id.empty()) return;
    if (IAvatarPart* part = _avatarCollection ? _avatarCollection->GetPart(id) : nullptr)
        if (AvatarWardrobe* wardrobe = Wardrobe()) {
            part->SetRoot(wardrobe->RootOnScreenAvatar());
            part->Equip();
        }
    if (OnClickPart) OnClickPart(id);
}

// The arguments do not matter: whichever colour was picked, the thumbnails are requested again.
void AvatarCreatorUI::DoClickColor(const std::string&, bool) {
    RefreshBottomThumbnails();
}

// Tied to the end of the drag, so one drag costs one request and not one for each step of the
// handle.
void AvatarCreatorUI::DoSliderEndDrag() {
    RefreshBottomThumbnails();
}

void AvatarCreatorUI::RefreshPartsThumbnail(const std::shared_ptr<engine::Texture2D>& texture) {
    AvatarPartSelectorUI* parts = _avatarPartSelectorUI.Get();
    // Hidden, the strip leaves the thumbnail to other listeners (the animation strip).
    if (parts && parts->IsVisible()) parts->RefreshPartsThumbnail(texture);
}

// Both ways of closing bring the category strip back, but only a click by the player is reported
// as a return to the main list. The current category is cleared last, so the owner's callback can
// still read which one was left.
void AvatarCreatorUI::DoClosePartSelector(bool isClick) {
    if (AvatarCategorySelectorUI* categories = _avatarCategorySelectorUI.Get()) categories->UnSelectLastTile();
    if (AvatarPartSelectorUI* parts = _avatarPartSelectorUI.Get()) parts->UnSelectLastTile();
    ShowCategorySelector();
    if (isClick && OnClickBackToMain) OnClickBackToMain();
    CurrentCategory = nullptr;
}

void AvatarCreatorUI::ShowSideButtons() {
    if (engine::Transform* side = _sideButtons.Get()) side->GetSceneObject()->SetActive(true);
}

void AvatarCreatorUI::HideSideButtons() {
    if (engine::Transform* side = _sideButtons.Get()) side->GetSceneObject()->SetActive(false);
}

// While sub-categories are on show the buttons stay hidden. They return later, when the strip
// reports that it shows all categories again.
void AvatarCreatorUI::ShowCategorySelector() {
    AvatarCategorySelectorUI* categories = _avatarCategorySelectorUI.Get();
    if (!categories) return;
    categories->Show();
    if (!categories->IsShowingSubCategories()) ShowBackNextButtons();
}

// A new player gets the side and next buttons only; the back button keeps the hidden state that
// LoadUserAvatar gave it.
void AvatarCreatorUI::ShowBackNextButtons() {
    ShowSideButtons();
    ShowNextButton();
    if (!_isNewAvatarUser) ShowBackButton();
}

void AvatarCreatorUI::HideCategorySelector() {
    if (AvatarCategorySelectorUI* categories = _avatarCategorySelectorUI.Get()) categories->Hide();
}

void AvatarCreatorUI::ShowComingSoonUI() {
    if (AvatarComingSoonUI* comingSoon = _avatarComingSoonUI.Get()) comingSoon->ShowTween();
}

void AvatarCreatorUI::HideComingSoonUI() {
    if (AvatarComingSoonUI* comingSoon = _avatarComingSoonUI.Get()) comingSoon->HideTween();
}

// Assigns instead of adding, so the box answers to one question at a time. If reset is asked while
// the back question is still set, only the reset handlers remain.
void AvatarCreatorUI::SubscribeMessageBox(Event onConfirm, Event onCancel) {
    if (AvatarMessageBoxUI* box = _avatarMessageBoxUI.Get()) {
        box->OnClickConfirm = std::move(onConfirm);
        box->OnClickCancel = std::move(onCancel);
    }
}

void AvatarCreatorUI::UnsubscribeMessageBox() {
    if (AvatarMessageBoxUI* box = _avatarMessageBoxUI.Get()) {
        box->OnClickConfirm = {};
        box->OnClickCancel = {};
    }
}

// The handlers are in place before the box appears. With no box neither handler runs, so the
// question counts as unanswered.
void AvatarCreatorUI::OpenMessage(const std::string& message, const std::string& cancelText, Event onConfirm,
                                  Event onCancel) {
    AvatarMessageBoxUI* box = _avatarMessageBoxUI.Get();
    if (!box) return;
    SubscribeMessageBox(std::move(onConfirm), std::move(onCancel));
    box->SetMessage(message, _messageConfirm, cancelText);
    box->ShowTween();
}

void AvatarCreatorUI::DoClickCodeRedemption() {
    if (OnClickCodeRedemption) OnClickCodeRedemption();
}

void AvatarCreatorUI::DoClickNext() {
    if (OnClickNext) OnClickNext();
}

// The owner's callback reports that the question was asked, not that the player is leaving; that
// follows from DoBackConfirm.
void AvatarCreatorUI::DoClickBack() {
    OpenMessage(_messageBack, _messageCancel, engine::Bind(this, &AvatarCreatorUI::DoBackConfirm),
                engine::Bind(this, &AvatarCreatorUI::DoBackCancel));
    if (OnClickBack) OnClickBack();
}

void AvatarCreatorUI::DoBackConfirm() {
    // Done before the owner's callback, here and in the other answers. If that callback opens a
    // new message, a later unsubscribe would wipe the handlers just set for it.
    UnsubscribeMessageBox();
    if (AvatarRotator* rotator = _avatarRotator.Get()) rotator->ResetOrientation(false);
    if (OnClickBackConfirm) OnClickBackConfirm();
}

void AvatarCreatorUI::DoBackCancel() {
    UnsubscribeMessageBox();
    if (OnClickBackCancel) OnClickBackCancel();
}

void AvatarCreatorUI::DoClickReset() {
    OpenMessage(_messageReset, _messageCancel, engine::Bind(this, &AvatarCreatorUI::DoResetConfirm),
                engine::Bind(this, &AvatarCreatorUI::DoResetCancel));
    if (OnClickReset) OnClickReset();
}

// The avatar is not restored here; that is left to the owner's callback, which runs before the
// part strip closes. The button is then disabled, as there is nothing left to reset.
void AvatarCreatorUI::DoResetConfirm() {
    UnsubscribeMessageBox();
    if (OnClickResetConfirm) OnClickResetConfirm();
    if (AvatarPartSelectorUI* parts = _avatarPartSelectorUI.Get()) parts->ClosePartSelector(false);
    DisableResetButton();
}

void AvatarCreatorUI::DoResetCancel() {
    UnsubscribeMessageBox();
    if (OnClickResetCancel) OnClickResetCancel();
}

// The screen keeps no history of changes, so undo is only passed on to the owner.
void AvatarCreatorUI::DoClickUndo() {
    if (OnClickUndo) OnClickUndo();
}

void AvatarCreatorUI::DoClickRandom() {
    if (OnClickRandom) OnClickRandom();
}

// Handles a request to go back that comes from outside the box. A new player is always told to
// finish the avatar. For others the first request asks the question, and a second one while the
// box is visible withdraws it.
void AvatarCreatorUI::GoBack() {
    AvatarMessageBoxUI* box = _avatarMessageBoxUI.Get();
    if (_isNewAvatarUser) {
        // There is one answer only: the cancel text is empty and so is its handler.
        OpenMessage(_messageBackNewAvatarUser, "", engine::Bind(this, &AvatarCreatorUI::DoNewAvatarUserBackConfirm),
                    {});
        return;
    }
    if (!box || !box->IsVisible()) {
        DoClickBack();
        return;
    }
    // None of the box's buttons was pressed, so hiding it and running the cancel handler are both
    // done by hand.
    box->HideTween();
    DoBackCancel();
}

void AvatarCreatorUI::DoNewAvatarUserBackConfirm() {
    UnsubscribeMessageBox();
    if (OnClickNewAvatarUserConfirm) OnClickNewAvatarUserConfirm();
}

// Only one navigation runs at a time; a new target stops the one still waiting, so the two cannot
// pull the strips in different directions.
void AvatarCreatorUI::NavigateToPart(IAvatarPart* part) {
    if (_navigateRoutine) StopRoutine(_navigateRoutine);
    _navigateRoutine = StartRoutine(NavigateToPartRoutine(part));
}

// Leads the strips to a part in timed steps: close, enter the category, wait for the part strip,
// scroll. The fixed waits add up to 0.65 seconds. The strips are looked up again after each wait
// because they may have gone, while the part is a plain pointer that must stay valid throughout.
engine::Routine AvatarCreatorUI::NavigateToPartRoutine(IAvatarPart* part) {
    if (AvatarPartSelectorUI* parts = _avatarPartSelectorUI.Get()) parts->ClosePartSelector(true);
    co_await engine::WaitForSeconds{0.25f};
    if (AvatarCategorySelectorUI* categories = _avatarCategorySelectorUI.Get())
        categories->EnterCategory(_avatarCollection ? _avatarCollection->GetPartCategory(part) : nullptr);
    co_await engine::WaitForSeconds{0.25f};
    // Has no time limit. If the part strip does not appear, the routine stays here until another
    // navigation or Cleanup stops it.
    co_await engine::WaitUntil([this] {
        AvatarPartSelectorUI* parts = _avatarPartSelectorUI.Get();
        return parts && parts->IsVisible();
    });
    co_await engine::WaitForSeconds{0.15f};
    if (AvatarPartSelectorUI* parts = _avatarPartSelectorUI.Get()) parts->ScrollToPart(part);
    // Forgets the finished routine, so the next navigation does not try to stop it.
    _navigateRoutine = {};
}

// The turntable is reset first, so the picture does not depend on how the player left the avatar
// turned. The wardrobe delivers the result, so without one the callback does not run.
void AvatarCreatorUI::CaptureProfileImage(ProfileImageCallback onCaptureDone) {
    if (AvatarRotator* rotator = _avatarRotator.Get()) rotator->ResetOrientation(true);
    if (AvatarWardrobe* wardrobe = Wardrobe()) wardrobe->CaptureProfileImage(std::move(onCaptureDone));
}

void AvatarCreatorUI::SetButtonInteractable(const engine::Ref<engine::Button>& button, bool value) {
    if (engine::Button* b = button.Get()) b->SetInteractable(value);
}

// Acts on the whole object, so the button disappears along with its label, whereas
// SetButtonInteractable leaves it visible.
void AvatarCreatorUI::SetButtonActive(const engine::Ref<engine::Button>& button, bool active) {
    if (engine::Button* b = button.Get()) b->GetSceneObject()->SetActive(active);
}

// Takes the reference by address so that the caller's member ends up null. The click event is
// emptied first, while the button can still be reached, and this removes every listener, not just
// this screen's.
void AvatarCreatorUI::ClearButton(engine::Ref<engine::Button>& button) {
    if (engine::Button* b = button.Get()) b->onClick = {};
    button = nullptr;
}

}  // namespace avatar
