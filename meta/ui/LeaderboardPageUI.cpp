/*
 * Builds the leaderboard page from a highlighted row for the local player, a top 10 block and a
 * next button, and relays their events to the page's own listeners. Create lays the parts out,
 * Setup hooks the page's handlers onto them, Init fills them with user data, and Cleanup takes the
 * same handlers off. Separate helpers turn a backend payload into LeaderboardUser values, which
 * RowParameters converts into what a row accepts. The page opens nothing itself: a press in a
 * child leaves through the page's delegates.
 */
#include "meta/ui/LeaderboardPageUI.h"

#include "backend/payloads/PayloadLeaderboard.h"
#include "core/ui/panels/PanelLayout.h"
#include "engine/core/DelegateAddOnce.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "meta/ui/LeaderboardPageTop10.h"
#include "meta/ui/LeaderboardPageUserUI.h"

namespace meta {

LeaderboardPageUI* LeaderboardPageUI::Create(engine::Transform* parent) {
    using core::PanelLayout;
    engine::SceneObject* root = PanelLayout::Panel(parent, "LeaderboardPageUI", engine::Color::Clear());
    auto* page = root->AddComponent<LeaderboardPageUI>();
    // Set here because Init reads it for the local rank text and the border, and passes it on to
    // both the row and the top 10 block.
    page->_keyColor = {1, 0.78f, 0.2f, 1};
    engine::Transform* t = root->GetTransform();
    engine::SceneObject* figures = PanelLayout::Box(t, "FiguresBorder", {0, 380}, {680, 100});
    page->_figuresBorder = PanelLayout::AddImage(figures, engine::Color::White(), false);
    LeaderboardPageUserUI* local = LeaderboardPageUserUI::Create(figures->GetTransform(), "LocalUser", true);
    page->_localUser = local;
    // The row's rank label is kept separately so that Init can tint it: the row's own Init colours
    // its count and picture border but not its rank.
    page->_localRankText = local->_rank;
    page->_top10 = LeaderboardPageTop10::Create(t);
    page->_nextButton = PanelLayout::AddButton(t, "ButtonNext", "BUTTON_NEXT", "next", {0, -610}, {300, 90});
    return page;
}

void LeaderboardPageUI::Setup() {
    core::TweenFadeUI::Setup();
    if (LeaderboardPageTop10* top10 = _top10.Get()) {
        top10->Setup();
        engine::AddOnce(top10->OnProfileClicked,
                        engine::Bind(this, &LeaderboardPageUI::DoProfileTop10Clicked));
        engine::AddOnce(top10->OnLeaderboardExpanded,
                        engine::Bind(this, &LeaderboardPageUI::DoLeaderboardExpanded));
        engine::AddOnce(top10->OnLeaderbordCollapsed,
                        engine::Bind(this, &LeaderboardPageUI::DoLeaderboardCollapsed));
    }
    if (LeaderboardPageUserUI* local = _localUser.Get())
        engine::AddOnce(local->OnProfileSelected, engine::Bind(this, &LeaderboardPageUI::DoLocalUserClicked));
    if (engine::Button* b = _nextButton.Get())
        engine::AddOnce(b->onClick, engine::Bind(this, &LeaderboardPageUI::DoNextButtonClicked));
}

// Mirrors Setup: a handler comes off by binding the same object and method again, so a
// subscription added there needs its matching line here.
void LeaderboardPageUI::Cleanup() {
    core::TweenFadeUI::Cleanup();
    if (LeaderboardPageTop10* top10 = _top10.Get()) {
        top10->Cleanup();
        top10->OnProfileClicked -= engine::Bind(this, &LeaderboardPageUI::DoProfileTop10Clicked);
        top10->OnLeaderboardExpanded -= engine::Bind(this, &LeaderboardPageUI::DoLeaderboardExpanded);
        top10->OnLeaderbordCollapsed -= engine::Bind(this, &LeaderboardPageUI::DoLeaderboardCollapsed);
    }
    if (LeaderboardPageUserUI* local = _localUser.Get())
        local->OnProfileSelected -= engine::Bind(this, &LeaderboardPageUI::DoLocalUserClicked);
    if (engine::Button* b = _nextButton.Get()) b->onClick -= engine::Bind(this, &LeaderboardPageUI::DoNextButtonClicked);
}

// Passes one icon and one key colour to the local row and the top 10 block, so both match. A user
// named "-" makes the local row fully transparent, while the border around it is still tinted.
void LeaderboardPageUI::Init(const std::string& leaderboardTitle, const std::string& challengeID,
                             const LeaderboardUser& user, const std::vector<LeaderboardUser>& topUsers) {
    if (LeaderboardPageUserUI* local = _localUser.Get()) local->Init(RowParameters(user, _collectibleIcon, _keyColor));
    if (engine::Text* rank = _localRankText.Get()) rank->SetColor(_keyColor);
    if (engine::Image* border = _figuresBorder.Get()) border->SetColor(_keyColor);
    if (LeaderboardPageTop10* top10 = _top10.Get())
        top10->Init(leaderboardTitle, challengeID, _collectibleIcon, _keyColor, topUsers);
}

namespace {

// An entry without a user still gives a result: only its rank and value are filled in, so the list
// keeps the payload's length and positions.
LeaderboardPageUI::LeaderboardUser FromRow(const backend::PayloadLeaderboardUser& row, int rank) {
    LeaderboardPageUI::LeaderboardUser user;
    if (row.user) {
        user.Name = row.user->username;
        user.ID = row.user->id;
        user.ProfilePicUrl = row.user->profile_url;
    }
    user.Rank = rank;
    user.LBValue = row.count;
    return user;
}

}  // namespace

// Finds the first entry whose username matches exactly, upper and lower case included. The rank
// comes from the position, not from the counts, so a match at index 4 gives rank 5 and the payload
// has to arrive already sorted.
LeaderboardPageUI::LeaderboardUser LeaderboardPageUI::GetUserForLeaderboard(const backend::PayloadLeaderboard& payload,
                                                                            const std::string& username) {
    for (size_t i = 0; i < payload.Challenges.size(); ++i) {
        const backend::PayloadLeaderboardUser& row = payload.Challenges[i];
        if (row.user && row.user->username == username) return FromRow(row, static_cast<int>(i) + 1);
    }
    // Reached when nobody matches, an empty payload included. The name "you" differs from the "-"
    // marker, so a row filled with this result stays visible.
    LeaderboardUser you;
    you.Name = "you";
    return you;
}

// Gives one entry per payload entry, in the same order, ranked from 1 up. The list is not cut to
// ten here.
std::vector<LeaderboardPageUI::LeaderboardUser> LeaderboardPageUI::GetTopUsersForLeaderboard(
    const backend::PayloadLeaderboard& payload) {
    std::vector<LeaderboardUser> users;
    users.reserve(payload.Challenges.size());
    for (size_t i = 0; i < payload.Challenges.size(); ++i)
        users.push_back(FromRow(payload.Challenges[i], static_cast<int>(i) + 1));
    return users;
}

LeaderboardPageUserUI::Parameters LeaderboardPageUI::RowParameters(const LeaderboardUser& user,
                                                                  std::shared_ptr<engine::Sprite> icon,
                                                                  const engine::Color& color) {
    LeaderboardPageUserUI::Parameters p;
    p.ID = user.ID;
    p.Username = user.Name;
    p.ImageURL = user.ProfilePicUrl;
    p.Rank = user.Rank;
    p.CollectiblesCount = user.LBValue;
    // The pointer came in by value, so the move gives away this function's own reference and
    // leaves the caller's icon untouched.
    p.CollectiblesIcon = std::move(icon);
    p.LeaderboardColor = color;
    return p;
}

// The name "-" tells LeaderboardPageUserUI::Init to hide the row, so it must stay the same string
// in both places.
LeaderboardPageUI::LeaderboardUser LeaderboardPageUI::GetDefaultLeaderboardUserData() {
    LeaderboardUser user;
    // Moved in whole: assigning the literal makes GCC 12 warn falsely (-Wrestrict).
    user.Name = std::string("-");
    return user;
}

void LeaderboardPageUI::DoLocalUserClicked(const std::string& id) {
    if (OnProfileClicked) OnProfileClicked(id);
}

// Ends in the same event as a press on the local row; a listener can tell the two apart only by
// the id.
void LeaderboardPageUI::DoProfileTop10Clicked(const std::string& id) {
    if (OnProfileClicked) OnProfileClicked(id);
}

void LeaderboardPageUI::DoLeaderboardExpanded(const std::string& id) {
    if (OnLeaderboardExpanded) OnLeaderboardExpanded(id);
}

void LeaderboardPageUI::DoLeaderboardCollapsed(const std::string& id) {
    if (OnLeaderbordCollapsed) OnLeaderbordCollapsed(id);
}

void LeaderboardPageUI::DoNextButtonClicked() {
    if (OnNextButtonClicked) OnNextButtonClicked();
}

}  // namespace meta
