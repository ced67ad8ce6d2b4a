/*
 * Drives a sequence of pages as a small state machine: collectible, leaderboard, badge, completed.
 * Each page's next button calls a handler that first checks the current step, then hides or shows
 * pages and moves the step on. Init stores the data and rewinds to the first page, and may be
 * called again for another item. Setup must have run for the buttons to have any effect, and
 * Cleanup removes the same handlers.
 */
#include "meta/ui/CollectibleCollectionFlowUI.h"

#include "backend/payloads/PayloadLeaderboard.h"
#include "core/ui/panels/PanelLayout.h"
#include "engine/core/DelegateAddOnce.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "session/data/DataCollectible.h"

namespace meta {

CollectibleCollectionFlowUI* CollectibleCollectionFlowUI::Create(engine::Transform* parent) {
    engine::SceneObject* root = core::PanelLayout::Panel(parent, "CollectibleCollectionFlowUI", {0, 0, 0, 0.85f});
    auto* panel = root->AddComponent<CollectibleCollectionFlowUI>();
    // Pages must exist before Setup, which subscribes only to those it finds.
    panel->BuildPages();
    return panel;
}

void CollectibleCollectionFlowUI::BuildPages() {
    engine::Transform* t = GetTransform();
    _collectiblePage = CollectibleCollectionCollectiblePageUI::Create(t);
    _leaderboardPage = LeaderboardPageUI::Create(t);
    _leaderboardPage.Get()->GetSceneObject()->SetActive(false);
    _badgeInProgressPage = CollectibleCollectionBadgeInProgressPageUI::Create(t);
    _badgeAwardedPage = CollectibleCollectionBadgeAwardedPageUI::Create(t);
}

void CollectibleCollectionFlowUI::Setup() {
    core::TweenFadeUI::Setup();
    if (auto* page = _collectiblePage.Get()) {
        page->Setup();
        engine::AddOnce(page->OnNextButtonClicked,
                        engine::Bind(this, &CollectibleCollectionFlowUI::DoCollectiblePageNextButtonClicked));
    }
    if (auto* page = _badgeInProgressPage.Get()) {
        page->Setup();
        engine::AddOnce(page->OnNextButtonClicked,
                        engine::Bind(this, &CollectibleCollectionFlowUI::DoBadgeInProgressDoneButtonClicked));
    }
    if (auto* page = _badgeAwardedPage.Get()) {
        page->Setup();
        engine::AddOnce(page->OnNextButtonClicked,
                        engine::Bind(this, &CollectibleCollectionFlowUI::DoBadgeAwardedDoneButtonClicked));
    }
    // The leaderboard page may be absent; the flow then goes from the item straight to the badge
    // step.
    if (auto* page = _leaderboardPage.Get()) {
        page->Setup();
        // A pointer to the virtual member: a game's override runs.
        engine::AddOnce(page->OnNextButtonClicked,
                        engine::Bind(this, &CollectibleCollectionFlowUI::DoLeaderboardPageNextButtonClicked));
    }
}

void CollectibleCollectionFlowUI::Cleanup() {
    core::TweenFadeUI::Cleanup();
    if (auto* page = _collectiblePage.Get()) {
        page->Cleanup();
        page->OnNextButtonClicked -= engine::Bind(this, &CollectibleCollectionFlowUI::DoCollectiblePageNextButtonClicked);
    }
    if (auto* page = _badgeInProgressPage.Get()) {
        page->Cleanup();
        page->OnNextButtonClicked -= engine::Bind(this, &CollectibleCollectionFlowUI::DoBadgeInProgressDoneButtonClicked);
    }
    if (auto* page = _badgeAwardedPage.Get()) {
        page->Cleanup();
        page->OnNextButtonClicked -= engine::Bind(this, &CollectibleCollectionFlowUI::DoBadgeAwardedDoneButtonClicked);
    }
    if (auto* page = _leaderboardPage.Get()) {
        page->Cleanup();
        page->OnNextButtonClicked -= engine::Bind(this, &CollectibleCollectionFlowUI::DoLeaderboardPageNextButtonClicked);
    }
}

void CollectibleCollectionFlowUI::Init(const Parameters& parameters) {
    _parameters = parameters;
    // Rewinding the step is what lets the buttons work and OnCompleted fire again after an earlier
    // flow.
    _step = Step::Collectible;
    // Reset first so that an item without a texture does not show the previous item's picture.
    _collectibleSprite.reset();
    const std::shared_ptr<session::DataCollectible>& collectible = _parameters.Collectible;
    if (collectible && collectible->Texture) {
        const auto& texture = collectible->Texture;
        _collectibleSprite = engine::Sprite::Create(
            texture, engine::Rect(0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())),
            engine::Vector2(0.5f, 0.5f));
    }
    // Hides every page before the first is shown, since a restart can come while a later page is
    // still up.
    if (auto* page = _collectiblePage.Get()) page->Hide();
    if (auto* page = _badgeInProgressPage.Get()) page->Hide();
    if (auto* page = _badgeAwardedPage.Get()) page->Hide();
    if (auto* page = _leaderboardPage.Get()) page->Hide();
    if (auto* page = _collectiblePage.Get()) {
        // Without a collectible the page still opens, with an empty title and no sprite, so the
        // player can go on.
        page->Init(_collectibleSprite, collectible ? collectible->GetItemDisplayName() : std::string());
        page->ShowTween();
    }
}

