/*
 * Runs the stats screen, which has a leaderboard tab and a challenges tab under a shared title,
 * back button and coin count. Selecting a tab hides the old page, reports the time spent on it and
 * shows the new one. The leaderboard page is filled from a web request kept in `_pending`, of
 * which one at most is live, and it appears only once the answer is in. Challenges come from the
 * owner instead. BuildLayout has to run before Setup, which connects the handlers that Cleanup
 * later removes.
 */
#include "meta/ui/MyStatsUI_RF.h"

#include "backend/payloads/PayloadLeaderboard.h"
#include "backend/requests/RequestLeaderboardDetail.h"
#include "core/IAppController.h"
#include "core/ui/spinners/LoadingSpinnerUI.h"
#include "engine/core/DelegateAddOnce.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "host/analytics/AnalyticsContext.h"
#include "host/analytics/AnalyticsSender.h"
#include "host/analytics/SpentTimeInGamePayload.h"
#include "host/localization/LocString.h"
#include "host/log/DeveloperLog.h"
#include "meta/ui/MyStatsTabUI_RF.h"

namespace meta {

// Fills the references through which the other methods reach their widgets. The button captions
// and underlines are kept separately because ApplyTabLook works on those two parts.
void MyStatsUI_RF::BuildLayout() {
    using core::PanelLayout;
    engine::Transform* t = GetTransform();
    _title = PanelLayout::Label(t, "Title", "", "", 44, {0, 600}, {440, 70});
    _backButton = PanelLayout::AddButton(t, "ButtonBack", "", "<", {-300, 600}, {100, 80});
    _coinsButton = PanelLayout::AddButton(t, "ButtonCoins", "", "0", {270, 600}, {160, 80});
    _coinsText = _coinsButton.Get()->GetComponentInChildren<engine::Text>(true);

    engine::Button* lbTab = PanelLayout::AddButton(t, "TabLeaderboard", "", "leaderboard", {-170, 500}, {300, 80});
    _leaderboardTabButton = lbTab;
    _leaderboardTabText = lbTab->GetComponentInChildren<engine::Text>(true);
    _leaderboardTabUnderline = PanelLayout::AddImage(
        PanelLayout::Box(lbTab->GetTransform(), "Underline", {0, -38}, {280, 6}), engine::Color::White(), false);
    engine::Button* chTab = PanelLayout::AddButton(t, "TabChallenges", "", "challenges", {170, 500}, {300, 80});
    _challengesTabButton = chTab;
    _challengesTabText = chTab->GetComponentInChildren<engine::Text>(true);
    _challengesTabUnderline = PanelLayout::AddImage(
        PanelLayout::Box(chTab->GetTransform(), "Underline", {0, -38}, {280, 6}), engine::Color::White(), false);

    _leaderboard = LeaderboardPageUI::Create(t);
    _challenges = ChallengesUI::Create(t);
    // The pages cover the whole panel: the top row and the tabs stay above them, where taps
    // reach them (the spinner, made next, covers everything while it turns).
    for (engine::Button* control : {_backButton.Get(), _coinsButton.Get(), lbTab, chTab})
        if (control) control->GetTransform()->SetAsLastSibling();

    engine::SceneObject* spinner = PanelLayout::FullScreen(t, core::LoadingSpinnerUI::TemplateName);
    _spinner = core::LoadingSpinnerUI::Build(*spinner);
}

// --- set-up ------------------------------------------------------------------------------------

void MyStatsUI_RF::Setup() {
    core::TweenFadeUI::Setup();
    // Localize is virtual, so a game's screen puts its own titles in here. They have to be set
    // before a tab is selected, as that is when they are read.
    Localize();
    if (engine::Button* b = _coinsButton.Get())
        engine::AddOnce(b->onClick, engine::Bind(this, &MyStatsUI_RF::DoSelectCoinsButton));
    if (core::LoadingSpinnerUI* spinner = _spinner.Get()) spinner->Setup();
    if (ChallengesUI* challenges = _challenges.Get()) {
        challenges->Setup();
        // Lets the challenges page close the whole screen. The lambda holds `this`, so Cleanup
        // takes it back before it cleans up the page.
        challenges->SetOnClose([this] { HideTween(); });
    }
    if (LeaderboardPageUI* page = _leaderboard.Get()) {
        page->Setup();
        engine::AddOnce(page->OnProfileClicked,
                        engine::Bind(this, &MyStatsUI_RF::DoSelectLeaderboardProfile));
    }
    // The selection methods are virtual, so a tap also runs what a game's screen adds to them,
    // such as its tapped-button event.
    if (engine::Button* b = _challengesTabButton.Get())
        engine::AddOnce(b->onClick, engine::Bind(this, &MyStatsUI_RF::SelectChallengesTab));
    if (engine::Button* b = _leaderboardTabButton.Get())
        engine::AddOnce(b->onClick, engine::Bind(this, &MyStatsUI_RF::SelectLeaderboardTab));
    if (engine::Button* b = _backButton.Get())
        engine::AddOnce(b->onClick, engine::Bind(this, &MyStatsUI_RF::OnBackButtonSelected));
}

void MyStatsUI_RF::Cleanup() {
    core::TweenFadeUI::Cleanup();
    if (core::LoadingSpinnerUI* spinner = _spinner.Get()) spinner->Cleanup();
    // The coins and back buttons lose every handler, the tab buttons only the ones bound in Setup.
    if (engine::Button* b = _coinsButton.Get()) b->onClick = {};
    if (engine::Button* b = _backButton.Get()) b->onClick = {};
    if (engine::Button* b = _challengesTabButton.Get())
        b->onClick -= engine::Bind(this, &MyStatsUI_RF::SelectChallengesTab);
    if (engine::Button* b = _leaderboardTabButton.Get())
        b->onClick -= engine::Bind(this, &MyStatsUI_RF::SelectLeaderboardTab);
    if (ChallengesUI* challenges = _challenges.Get()) {
        challenges->SetOnClose({});
        challenges->Cleanup();
    }
    if (LeaderboardPageUI* page = _leaderboard.Get()) {
        page->OnProfileClicked -= engine::Bind(this, &MyStatsUI_RF::DoSelectLeaderboardProfile);
        page->Cleanup();
    }
    // An answer after clean-up has no panel to fill.
    ReleaseRequest(true);
}

// These are the default titles. A game's screen calls this first and then SetTitles again with its
// own.
void MyStatsUI_RF::Localize() {
    SetTitles("MYSTATS_DEFAULTLEADERBOARDTITLE", "my stats leaderboard", "MYSTATS_DEFAULTCHALLENGESTITLE",
              "my stats challenges");
}

// Keeps localizable strings, not finished text. They become text when a tab is selected, so titles
// changed while a tab is open show only at the next switch.
void MyStatsUI_RF::SetTitles(const std::string& leaderboardKey, const std::string& leaderboardEnglish,
                             const std::string& challengesKey, const std::string& challengesEnglish) {
    _leaderboardTitle = std::make_shared<host::LocString>(leaderboardKey, leaderboardEnglish);
    _challengesTitle = std::make_shared<host::LocString>(challengesKey, challengesEnglish);
}

// --- tabs --------------------------------------------------------------------------------------

void MyStatsUI_RF::SelectLeaderboardTab() {
    // Selecting the current tab again does nothing: no new request goes out and its start time
    // stays as it was.
    if (_currentTab == SelectedTab::Leaderboard) return;
    if (engine::Text* title = _title.Get(); title && _leaderboardTitle) title->SetText(_leaderboardTitle->ToString());
    // Has to come before `_currentTab` changes, since it picks the page to hide, and the time to
    // report, by the old value.
    HideCurrentTab();
    _currentTab = SelectedTab::Leaderboard;
    ShowLeaderboard();
}

void MyStatsUI_RF::SelectChallengesTab() {
    if (_currentTab == SelectedTab::Challenges) return;
    if (engine::Text* title = _title.Get(); title && _challengesTitle) title->SetText(_challengesTitle->ToString());
    // As for the leaderboard, the old tab is closed while `_currentTab` still names it.
    HideCurrentTab();
    _currentTab = SelectedTab::Challenges;
    ShowChallenges();
}

void MyStatsUI_RF::HideCurrentTab() {
    // The time reported runs from the moment the tab was last shown. With None there is no page to
    // hide and nothing to report, as at a first selection.
    switch (_currentTab) {
        case SelectedTab::Challenges:
            if (ChallengesUI* challenges = _challenges.Get()) challenges->HideTween();
            if (_challengesShownAt) SendTimeSpentInChallengesAnalytic(*_challengesShownAt);
            break;
        case SelectedTab::Leaderboard:
            if (LeaderboardPageUI* page = _leaderboard.Get()) page->HideTween();
            if (_leaderboardShownAt) SendTimeSpentInLeaderboardAnalytic(*_leaderboardShownAt);
            break;
        case SelectedTab::None:
            break;
    }
}

void MyStatsUI_RF::ShowChallenges() {
    // Shown at once, unlike the leaderboard, because its content arrives separately through
    // RefreshChallenges.
    if (ChallengesUI* challenges = _challenges.Get()) challenges->ShowTween();
    MyStatsTabUI_RF::ApplyTabLook(_challengesTabText.Get(), _challengesTabUnderline.Get(), true);
    MyStatsTabUI_RF::ApplyTabLook(_leaderboardTabText.Get(), _leaderboardTabUnderline.Get(), false);
    if (OnChallengesTabSelected) OnChallengesTabSelected();
    // HideCurrentTab measures from here when the player leaves the tab.
    _challengesShownAt = host::AnalyticsContext::UtcNow();
}

// Starts the load and marks the tab as focused but does not show the page;
// DoLeaderboardDataLoadComplete does that when the answer arrives. Until then the spinner is up.
void MyStatsUI_RF::ShowLeaderboard() {
    if (core::LoadingSpinnerUI* spinner = _spinner.Get()) spinner->Show();
    RequestLeaderboardOverview([this] { DoLeaderboardDataLoadComplete(); });
    MyStatsTabUI_RF::ApplyTabLook(_challengesTabText.Get(), _challengesTabUnderline.Get(), false);
    MyStatsTabUI_RF::ApplyTabLook(_leaderboardTabText.Get(), _leaderboardTabUnderline.Get(), true);
    if (OnLeaderboardsTabSelected) OnLeaderboardsTabSelected();
    _leaderboardShownAt = host::AnalyticsContext::UtcNow();
}

// --- leaderboard request -----------------------------------------------------------------------

void MyStatsUI_RF::RequestLeaderboardOverview(ReadyCallback ready) {
    auto parameters = std::make_shared<backend::RequestLeaderboardDetail::Parameters>();
    parameters->AuthToken = _lbParameters.AuthToken;
    parameters->GameId = _lbParameters.GameId;
    parameters->IsPublic = false;
    parameters->TotalEntries = 10;
    parameters->Board = "challenge";
    // Only the latest request may fill the page: the one it replaces is given up.
    ReleaseRequest(true);
    // The callback and all handlers are in place before Send, so that no outcome can arrive
    // unheard.
    _pending.ready = std::move(ready);
    _pending.request = std::make_shared<backend::RequestLeaderboardDetail>(parameters);
    backend::RequestLeaderboardDetail& request = *_pending.request;
    request.onSuccess += engine::Bind(this, &MyStatsUI_RF::DoLeaderboardOverviewSuccess);
    // Error, timeout and drop end alike: the spinner goes, a warning is logged and the request is
    // let go.
    request.onError += engine::Bind(this, &MyStatsUI_RF::DoLeaderboardOverviewError);
    request.onTimeout += engine::Bind(this, &MyStatsUI_RF::DoLeaderboardOverviewError);
    request.onDrop += engine::Bind(this, &MyStatsUI_RF::DoLeaderboardOverviewError);
    request.Send();
}

// Takes the request out of `_pending` first, so a nested call finds nothing and returns, while the
// local pointer keeps the object alive to the end. The handlers come off before Dispose, so giving
// a request up is not taken for a failure. Pass true for a request that may still be running and
// false for one that has already reported its outcome. The ready callback stays in `_pending`.
void MyStatsUI_RF::ReleaseRequest(bool dispose) {
    std::shared_ptr<backend::RequestLeaderboardDetail> request = std::move(_pending.request);
    _pending.request.reset();
    if (!request) return;
    request->onSuccess -= engine::Bind(this, &MyStatsUI_RF::DoLeaderboardOverviewSuccess);
    request->onError -= engine::Bind(this, &MyStatsUI_RF::DoLeaderboardOverviewError);
    request->onTimeout -= engine::Bind(this, &MyStatsUI_RF::DoLeaderboardOverviewError);
    request->onDrop -= engine::Bind(this, &MyStatsUI_RF::DoLeaderboardOverviewError);
    if (dispose) request->Dispose();
}

// A missing payload leaves the page's content alone, but the ready callback still runs, so the
// spinner stops either way.
void MyStatsUI_RF::DoLeaderboardOverviewSuccess(std::shared_ptr<backend::PayloadLeaderboard> payload) {
    if (payload) {
        const LeaderboardPageUI::LeaderboardUser entry =
            LeaderboardPageUI::GetUserForLeaderboard(*payload, _lbParameters.LocalUsername);
        // The player's entry comes from the answer, but the name and picture are taken from this
        // screen's own parameters.
        LeaderboardPageUI::LeaderboardUser local = entry;
        local.Name = _lbParameters.LocalUsername;
        local.ProfilePicUrl = _lbParameters.LocalProfileURL;
        if (LeaderboardPageUI* page = _leaderboard.Get())
            page->Init(payload->ChallengeTitle, payload->ChallengeID, local,
                       LeaderboardPageUI::GetTopUsersForLeaderboard(*payload));
    }
    // Copied so that the callable stays intact even if `_pending` changes while it runs.
    ReadyCallback ready = _pending.ready;
    if (ready) ready();
    ReleaseRequest(false);
}

// The ready callback is not run on this path.
void MyStatsUI_RF::DoLeaderboardOverviewError(backend::IWebService*) {
    // The page keeps what it showed; the spinner goes so the panel does not look busy forever.
    HideSpinner();
    host::DeveloperLog::LogWarning("The leaderboard could not be loaded");
    ReleaseRequest(false);
}

void MyStatsUI_RF::DoLeaderboardDataLoadComplete() {
    HideSpinner();
    // The tab may have changed while the answer was under way. If challenges became current in the
    // meantime, the leaderboard page is filled but kept hidden, so it does not cover the other
    // page.
    if (LeaderboardPageUI* page = _leaderboard.Get()) {
        if (_currentTab == SelectedTab::Leaderboard)
            page->Show();
        else
            page->Hide();
    }
}

// --- the rest ----------------------------------------------------------------------------------

void MyStatsUI_RF::RefreshChallenges(const std::vector<ChallengesTabSubpanelUI::ChallengeParameters>& challenges) {
    if (ChallengesUI* panel = _challenges.Get()) panel->RefreshChallenges(challenges);
}

void MyStatsUI_RF::SetCoinCount(int coins) {
    if (engine::Text* t = _coinsText.Get()) t->SetText(std::to_string(coins));
}

// Reads back the text on display, or gives an empty string when there is no text object.
std::string MyStatsUI_RF::CoinsText() const {
    engine::Text* t = _coinsText.Get();
    return t ? t->GetText() : std::string();
}

void MyStatsUI_RF::HideSpinner() {
    if (core::LoadingSpinnerUI* spinner = _spinner.Get()) spinner->Hide();
}

void MyStatsUI_RF::DoSelectCoinsButton() {
    if (OnCoinsButtonSelected) OnCoinsButtonSelected();
}

// The owner is told before the panel starts to close, so its handler runs while the panel is still
// up. The spinner is stopped here because a leaderboard request may still be under way.
void MyStatsUI_RF::OnBackButtonSelected() {
    if (OnPanelExitBackButtonSelected) OnPanelExitBackButtonSelected();
    HideSpinner();
    HideTween();
}

// Closes in the same way as the on-screen button but raises its own event, which lets the owner
// tell the two apart.
void MyStatsUI_RF::DoClickHardwareBackButton() {
    if (OnPanelExitBackHardwareSelected) OnPanelExitBackHardwareSelected();
    HideSpinner();
    HideTween();
}

void MyStatsUI_RF::DoSelectLeaderboardProfile(const std::string& userId) {
    if (OnLeaderboardProfileSelected) OnLeaderboardProfileSelected(userId);
}

// --- analytics ---------------------------------------------------------------------------------

host::IPlatformService* MyStatsUI_RF::AnalyticsPlatform() {
    // Gives null while there is no app controller, so callers check the result and skip their
    // event.
    core::IAppController* controller = host::AnalyticsContext::GetAppController();
    return controller ? controller->GetPlatformService() : nullptr;
}

void MyStatsUI_RF::SendTimeSpentInChallengesAnalytic(const engine::compat::DateTime& start) {
    SendTimeSpent(start, host::SpentTimeInGamePayload::Values::Screen::Challenges);
}

void MyStatsUI_RF::SendTimeSpentInLeaderboardAnalytic(const engine::compat::DateTime& start) {
    SendTimeSpent(start, host::SpentTimeInGamePayload::Values::Screen::Leaderboard);
}

// Shared by both tabs, which differ only in the screen value. Without a platform the event is
// dropped, not kept for later.
void MyStatsUI_RF::SendTimeSpent(const engine::compat::DateTime& start, const char* screen) {
    host::IPlatformService* platform = AnalyticsPlatform();
    if (!platform) return;
    // The event is given only the start time; the tab's end time is not passed in.
    host::SpentTimeInGamePayload event(start);
    event.gameSessionId = host::AnalyticsContext::LegacyGameSessionId();
    event.gameId = host::AnalyticsContext::SelectedGameId();
    event.screen = screen;
    platform->SendPayloadAnalytic(event);
}

}  // namespace meta
