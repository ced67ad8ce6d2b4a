/*
 * Builds the paged help panel, shows and closes it, and turns its pages. `Init` fills the strip
 * with copies of the page template and sets up the dots from the same data; `ShowTween` then
 * starts on page 0. On each frame a swipe may change `_paginationIndex`, from which the strip's
 * target position, the dots and the page number in the events are taken. A running page turn is
 * held in `_tweenPagination` and is stopped before another turn, a showing, a hiding or a cleanup.
 * Scene parts are reached through refs that are checked before use, so a part that is unset or
 * gone is skipped.
 */
#include "meta/ui/TutorialUI.h"

#include "backend/web/BackendServices.h"
#include "core/AppConstants.h"
#include "core/IAppController.h"
#include "core/IAppDataManager.h"
#include "core/TransformExtension.h"
#include "core/ui/panels/PanelLayout.h"
#include "engine/core/DelegateAddOnce.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "host/analytics/TappedButtonInStaticTutorialPayload.h"
#include "host/messages/NativeConstants.h"
#include "host/messages/PayloadMessageUI.h"
#include "host/platform/IPlatformService.h"
#include "meta/ui/TutorialSwipe.h"

namespace meta {

// `buttonCloseLarge`, `openSfx` and `closeSfx` stay unset here; the code that uses them checks for
// that.
TutorialUI* TutorialUI::Create(engine::Transform* parent) {
    engine::SceneObject* root = core::PanelLayout::Panel(parent, "TutorialUI", {0, 0, 0, 0.85f});
    auto* panel = root->AddComponent<TutorialUI>();
    engine::Transform* t = root->GetTransform();
    // The strip lays its pages out side by side from its left edge, each one screen wide.
    engine::SceneObject* strip = core::PanelLayout::FullScreen(t, "Pages");
    auto* layout = strip->AddComponent<engine::HorizontalLayoutGroup>();
    // The layout only places the pages and leaves their size alone: `PaginationTargetX` counts on
    // the width each page has of its own.
    layout->SetChildControlWidth(false);
    layout->SetChildControlHeight(false);
    layout->SetChildForceExpandWidth(false);
    layout->SetChildForceExpandHeight(false);
    panel->rectTransformPagesContainer = core::PanelLayout::RectOf(strip);
    // The pages beside the shown one wait off the screen: the panel clips them to itself.
    root->AddComponent<engine::RectMask2D>();
    // The template stays outside the strip, which is emptied on every build.
    panel->tutorialPageTemplate = TutorialPageUI::Create(t);
    const float h = static_cast<float>(core::AppConstants::Settings::Height);
    panel->uiDots = TutorialDotsUI::Create(t, {0, -h * 0.45f});
    panel->buttonCloseSmall = core::PanelLayout::AddButton(t, "ButtonCloseSmall", "", "X", {300, h * 0.45f}, {90, 90});
    panel->audioSource = root->AddComponent<engine::AudioSource>();
    return panel;
}

// --- pages ---------------------------------------------------------------------------------------

void TutorialUI::Init(const std::string& lastPageButtonType, bool shortVersion) {
    std::vector<TutorialPageDataUI> pages;
    // The order of `tutorialPages` is kept, so the last page that passes the filter is the one
    // that gets the button.
    for (const TutorialPageDataUI& page : tutorialPages)
        if (!shortVersion || page.ShowOnShortVersion) pages.push_back(page);
    Init(pages, lastPageButtonType);
}

// `_paginationIndex` is left as it was: a rebuild does not go back to the first page by itself,
// the next `ShowTween` does.
void TutorialUI::Init(const std::vector<TutorialPageDataUI>& pagesData, const std::string& lastPageButtonType) {
    _tutorialPagesData = pagesData;
    // The tracked pages go first, since they need their own `Cleanup` before they are destroyed;
    // `DestroyChildren` then takes whatever else is in the strip.
    CleanupPages();
    if (engine::RectTransform* strip = rectTransformPagesContainer.Get())
        core::TransformExtension::DestroyChildren(strip);
    engine::RectTransform* strip = rectTransformPagesContainer.Get();
    TutorialPageUI* templ = tutorialPageTemplate.Get();
    if (strip && templ) {
        for (size_t i = 0; i < _tutorialPagesData.size(); ++i) {
            const TutorialPageDataUI& data = _tutorialPagesData[i];
            TutorialPageUI* page = engine::Instantiate(*templ, strip, false);
            if (!page) continue;
            // Activated by hand, so a copy shows whether or not the template itself is active.
            page->GetSceneObject()->SetActive(true);
            page->TextTopSet(data.TopText.ToString());
            page->TextBottomSet(data.BottomText.ToString());
            page->ImageSet(data.Sprite);
            // The override beats the type asked for: with "HelpCenter" and the override set, the
            // first test fails and the second one gives the lets-go button. Without the override,
            // a type that is neither of the two leaves the page without a button.
            if (i + 1 == _tutorialPagesData.size()) {
                if (lastPageButtonType == HelpCenterButtonType && !_overrideLastPageButtonType) {
                    page->ShowHelpCenterButton();
                    page->OnHelpCenterButtonClicked = engine::Bind(this, &TutorialUI::DoHelpCenterButtonClicked);
                } else if (lastPageButtonType == LetsGoButtonType || _overrideLastPageButtonType) {
                    page->ShowLetsGoButton();
                    page->OnLetsGoButtonClicked = engine::Bind(this, &TutorialUI::DoClickLetsGoButton);
                }
            }
            _tutorialPages.emplace_back(page);
        }
    }
    // Runs even when the strip or the template is missing, because the dots are made from the page
    // data and not from the built pages.
    SetupDots();
}

// Pages that are already gone are passed over, and the list ends empty, so a second call does
// nothing.
void TutorialUI::CleanupPages() {
    for (const auto& ref : _tutorialPages)
        if (TutorialPageUI* page = ref.Get()) {
            page->Cleanup();
            engine::Destroy(page->GetSceneObject());
        }
    _tutorialPages.clear();
}

void TutorialUI::SetupDots() {
    TutorialDotsUI* dots = uiDots.Get();
    if (!dots) return;
    std::vector<engine::Color> colours;
    for (const TutorialPageDataUI& data : _tutorialPagesData) colours.push_back(data.Color);
    dots->Init(colours);
    UpdateDots();
}

// Only the ref is dropped, the dots object is not destroyed here. From then on `SetupDots` and
// `UpdateDots` do nothing.
void TutorialUI::CleanupDots() { uiDots = nullptr; }

void TutorialUI::UpdateDots() {
    if (TutorialDotsUI* dots = uiDots.Get()) dots->DotsUpdate(_paginationIndex);
}

// --- showing and closing -------------------------------------------------------------------------

void TutorialUI::Cleanup() {
    core::TweenFadeUI::Cleanup();
    KillTweenPagination();
    CleanupDots();
    // Has to run while the button refs are still set; once they are null the click handlers could
    // no longer be reached.
    CleanupCloseButton();
    buttonCloseSmall = nullptr;
    buttonCloseLarge = nullptr;
    CleanupPages();
}

void TutorialUI::Hide() {
    // A panel that is no longer alive neither hides nor raises `OnClose`.
    if (!IsAlive()) return;
    core::TweenFadeUI::Hide();
    if (OnClose) OnClose();
}

void TutorialUI::ShowTween(Callback callback) {
    // The page turn is a tween of its own: a fade never stops it, so an opening does.
    KillTweenPagination();
    core::TweenFadeUI::ShowTween(std::move(callback));
    PlayOpenSfx();
    // The strip jumps to the first page without a tween. A turn still running would move it away
    // again, which is why that was stopped above.
    SetPaginationPositionX(0);
    _paginationIndex = 0;
    UpdateDots();
    SetupCloseButton();
}

void TutorialUI::HideTween(Callback callback) {
    KillTweenPagination();
    // Unbinding before the fade starts keeps a second tap during the fade from sending another
    // exit event.
    CleanupCloseButton();
    PlayCloseSfx();
    core::TweenFadeUI::HideTween(std::move(callback));
}

void TutorialUI::SetupCloseButton() {
    for (engine::Button* b : {buttonCloseSmall.Get(), buttonCloseLarge.Get()})
        if (b) {
            // A second showing without a hide between binds once.
            b->onClick -= engine::Bind(this, &TutorialUI::DoClickCloseButton);
            engine::AddOnce(b->onClick, engine::Bind(this, &TutorialUI::DoClickCloseButton));
        }
}

void TutorialUI::CleanupCloseButton() {
    // Empties the whole delegate, so handlers that other code added to these buttons are lost as
    // well.
    for (engine::Button* b : {buttonCloseSmall.Get(), buttonCloseLarge.Get()})
        if (b) b->onClick = {};
}

void TutorialUI::DoClickCloseButton() {
    // The event goes out before the hide and carries the page on which the panel was closed.
    SendTutorialButtonEvent(host::TappedButtonInStaticTutorialPayload::Values::Button::Exit);
    HideTween();
}

void TutorialUI::DoClickLetsGoButton() {
    SendTutorialButtonEvent(host::TappedButtonInStaticTutorialPayload::Values::Button::GotIt);
    HideTween();
}

void TutorialUI::DoClickHardwareBackButton() {
    core::TweenFadeUI::DoClickHardwareBackButton();
    HideTween();
}

void TutorialUI::DoHelpCenterButtonClicked() {
    core::IAppController* app = backend::BackendServices::GetAppController();
    host::IPlatformService* platform = app ? app->GetPlatformService() : nullptr;
    if (!platform) {
        engine::Debug::LogWarning("TutorialUI - no platform service to open the help centre");
        return;
    }
    host::PayloadMessageUI message;
    message.Message = host::NativeConstants::UIState::HelpCenter;
    message.Value = "True";
    // Without a data manager the message is still sent, with `GameId` left at its default.
    if (core::IAppDataManager* data = app->GetAppDataManager()) message.GameId = data->GetGameIdSelected();
    platform->SendPayloadMessage(message);
}

// Does nothing without an app controller or platform service, so closing and paging work without a
// host. The page index sent counts from 0.
void TutorialUI::SendTutorialButtonEvent(const char* button) const {
    core::IAppController* app = backend::BackendServices::GetAppController();
    host::IPlatformService* platform = app ? app->GetPlatformService() : nullptr;
    if (!platform) return;
    host::TappedButtonInStaticTutorialPayload event;
    event.button = button;
    event.pageIndex = _paginationIndex;
    platform->SendPayloadAnalytic(event);
}

void TutorialUI::PlayOpenSfx() {
    if (engine::AudioSource* s = openSfx.Get()) s->Play();
}

void TutorialUI::PlayCloseSfx() {
    if (engine::AudioSource* s = closeSfx.Get()) s->Play();
}

// --- paging --------------------------------------------------------------------------------------

void TutorialUI::CheckPagination() {
    const int swipe = TutorialSwipe::Read(_dragStartXPos, dragThresholdPercentage);
    if (swipe > 0)
        NextPagination();
    else if (swipe < 0)
        PreviousPagination();
}

void TutorialUI::NextPagination() {
    // On the last page the swipe ends here, without sound, tween or event: with 3 pages and index
    // 2, 3 >= 3 returns. An empty list returns too, as 1 >= 0. The cast keeps the comparison
    // signed.
    if (_paginationIndex + 1 >= static_cast<int>(_tutorialPages.size())) return;
    ++_paginationIndex;
    TweenPagination();
    UpdateDots();
    // Sent after the index has moved, so it names the page arrived at: a swipe from page 0 reports
    // 1.
    SendTutorialButtonEvent(host::TappedButtonInStaticTutorialPayload::Values::Button::SwipeNext);
}

void TutorialUI::PreviousPagination() {
    // The first page has nothing before it: index 0 gives -1 and returns, again without sound or
    // event.
    if (_paginationIndex - 1 < 0) return;
    --_paginationIndex;
    TweenPagination();
    UpdateDots();
    // The event has one name for both directions; the index tells them apart.
    SendTutorialButtonEvent(host::TappedButtonInStaticTutorialPayload::Values::Button::SwipeNext);
}

// The strip moves left by one page width per index: with pages 1080 wide, index 2 gives -2160. The
// width of the current page stands for those before it, so the pages must be equally wide. An
// index out of range or a page that is gone gives 0.
float TutorialUI::PaginationTargetX() const {
    if (_paginationIndex < 0 || _paginationIndex >= static_cast<int>(_tutorialPages.size())) return 0;
    TutorialPageUI* page = _tutorialPages[static_cast<size_t>(_paginationIndex)].Get();
    const float width = page ? page->WidthGet() : 0;
    return -(width * static_cast<float>(_paginationIndex));
}

void TutorialUI::TweenPagination() {
    if (engine::AudioSource* source = audioSource.Get())
        if (audioClipPagination) source->PlayOneShot(audioClipPagination);
    // Callers change `_paginationIndex` first, so this is already the position of the new page.
    const float target = PaginationTargetX();
    // A swipe during a turn replaces that turn. The new tween reads its start through
    // `GetPaginationPositionX`, so the strip goes on from where it stands instead of jumping.
    KillTweenPagination();
    _tweenPagination.tween =
        engine::Tween::To([this] { return GetPaginationPositionX(); }, [this](float x) { SetPaginationPositionX(x); },
                          target, paginationDuration);
    _tweenPagination.tween->SetEase(paginationEase)
        ->SetUpdate(true)
        ->SetTarget(this)
        ->OnComplete(engine::Bind(this, &TutorialUI::TweenPaginationDone));
}

void TutorialUI::TweenPaginationDone() {
    // Emptying the handle is what makes `IsPaginating` answer false once the turn is over.
    _tweenPagination.tween = nullptr;
    // The target is worked out again, so the strip ends exactly on the page even if the page width
    // changed during the tween.
    SetPaginationPositionX(PaginationTargetX());
}

void TutorialUI::KillTweenPagination() {
    // The member is emptied before `Kill`, so anything that runs from within the kill already
    // finds no turn in progress. With no tween running the call has no effect.
    engine::TweenPtr running = std::move(_tweenPagination.tween);
    _tweenPagination.tween = nullptr;
    if (running) running->Kill(false);
}

float TutorialUI::GetPaginationPositionX() const {
    engine::RectTransform* rect = rectTransformPagesContainer.Get();
    return rect ? rect->AnchoredPosition().x : 0;
}

void TutorialUI::SetPaginationPositionX(float x) {
    if (engine::RectTransform* rect = rectTransformPagesContainer.Get())
        rect->SetAnchoredPosition({x, rect->AnchoredPosition().y});
}

}  // namespace meta