void CollectibleCollectionFlowUI::DoCollectiblePageNextButtonClicked() {
    if (_step != Step::Collectible) return;
    if (auto* page = _collectiblePage.Get()) page->HideTween();
    LeaderboardPageUI* board = _leaderboardPage.Get();
    if (!board) {
        ShowBadgeStep();
        return;
    }
    // The step must change before LeaderboardHasInvalidData is called, because
    // AdvanceFromLeaderboardPage ignores calls made in any other step.
    _step = Step::Leaderboard;
    if (!_parameters.Leaderboard) {
        LeaderboardHasInvalidData();
        return;
    }
    // No owner hands the flow a leaderboard yet; with one, the page shows and its next button
    // moves on.
    board->ShowTween();
}

// Shares its way forward with the next button. An override that wants the flow to continue has to
// call this base version, as AdvanceFromLeaderboardPage is private.
void CollectibleCollectionFlowUI::LeaderboardHasInvalidData() { AdvanceFromLeaderboardPage(); }

void CollectibleCollectionFlowUI::DoLeaderboardPageNextButtonClicked() { AdvanceFromLeaderboardPage(); }

void CollectibleCollectionFlowUI::AdvanceFromLeaderboardPage() {
    // Stops a second press during the fade-out from opening the badge page twice.
    if (_step != Step::Leaderboard) return;
    if (LeaderboardPageUI* board = _leaderboardPage.Get()) board->HideTween();
    ShowBadgeStep();
}

void CollectibleCollectionFlowUI::ShowBadgeStep() {
    _step = Step::Badge;
    // The badge list alone picks the last page: empty leads to the in-progress page with the
    // item's sprite, one or more entries to the awarded page.
    if (_parameters.Badges.empty()) {
        if (auto* page = _badgeInProgressPage.Get()) {
            page->Init(_collectibleSprite);
            page->ShowTween();
        }
        return;
    }
    if (auto* page = _badgeAwardedPage.Get()) {
        page->Init(_parameters.UserName, _parameters.Badges);
        page->ShowTween();
    }
}

void CollectibleCollectionFlowUI::DoBadgeInProgressDoneButtonClicked() { Complete(); }

void CollectibleCollectionFlowUI::DoBadgeAwardedDoneButtonClicked() { Complete(); }

void CollectibleCollectionFlowUI::Complete() {
    if (_step != Step::Badge) return;
    // Set before the event is raised: a handler that calls Init at once to start another flow
    // would otherwise have its fresh step overwritten with Completed.
    _step = Step::Completed;
    if (OnCompleted) OnCompleted();
}

}  // namespace meta
