/*
 * Runs a paged picture panel: one page object per data entry is built under a container, and
 * moving the container's anchored x scrolls them. Each frame CheckPagination reads a swipe; a
 * turned page changes the page index, and both the tween's target and the dots follow from that
 * index. Setup builds the pages before the dots, because the dots take their colours from the data
 * stored by the build. ShowTween rewinds to the first page on each opening.
 */
#include "avatar/creator/AvatarComingSoonUI.h"

#include "core/TransformExtension.h"
#include "engine/core/DelegateAddOnce.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "meta/ui/TutorialSwipe.h"

namespace avatar {

void AvatarComingSoonUI::Setup() {
    core::TweenUI::Setup();
    Init(_pages);
    SetupDots();
    SetupCloseButton();
}

void AvatarComingSoonUI::Cleanup() {
    core::TweenUI::Cleanup();
    CleanupDots();
    CleanupCloseButton();
    // The tween's callbacks capture this panel, so it must not go on running after clean-up.
    KillTweenPagination();
    for (const auto& ref : _tutorialPages)
        if (meta::TutorialPageUI* page = ref.Get()) {
            page->Cleanup();
            engine::Destroy(page->GetSceneObject());
        }
    _tutorialPages.clear();
}

void AvatarComingSoonUI::Init(const std::vector<meta::TutorialPageDataUI>& pagesData) { BuildPages(pagesData, false); }

void AvatarComingSoonUI::SetupTutorialPages(const std::vector<meta::TutorialPageDataUI>& pagesData) {
    BuildPages(pagesData, true);
    // Setup builds from `_pages`: the given data become the panel's pages.
    _pages = pagesData;
    Setup();
}

void AvatarComingSoonUI::BuildPages(const std::vector<meta::TutorialPageDataUI>& pagesData, bool setupPages) {
    _pagesData = pagesData;
    engine::RectTransform* container = _rectPages.Get();
    // Clears whatever the container holds, pages of an earlier build included, so repeated builds
    // don't pile up.
    if (container) core::TransformExtension::DestroyChildren(container);
    _tutorialPages.clear();
    meta::TutorialPageUI* templatePage = _templatePage.Get();
    // Without a container or template the page list stays empty, and NextPagination and
    // PreviousPagination then have nowhere to go.
    if (!container || !templatePage) return;
    for (const meta::TutorialPageDataUI& data : _pagesData) {
        meta::TutorialPageUI* page = engine::Instantiate(*templatePage, container, false);
        if (!page) continue;
        // Switching the copy on explicitly lets the template itself stay inactive in the panel.
        page->GetSceneObject()->SetActive(true);
        if (setupPages) page->Setup();
        page->ImageSet(data.Sprite);
        _tutorialPages.push_back(page);
    }
}

void AvatarComingSoonUI::SetupCloseButton() {
    if (engine::Button* b = _buttonClose.Get())
        engine::AddOnce(b->onClick, engine::Bind(this, &AvatarComingSoonUI::DoClickCloseButton));
}

void AvatarComingSoonUI::CleanupCloseButton() {
    if (engine::Button* b = _buttonClose.Get()) b->onClick = {};
    _buttonClose = nullptr;
}

void AvatarComingSoonUI::SetupDots() {
    std::vector<engine::Color> colours;
    for (const meta::TutorialPageDataUI& data : _pagesData) colours.push_back(data.Color);
    if (meta::TutorialDotsUI* dots = _dotsUI.Get()) dots->Init(colours);
    UpdateDots();
}

void AvatarComingSoonUI::CleanupDots() { _dotsUI = nullptr; }

void AvatarComingSoonUI::UpdateDots() {
    if (meta::TutorialDotsUI* dots = _dotsUI.Get()) dots->DotsUpdate(_paginationIndex);
}

void AvatarComingSoonUI::Show() { core::TweenFadeUI::Show(); }

void AvatarComingSoonUI::Hide() {
    core::TweenFadeUI::Hide();
    if (OnClose) OnClose();
}

void AvatarComingSoonUI::ShowTween(Callback callback) {
    core::TweenFadeUI::ShowTween(std::move(callback));
    PlayOpenSfx();
    // A page move still running from the last opening would carry the pages off page 0.
    KillTweenPagination();
    // The container jumps here without a tween. Zero is also what PaginationTargetX gives for
    // index 0, so position and index agree again.
    SetPaginationPositionX(0);
    _paginationIndex = 0;
    UpdateDots();
}

void AvatarComingSoonUI::HideTween(Callback callback) {
    PlayCloseSfx();
    core::TweenFadeUI::HideTween(std::move(callback));
}

void AvatarComingSoonUI::DoClickCloseButton() { HideTween(); }

void AvatarComingSoonUI::PlayOpenSfx() {
    if (engine::AudioSource* s = _openSfx.Get()) s->Play();
}

void AvatarComingSoonUI::PlayCloseSfx() {
    if (engine::AudioSource* s = _closeSfx.Get()) s->Play();
}

void AvatarComingSoonUI::CheckPagination() {
    const int swipe = meta::TutorialSwipe::Read(_dragStartXPos, _dragThresholdPercentage);
    if (swipe > 0)
        NextPagination();
    else if (swipe < 0)
        PreviousPagination();
}

void AvatarComingSoonUI::NextPagination() {
    // The last page is a hard stop: with 3 pages and index 2, 3 >= 3 returns before any sound,
    // tween or dot update.
    if (_paginationIndex + 1 >= static_cast<int>(_tutorialPages.size())) return;
    ++_paginationIndex;
    TweenPagination();
    UpdateDots();
}

void AvatarComingSoonUI::PreviousPagination() {
    if (_paginationIndex - 1 < 0) return;
    --_paginationIndex;
    TweenPagination();
    UpdateDots();
}

float AvatarComingSoonUI::PaginationTargetX() const {
    float width = 0;
    if (_paginationIndex >= 0 && _paginationIndex < static_cast<int>(_tutorialPages.size()))
        if (meta::TutorialPageUI* page = _tutorialPages[static_cast<size_t>(_paginationIndex)].Get())
            if (auto* rect = dynamic_cast<engine::RectTransform*>(page->GetTransform())) width = rect->Rect().width;
    // Page i is reached by shifting the container i widths to the left: at width 1080 and index 2
    // the target is -2160. Only the current page is measured, so this relies on pages of equal
    // width. With no page at the index the width is 0, and so is the target.
    return -(width * static_cast<float>(_paginationIndex));
}

void AvatarComingSoonUI::TweenPagination() {
    if (engine::AudioSource* source = _audioSource.Get())
        if (_audioClipPagination) source->PlayOneShot(_audioClipPagination);
    // Two tweens would fight over the same position, so the old one stops first. The new one reads
    // its start through the getter, so a second swipe in mid-move carries on from where the
    // container is.
    KillTweenPagination();
    _tweenPagination = engine::Tween::To([this] { return GetPaginationPositionX(); },
                                         [this](float x) { SetPaginationPositionX(x); }, PaginationTargetX(),
                                         _paginationDuration);
    _tweenPagination->SetEase(_paginationEase)
        ->SetTarget(this)
        ->OnComplete(engine::Bind(this, &AvatarComingSoonUI::TweenPaginationDone));
}

// Works the target out again and sets it outright, so the container rests exactly on the page even
// if the width changed during the move.
void AvatarComingSoonUI::TweenPaginationDone() { SetPaginationPositionX(PaginationTargetX()); }

void AvatarComingSoonUI::KillTweenPagination() {
    if (_tweenPagination) _tweenPagination->Kill(false);
    _tweenPagination = nullptr;
}

float AvatarComingSoonUI::GetPaginationPositionX() const {
    engine::RectTransform* rect = _rectPages.Get();
    return rect ? rect->AnchoredPosition().x : 0;
}

void AvatarComingSoonUI::SetPaginationPositionX(float x) {
    // Only x scrolls; the present y is read back and written unchanged.
    if (engine::RectTransform* rect = _rectPages.Get()) rect->SetAnchoredPosition({x, rect->AnchoredPosition().y});
}

}  // namespace avatar
