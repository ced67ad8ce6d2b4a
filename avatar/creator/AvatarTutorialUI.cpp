/*
 * Steps through a fixed list of tutorial pages, one bubble at a time. `Setup` gives the bubbles
 * their texts and routes their confirm clicks here; `StartTutorial` shows page 0, and each confirm
 * either moves on or finishes after the last page. Skipping finishes from whichever page is open.
 * `_activeIndex` and `startTime` describe the open page and feed the analytics record, so they may
 * change only after that record is sent.
 */
#include "avatar/creator/AvatarTutorialUI.h"

#include "engine/compat/Format.h"
#include "engine/core/DelegateAddOnce.h"
#include "host/analytics/AnalyticsContext.h"
#include "host/localization/LocTranslations.h"

namespace avatar {

namespace {

// A text belongs to a page by position alone, so the order here must match the order of
// `_tutorialMessages`. Each entry pairs a translation key with its English default, for the title
// and then the subtitle.
const std::vector<AvatarTutorialUI::PageTexts>& CreatorTexts() {
    static const std::vector<AvatarTutorialUI::PageTexts> texts = {
        {"CORE_AVATAR_TUTORIAL_00_TITLE", "welcome to avatar creation", "CORE_AVATAR_TUTORIAL_00_SUBTITLE",
         "create yourself in Zarvo!"},
        {"CORE_AVATAR_TUTORIAL_01_TITLE", "customize", "CORE_AVATAR_TUTORIAL_01_SUBTITLE",
         "scroll to browse and tap on an icon to style your avatar"},
        {"CORE_AVATAR_TUTORIAL_02_TITLE", "shuffle", "CORE_AVATAR_TUTORIAL_02_SUBTITLE",
         "tap to create a random avatar!"},
        {"CORE_AVATAR_TUTORIAL_03_TITLE", "undo", "CORE_AVATAR_TUTORIAL_03_SUBTITLE", "tap to undo your last choice"},
        {"CORE_AVATAR_TUTORIAL_04_TITLE", "reset", "CORE_AVATAR_TUTORIAL_04_SUBTITLE",
         "tap to reset your avatar to its last saved state"},
        {"CORE_AVATAR_TUTORIAL_05_TITLE", "redeem", "CORE_AVATAR_TUTORIAL_05_SUBTITLE",
         "tap to redeem promotional codes for rewards"},
        {"CORE_AVATAR_TUTORIAL_06_TITLE", "next", "CORE_AVATAR_TUTORIAL_06_SUBTITLE",
         "tap to save your avatar and continue"},
    };
    return texts;
}

const std::vector<AvatarTutorialUI::PageTexts>& ShareTexts() {
    static const std::vector<AvatarTutorialUI::PageTexts> texts = {
        {"AVATAR_SHARE_TUTORIAL_00_TITLE", "redo", "AVATAR_SHARE_TUTORIAL_00_SUBTITLE", "tap to replay the animation"},
        {"AVATAR_SHARE_TUTORIAL_01_TITLE", "share", "AVATAR_SHARE_TUTORIAL_01_SUBTITLE",
         "tap to share on Whatsapp, Instagram and more"},
        {"AVATAR_SHARE_TUTORIAL_02_TITLE", "post", "AVATAR_SHARE_TUTORIAL_02_SUBTITLE",
         "tap to post on the Zarvo feed!"},
    };
    return texts;
}

}  // namespace

void AvatarTutorialUI::Setup() {
    core::TweenFadeUI::Setup();
    // A virtual call: the share tutorial overrides it to supply its own texts, and the rest of the
    // set-up is common to both.
    SetupAvatarTutorialMessages();
    if (engine::Button* b = _buttonSkip.Get())
        engine::AddOnce(b->onClick, engine::Bind(this, &AvatarTutorialUI::DoSkipTutorial));
    Hide();
}

void AvatarTutorialUI::Cleanup() {
    core::TweenFadeUI::Cleanup();
    if (engine::Button* b = _buttonSkip.Get()) b->onClick -= engine::Bind(this, &AvatarTutorialUI::DoSkipTutorial);
    for (AvatarTutorialItems& item : _tutorialMessages) {
        if (AvatarTutorialMessageUI* message = item.TutorialMessageUI.Get()) {
            // Emptied because it is bound to this object, so a bubble that outlives the tutorial
            // cannot call back into it.
            message->OnClickConfirm = {};
            message->Cleanup();
        }
    }
}

void AvatarTutorialUI::SetupAvatarTutorialMessages() { SetupMessages(CreatorTexts()); }

void AvatarShareTutorialUI::SetupAvatarTutorialMessages() { SetupMessages(ShareTexts()); }

void AvatarTutorialUI::SetupMessages(const std::vector<PageTexts>& texts) {
    const std::string confirm = host::LocTranslations::GetTranslation("CORE_TUTORIAL_GOT_IT", "got it!");
    for (size_t i = 0; i < _tutorialMessages.size(); ++i) {
        AvatarTutorialMessageUI* message = _tutorialMessages[i].TutorialMessageUI.Get();
        if (!message) continue;
        message->Setup();
        // A bubble beyond the end of the texts keeps the wording it already has, but is still set
        // up and bound, so its button works. Surplus texts are ignored.
        if (i < texts.size())
            message->SetMessage(host::LocTranslations::GetTranslation(texts[i].titleKey, texts[i].title),
                                host::LocTranslations::GetTranslation(texts[i].subtitleKey, texts[i].subtitle),
                                confirm);
        message->OnClickConfirm = engine::Bind(this, &AvatarTutorialUI::DoClickConfirm);
    }
}

void AvatarTutorialUI::StartTutorial() {
    _activeIndex = 0;
    // Stamped anew for every page, here and in `NextTutorial`, so each record carries its own
    // page's start.
    startTime = host::AnalyticsContext::UtcNow();
    ShowActiveTutorial();
}

void AvatarTutorialUI::ShowActiveTutorial() {
    // An index outside the list shows nothing, which also covers a tutorial without pages.
    if (_activeIndex < 0 || _activeIndex >= static_cast<int>(_tutorialMessages.size())) return;
    const AvatarTutorialItems& item = _tutorialMessages[_activeIndex];
    if (AvatarTutorialMessageUI* message = item.TutorialMessageUI.Get()) message->Show();
    if (engine::SceneObject* highlight = item.TutorialHighlight.Get()) highlight->SetActive(true);
    // Skip button and background are set in both directions for each page, so `HideActiveTutorial`
    // can leave them alone.
    if (engine::Button* skip = _buttonSkip.Get()) skip->GetSceneObject()->SetActive(item.ShowSkipButton);
    if (engine::Image* background = _imageBackground.Get()) background->SetEnabled(item.ShowBackgroundImage);
}

void AvatarTutorialUI::HideActiveTutorial() {
    if (_activeIndex < 0 || _activeIndex >= static_cast<int>(_tutorialMessages.size())) return;
    const AvatarTutorialItems& item = _tutorialMessages[_activeIndex];
    if (AvatarTutorialMessageUI* message = item.TutorialMessageUI.Get()) message->HideTween();
    if (engine::SceneObject* highlight = item.TutorialHighlight.Get()) highlight->SetActive(false);
}

void AvatarTutorialUI::DoClickConfirm() {
    HideActiveTutorial();
    // With seven pages, indexes 0 to 5 move on and 6 finishes. The size is cast before
    // subtracting, so an empty list gives -1 and finishes, where unsigned arithmetic would wrap to
    // a huge number.
    if (_activeIndex < static_cast<int>(_tutorialMessages.size()) - 1)
        NextTutorial();
    else
        FinishTutorial(false);
}

void AvatarTutorialUI::NextTutorial() {
    HideActiveTutorial();
    // Sent before the index and time change, because the record describes the page being left.
    SendTutorialPageCompleteAnalytics(false);
    _activeIndex += 1;
    startTime = host::AnalyticsContext::UtcNow();
    ShowActiveTutorial();
}

void AvatarTutorialUI::DoSkipTutorial() { FinishTutorial(true); }

void AvatarTutorialUI::FinishTutorial(bool skipped) {
    HideActiveTutorial();
    // Listeners hear that the tutorial is done before the last page's record goes out. They must
    // not restart it from this call: `StartTutorial` would reset the index and start time that the
    // record still reads.
    if (OnTutorialDone) OnTutorialDone();
    SendTutorialPageCompleteAnalytics(skipped);
}

// Builds nothing without a listener. Skipping on the third of seven pages reports "2/6" with
// `TutorialSkipped` true; confirming it reports the same page with false.
void AvatarTutorialUI::SendTutorialPageCompleteAnalytics(bool skipped) {
    if (!OnTutorialPageClosed) return;
    const int last = static_cast<int>(_tutorialMessages.size()) - 1;
    OnTutorialPageClosed(AvatarTutorialAnalytics{engine::compat::Format("{0}/{1}", _activeIndex, last), startTime,
                                                 skipped});
}

}  // namespace avatar
