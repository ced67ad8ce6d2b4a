/*
 * Declares the screen that joins the avatar editing widgets to whoever drives the creator state.
 * User input enters through the Do handlers and leaves through the public event delegates, while
 * the Load functions take saved payloads in and CreatePayload hands one out. The widget references
 * are public fields to be wired from outside, whereas the collection, user name and message texts
 * are private and reached through accessors. Widgets and parts appear here only as references or
 * pointers, so forward declarations are enough and including this header does not pull in theirs.
 */
#pragma once
#include <memory>
#include <optional>
#include <string>

#include "core/ui/scenes/SceneUI.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace backend {
struct PayloadAvatar;
struct PayloadAvatarItem;
}  // namespace backend
namespace engine {
class Button;
class Text;
class Texture2D;
class Transform;
}  // namespace engine

namespace avatar {

class AvatarCategorySelectorUI;
class AvatarCollection;
class AvatarColorTileUI;
class AvatarComingSoonUI;
class AvatarMessageBoxUI;
class AvatarPartSelectorUI;
class AvatarRotator;
class AvatarWardrobe;
class IAvatarPart;
class ICategoryCollection;

// Has no operations of its own; the virtual destructor lets a holder of the interface delete the
// screen through it or cast down to the concrete class.
class IAvatarCreatorUI {
public:
    virtual ~IAvatarCreatorUI() = default;
};

// The creator state's screen: the avatar in the middle, the category, part and colour strips at
// the bottom, and next, back, reset, undo, random and code-redemption buttons around it. It owns
// the life cycle of the wardrobe, the strips, the turntable, the coming-soon panel and its
// message box, and leaves every user action as one of its events (raised only when set).
class AvatarCreatorUI : public core::SceneUI, public IAvatarCreatorUI {
public:
    using Event = engine::Delegate<void()>;
    using IdEvent = engine::Delegate<void(const std::string&)>;
    using ProfileImageCallback = engine::Delegate<void(const std::shared_ptr<engine::Texture2D>&)>;

    engine::Ref<AvatarWardrobe> _avatarWardrobe;
    engine::Ref<AvatarRotator> _avatarRotator;
    engine::Ref<AvatarCategorySelectorUI> _avatarCategorySelectorUI;
    engine::Ref<AvatarPartSelectorUI> _avatarPartSelectorUI;
    engine::Ref<AvatarComingSoonUI> _avatarComingSoonUI;
    engine::Ref<AvatarMessageBoxUI> _avatarMessageBoxUI;
    engine::Ref<engine::Text> _textTitle;
    engine::Ref<engine::Button> _buttonCodeRedemption;
    engine::Ref<engine::Button> _buttonNext;
    engine::Ref<engine::Button> _buttonBack;
    // Optional: every step on them is skipped when absent.
    engine::Ref<engine::Button> _buttonReset;
    engine::Ref<engine::Button> _buttonUndo;
    engine::Ref<engine::Button> _buttonRandom;
    engine::Ref<engine::Transform> _sideButtons;

    // Several listeners can share one of these delegates when added with +=; a plain assignment
    // replaces whatever was there, and assigning {} drops every listener.
    Event OnClickCodeRedemption;
    // The id arrives by reference, so a listener that needs it after the call must copy it.
    IdEvent OnClickCategory;
    IdEvent OnClickPart;
    Event OnClickNext;
    Event OnClickBack;
    Event OnClickBackConfirm;
    Event OnClickBackCancel;
    Event OnClickReset;
    Event OnClickResetConfirm;
    Event OnClickResetCancel;
    Event OnClickUndo;
    Event OnClickRandom;
    Event OnClickBackToMain;
    Event OnClickNewAvatarUserConfirm;

    // The category whose part strip is open; none otherwise.
    ICategoryCollection* CurrentCategory = nullptr;

    // Takes shared ownership, so the collection cannot disappear while this screen still holds it.
    void SetAvatarCollection(std::shared_ptr<AvatarCollection> collection);
    // A borrowed pointer, null until a collection is set. Don't delete it, and don't keep it past
    // a change of collection unless something else owns the collection.
    AvatarCollection* GetAvatarCollection() const { return _avatarCollection.get(); }
    AvatarWardrobe* Wardrobe() const { return _avatarWardrobe.Get(); }

    void Setup() override;
    void Cleanup() override;

    // The payload is shared and const: it can be kept past the call but not altered through this
    // pointer. The callback may be left out.
    void LoadUserAvatar(std::shared_ptr<const backend::PayloadAvatar> payload, bool isNewAvatarUser,
                        Event callback = {});
    void LoadSavedAvatar(const backend::PayloadAvatar& payload, Event callback = {});
    // An empty optional is a legal argument and differs from an item that is present but has empty
    // fields.
    bool LoadAvatarPartFromPayload(const std::optional<backend::PayloadAvatarItem>& item,
                                   ICategoryCollection* category);
    void LoadCategorySelector(Event onComplete = {});
    void LoadCategorySelector(const std::string& id, Event onComplete = {});
    void LoadPartSelector(const std::string& categoryId, Event onComplete = {});
    void RefreshBottomThumbnails();

