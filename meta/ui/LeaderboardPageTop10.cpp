/*
 * Shows a leaderboard's first three places and unfolds them into a list of ten. Create builds both
 * groups on top of each other, with the list transparent, and Setup prepares pairs of opposite
 * tweens for the groups and the caret. Init writes the users into the rows and can be called again
 * with new data. The expand button then swaps the groups by replaying the tweens, and tells the
 * owner which challenge was opened or closed. Setup has to come before the first tap, since it
 * connects the button and makes the tweens.
 */
#include "meta/ui/LeaderboardPageTop10.h"

#include "core/ui/panels/PanelLayout.h"
#include "engine/core/DelegateAddOnce.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/StandInIcons.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "host/log/DeveloperLog.h"
#include "meta/ui/LeaderboardPageUserUI.h"

namespace meta {

namespace {

// Alpha and input are set separately because a group with alpha 0 can still catch taps.
engine::CanvasGroup* Group(engine::SceneObject* object, float alpha, bool takesInput) {
    auto* group = object->AddComponent<engine::CanvasGroup>();
    group->SetAlpha(alpha);
    group->SetInteractable(takesInput);
    group->SetBlocksRaycasts(takesInput);
    return group;
}

void TakeInput(engine::CanvasGroup* group, bool takesInput) {
    if (!group) return;
    group->SetInteractable(takesInput);
    group->SetBlocksRaycasts(takesInput);
}

// Made once and replayed: paused, kept when complete, on unscaled time.
engine::TweenPtr Replayable(engine::TweenPtr tween) {
    tween->SetAutoKill(false)->SetUpdate(true);
    tween->Pause();
    return tween;
}

// A tween is null before Setup, after Cleanup, or when its target part is absent; the replay is
// then skipped.
void Replay(const engine::TweenPtr& tween) {
    if (tween) tween->Restart();
}

}  // namespace

LeaderboardPageTop10* LeaderboardPageTop10::Create(engine::Transform* parent) {
    using core::PanelLayout;
    engine::SceneObject* root = PanelLayout::Box(parent, "LeaderboardPageTop10", {0, -150}, {680, 900});
    root->AddComponent<engine::CanvasGroup>();
    auto* block = root->AddComponent<LeaderboardPageTop10>();
    engine::Transform* t = root->GetTransform();
    block->_title = PanelLayout::Label(t, "Title", "", "", 40, {0, 420}, {600, 60});

    engine::SceneObject* top3 = PanelLayout::Box(t, "Top3", {0, 200}, {680, 360});
    block->_top3Group = Group(top3, 1, true);
    for (size_t i = 0; i < block->_topUsers.size(); ++i) {
        LeaderboardPageUserUI* row = LeaderboardPageUserUI::Create(top3->GetTransform(), "Top" + std::to_string(i + 1), false);
        // Places the rows at 120, 0 and -120, one row step of 120 apart.
        core::PanelLayout::RectOf(row->GetSceneObject())->SetAnchoredPosition({0, 120 - 120.0f * static_cast<float>(i)});
        block->_topUsers[i] = row;
    }

    engine::SceneObject* top10 = PanelLayout::Box(t, "Top10", {0, -20}, {680, 820});
    // Starts transparent and without input, so the unseen list does not catch taps meant for the
    // first three places.
    block->_top10Group = Group(top10, 0, false);
    engine::SceneObject* rows = PanelLayout::Box(top10->GetTransform(), "Rows", {0, 0}, {680, 820});
    block->_rowsContainer = rows->GetTransform();
    for (size_t i = 0; i < kListRows; ++i) {
        LeaderboardPageUserUI* row = LeaderboardPageUserUI::Create(rows->GetTransform(), "Row" + std::to_string(i + 1), false);
        // Runs from 360 for the first row down to 360 - 80 * 9 = -360 for the tenth.
        core::PanelLayout::RectOf(row->GetSceneObject())->SetAnchoredPosition({0, 360 - 80.0f * static_cast<float>(i)});
    }

    engine::Button* expand = PanelLayout::AddButton(t, "ExpandButton", "", "", {250, -410}, {100, 70});
    block->_expandButton = expand;
    engine::SceneObject* caret = PanelLayout::Box(expand->GetTransform(), "DropdownCaret", {0, 0}, {48, 32});
    block->_dropdownCaret = PanelLayout::AddImage(caret, engine::Color::White(), false);
    // Collapsed, it points down to the rows it unfolds; turned over, up to fold them.
    block->_dropdownCaret->SetSprite(engine::StandInIconSprite(engine::StandInIcon::ChevronDown));
    return block;
}

void LeaderboardPageTop10::Setup() {
    core::TweenFadeUI::Setup();
    if (engine::Button* b = _expandButton.Get())
        engine::AddOnce(b->onClick, engine::Bind(this, &LeaderboardPageTop10::DoSelectExpandButton));
    // Setup can run more than once. The tweens are kept after they complete, so the old set must
    // be killed before new ones replace it.
    KillTweens();
    if (engine::Image* caret = _dropdownCaret.Get()) {
        engine::Transform& ct = *caret->GetTransform();
        // Angle 0 is the collapsed look and 180 the expanded one. Collapse plays _caretUp and
        // Expand plays _caretDown.
        _caretUp = Replayable(engine::TweenShortcuts::LocalRotate(ct, engine::Vector3(0, 0, 0), _tweenDuration));
        _caretDown = Replayable(engine::TweenShortcuts::LocalRotate(ct, engine::Vector3(0, 0, 180), _tweenDuration));
    }
    if (engine::CanvasGroup* g = _top3Group.Get()) {
        _showTop3 = Replayable(engine::UiTweens::Fade(*g, 1, _tweenDuration));
        _hideTop3 = Replayable(engine::UiTweens::Fade(*g, 0, _tweenDuration));
    }
    if (engine::CanvasGroup* g = _top10Group.Get()) {
        _showTop10 = Replayable(engine::UiTweens::Fade(*g, 1, _tweenDuration));
        _hideTop10 = Replayable(engine::UiTweens::Fade(*g, 0, _tweenDuration));
    }
}

void LeaderboardPageTop10::Cleanup() {
    core::TweenFadeUI::Cleanup();
    if (engine::Button* b = _expandButton.Get())
        b->onClick -= engine::Bind(this, &LeaderboardPageTop10::DoSelectExpandButton);
    KillTweens();
}

// Also resets each pointer, so Replay skips a killed tween instead of restarting it.
void LeaderboardPageTop10::KillTweens() {
    for (engine::TweenPtr* tween : {&_caretUp, &_caretDown, &_showTop3, &_hideTop3, &_showTop10, &_hideTop10}) {
        if (*tween) (*tween)->Kill();
        tween->reset();
    }
}

// Refills the rows and leaves the expanded state alone, so new data can arrive while the list is
// open.
void LeaderboardPageTop10::Init(const std::string& title, const std::string& challengeID,
                                std::shared_ptr<engine::Sprite> collectibleIcon, const engine::Color& color,
                                const std::vector<LeaderboardPageUI::LeaderboardUser>& users) {
    if (engine::Text* text = _title.Get()) text->SetText(title);
    _challengeId = challengeID;
    _collectibleIcon = std::move(collectibleIcon);
    _leaderboardColor = color;
    if (engine::Image* caret = _dropdownCaret.Get()) caret->SetColor(color);

    // Runs at the first call only. Repeating it would add the rows to _listRows again and connect
    // DoUserClicked a second time, so one tap would be forwarded twice.
    if (!_rowsCollected) {
        _rowsCollected = true;
        if (engine::Transform* container = _rowsContainer.Get())
            for (engine::Transform* child : container->Children())
                if (auto* row = child->GetSceneObject()->GetComponent<LeaderboardPageUserUI>())
                    _listRows.emplace_back(row);
        // A shortage is logged but not fatal, because the fill loop below also stops at the number
        // of rows found.
        if (_listRows.size() < kListRows)
            host::DeveloperLog::LogError("The top 10 needs ten rows, found " + std::to_string(_listRows.size()));
        for (auto& row : _topUsers)
            if (LeaderboardPageUserUI* r = row.Get()) r->OnProfileSelected += engine::Bind(this, &LeaderboardPageTop10::DoUserClicked);
        for (auto& row : _listRows)
            if (LeaderboardPageUserUI* r = row.Get()) r->OnProfileSelected += engine::Bind(this, &LeaderboardPageTop10::DoUserClicked);
    }

    // The first three users go to both groups. Places without a user get the default data: with
    // four users, indexes 4 to 9 are filled that way, so no row keeps an earlier user.
    for (size_t i = 0; i < kListRows && i < _listRows.size(); ++i) {
        const LeaderboardPageUI::LeaderboardUser user =
            i < users.size() ? users[i] : LeaderboardPageUI::GetDefaultLeaderboardUserData();
        const LeaderboardPageUserUI::Parameters p =
            LeaderboardPageUI::RowParameters(user, _collectibleIcon, _leaderboardColor);
        if (LeaderboardPageUserUI* row = _listRows[i].Get()) row->Init(p);
        if (i < _topUsers.size())
            if (LeaderboardPageUserUI* top = _topUsers[i].Get()) top->Init(p);
    }
}

std::vector<LeaderboardPageUserUI*> LeaderboardPageTop10::ListRows() const {
    std::vector<LeaderboardPageUserUI*> out;
    for (const auto& row : _listRows)
        if (LeaderboardPageUserUI* r = row.Get()) out.push_back(r);
    return out;
}

// The flag flips after the call, so IsExpanded() still gives the old state while the owner's
// expand or collapse delegate runs.
void LeaderboardPageTop10::DoSelectExpandButton() {
    if (_expanded)
        Collapse();
    else
        Expand();
    _expanded = !_expanded;
}

void LeaderboardPageTop10::Expand() {
    // Input is switched on before the fade starts, so the rows can be tapped while they are still
    // appearing.
    TakeInput(_top10Group.Get(), true);
    if (OnLeaderboardExpanded) OnLeaderboardExpanded(_challengeId);
    // The fade changes just the group's alpha, so a row that was switched off would stay unseen
    // without this.
    for (auto& row : _listRows)
        if (LeaderboardPageUserUI* r = row.Get()) r->GetSceneObject()->SetActive(true);
    Replay(_hideTop3);
    Replay(_showTop10);
    Replay(_caretDown);
}

// Takes input from the list at once, so a row that is still fading out cannot be tapped. The rows
// stay active and are hidden by the group's alpha alone.
void LeaderboardPageTop10::Collapse() {
    TakeInput(_top10Group.Get(), false);
    if (OnLeaderbordCollapsed) OnLeaderbordCollapsed(_challengeId);
    Replay(_showTop3);
    Replay(_hideTop10);
    Replay(_caretUp);
}

// Both groups' rows report here, so the owner listens to one delegate and not to thirteen rows.
void LeaderboardPageTop10::DoUserClicked(const std::string& id) {
    if (OnProfileClicked) OnProfileClicked(id);
}

}  // namespace meta