    // Interactability and visibility are separate states with separate helpers: enabling a button
    // here does not show it, and ShowBackButton and its kin do not enable one.
    void EnableResetButton() { SetButtonInteractable(_buttonReset, true); }
    void DisableResetButton() { SetButtonInteractable(_buttonReset, false); }
    void EnableUndoButton() { SetButtonInteractable(_buttonUndo, true); }
    void DisableUndoButton() { SetButtonInteractable(_buttonUndo, false); }

    // The device back button in the creator state.
    void GoBack();
    // Leads the player to a part that was just unlocked (a routine over several frames).
    void NavigateToPart(IAvatarPart* part);
    // The callback receives a shared pointer, so copying it keeps the picture alive after the call
    // returns.
    void CaptureProfileImage(ProfileImageCallback onCaptureDone);
    // The result is shared with the caller and may outlive the screen.
    std::shared_ptr<backend::PayloadAvatar> CreatePayload();

    // Only stores a copy; no widget is refreshed by it.
    void SetUserName(const std::string& userName) { _userName = userName; }
    // Afterwards UserName() returns an empty string, just as if no name had ever been set.
    void ClearUserName() { _userName.clear(); }
    const std::string& UserName() const { return _userName; }
    bool IsNewAvatarUser() const { return _isNewAvatarUser; }
    void ShowSideButtons();
    void HideSideButtons();
    void ShowBackButton() { SetButtonActive(_buttonBack, true); }
    void HideBackButton() { SetButtonActive(_buttonBack, false); }
    void ShowNextButton() { SetButtonActive(_buttonNext, true); }
    void HideNextButton() { SetButtonActive(_buttonNext, false); }
    void ShowCategorySelector();
    void ShowBackNextButtons();
    void HideCategorySelector();
    void ShowComingSoonUI();
    void HideComingSoonUI();
    void SubscribeMessageBox(Event onConfirm, Event onCancel);
    void UnsubscribeMessageBox();
    // Raises no event: cancelling the next step only takes the message box's callbacks away.
    void DoNextCancel() { UnsubscribeMessageBox(); }
    bool HasSubCategories(const std::string& id) const;

    // Event handlers, public for the scene controller's tests.
    void RefreshPartsThumbnail(const std::shared_ptr<engine::Texture2D>& texture);
    void DoClickCategory(const std::string& id);
    void DoClickComingSoonCategory(const std::string& id);
    void DoClickPart(const std::string& id);
    // Takes the arguments in the order in which AvatarPartSelectorUI raises _onClickColor: the id
    // first, then isClick.
    void DoClickColor(const std::string& id, bool isClick);
    void DoSliderEndDrag();
    // Mirrors the part selector's _onClose, which passes on the isClick value given to
    // ClosePartSelector.
    void DoClosePartSelector(bool isClick);
    void DoClickCodeRedemption();
    void DoClickNext();
    void DoClickBack();
    void DoBackConfirm();
    void DoBackCancel();
    void DoClickReset();
    void DoResetConfirm();
    void DoResetCancel();
    void DoClickUndo();
    void DoClickRandom();
    void DoNewAvatarUserBackConfirm();

    // The texts resolved at set-up.
    const std::string& MessageBack() const { return _messageBack; }
    // Like its neighbours, returns a reference to a member, valid only as long as the screen; copy
    // the text if it must last longer.
    const std::string& MessageBackNewAvatarUser() const { return _messageBackNewAvatarUser; }
    const std::string& MessageReset() const { return _messageReset; }
    const std::string& MessageConfirm() const { return _messageConfirm; }
    const std::string& MessageCancel() const { return _messageCancel; }

protected:
    // Entering and leaving report completion within the same call, so neither waits for an
    // animation. An override that adds one must still end in the matching Done call.
    void EnterProcess() override { EnterProcessDone(); }
    void ExitProcess() override { ExitProcessDone(); }

private:
    void ApplyNewAndUnlockedParts(const backend::PayloadAvatar& payload);
    void OpenMessage(const std::string& message, const std::string& cancelText, Event onConfirm, Event onCancel);
    // The part is held as a plain pointer across frames, so it has to stay alive until the routine
    // ends or is stopped.
    engine::Routine NavigateToPartRoutine(IAvatarPart* part);
    static void SetButtonInteractable(const engine::Ref<engine::Button>& button, bool value);
    static void SetButtonActive(const engine::Ref<engine::Button>& button, bool active);
    // Takes the reference as non-const, unlike the two helpers above, so it can change the field
    // itself and not just the button behind it.
    static void ClearButton(engine::Ref<engine::Button>& button);

    // CurrentCategory is a plain pointer that keeps nothing alive, so it must not be used after
    // the category it points to is gone.
    std::shared_ptr<AvatarCollection> _avatarCollection;
    std::string _messageBack;
    std::string _messageBackNewAvatarUser;
    std::string _messageReset;
    std::string _messageConfirm;
    std::string _messageCancel;
    std::string _userName;
    bool _isNewAvatarUser = false;
    engine::RoutineHandle _navigateRoutine;
};

}  // namespace avatar
