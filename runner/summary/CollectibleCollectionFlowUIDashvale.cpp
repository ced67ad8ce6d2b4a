/*
 * Runs the end-of-run panel, adding a game summary to the base collection flow. Setup and Cleanup
 * attach and detach the summary's buttons; Init shows the summary, starts the profile picture
 * download and stamps the time. Play-again and exit taps go to the panel's own delegates and then
 * to the analytics. The picture loads in a routine that polls its request each frame and gives up
 * when the panel is gone or inactive. _gameSummaryParameters must be filled before Init, because
 * the summary and the analytics read it.
 */
#include "runner/summary/CollectibleCollectionFlowUIDashvale.h"

#include "core/AsyncProcessor.h"
#include "core/ui/panels/PanelLayout.h"
#include "engine/core/DelegateAddOnce.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/net/DownloadHandlerTexture.h"
#include "engine/net/WebRequest.h"
#include "engine/net/WebRequestTexture.h"
#include "engine/render/Texture2D.h"
#include "host/analytics/AnalyticsContext.h"
#include "host/analytics/AnalyticsSender.h"
#include "host/analytics/SpentTimeInDashvalePayload.h"
#include "host/analytics/TappedButtonInRunnerPayload.h"
#include "host/log/DeveloperLog.h"
#include "session/data/DataCollectible.h"

namespace {

// Query strings of picture links may carry signed tokens; the log keeps the address only.
std::string WithoutQuery(const std::string& url) { return url.substr(0, url.find_first_of("?#")); }

}  // namespace

// The copy takes over the summary reference and its parameters but not the picture, its request or
// its routine, so two panels don't share one download.
CollectibleCollectionFlowUIDashvale::CollectibleCollectionFlowUIDashvale(const CollectibleCollectionFlowUIDashvale& other)
    : meta::CollectibleCollectionFlowUI(other),
      _gameSummaryUI(other._gameSummaryUI),
      _gameSummaryParameters(other._gameSummaryParameters) {}

// The download is disposed by Cleanup, which destruction runs.
CollectibleCollectionFlowUIDashvale::~CollectibleCollectionFlowUIDashvale() = default;

CollectibleCollectionFlowUIDashvale* CollectibleCollectionFlowUIDashvale::Create(engine::Transform* parent) {
    engine::SceneObject* root =
        core::PanelLayout::Panel(parent, "CollectibleCollectionFlowUIDashvale", {0, 0, 0, 0.85f});
    auto* panel = root->AddComponent<CollectibleCollectionFlowUIDashvale>();
    panel->BuildPages();
    panel->_gameSummaryUI = runner::GameSummaryUIDashvale::Create(root->GetTransform());
    return panel;
}

void CollectibleCollectionFlowUIDashvale::Setup() {
    meta::CollectibleCollectionFlowUI::Setup();
    runner::GameSummaryUIDashvale* summary = _gameSummaryUI.Get();
    // Without a summary the base set-up alone applies, and there are no buttons to attach.
    if (!summary) return;
    summary->Setup();
    engine::AddOnce(
        summary->OnPlayAgainButtonSelected,
        engine::Bind(this, &CollectibleCollectionFlowUIDashvale::DoGameSummaryPlayAgainButtonSelected));
    engine::AddOnce(
        summary->OnExitGameButtonSelected,
        engine::Bind(this, &CollectibleCollectionFlowUIDashvale::DoGameSummaryExitGameButtonSelected));
    engine::AddOnce(
        summary->OnButtonLogInSelected,
        engine::Bind(this, &CollectibleCollectionFlowUIDashvale::DoGameSummaryLogInButtonSelected));
}

void CollectibleCollectionFlowUIDashvale::Cleanup() {
    meta::CollectibleCollectionFlowUI::Cleanup();
    // Stopped ahead of the summary check, so the download ends even when there is no summary.
    StopProfilePictureLoad();
    runner::GameSummaryUIDashvale* summary = _gameSummaryUI.Get();
    if (!summary) return;
    summary->Cleanup();
    summary->OnPlayAgainButtonSelected -=
        engine::Bind(this, &CollectibleCollectionFlowUIDashvale::DoGameSummaryPlayAgainButtonSelected);
    summary->OnExitGameButtonSelected -=
        engine::Bind(this, &CollectibleCollectionFlowUIDashvale::DoGameSummaryExitGameButtonSelected);
    summary->OnButtonLogInSelected -=
        engine::Bind(this, &CollectibleCollectionFlowUIDashvale::DoGameSummaryLogInButtonSelected);
}

void CollectibleCollectionFlowUIDashvale::Init(const Parameters& parameters) {
    meta::CollectibleCollectionFlowUI::Init(parameters);
    LoadProfilePicture(parameters.ProfileUrl);
    if (runner::GameSummaryUIDashvale* summary = _gameSummaryUI.Get()) {
        summary->Show();
        summary->Init(_gameSummaryParameters, parameters.IsPreview);
    }
    // Start of the time span that SendGameOverAnalytic reports; a new Init restarts it.
    _startedWellDoneTime = host::AnalyticsContext::UtcNow();
}

void CollectibleCollectionFlowUIDashvale::LeaderboardHasInvalidData() {
    meta::CollectibleCollectionFlowUI::LeaderboardHasInvalidData();
    if (runner::GameSummaryUIDashvale* summary = _gameSummaryUI.Get()) summary->ShowTween();
}

// The outside handler runs first, then the summary hides and the event is sent. The event reads
// _gameSummaryParameters at that point, so a handler that changes them also changes the report.
void CollectibleCollectionFlowUIDashvale::DoGameSummaryPlayAgainButtonSelected() {
    if (OnTryAgainButtonSelected) OnTryAgainButtonSelected();
    if (runner::GameSummaryUIDashvale* summary = _gameSummaryUI.Get()) summary->HideTween();
    SendGameOverAnalytic(host::TappedButtonInRunnerPayload::Values::Button::TryAgain);
}

void CollectibleCollectionFlowUIDashvale::DoGameSummaryExitGameButtonSelected() {
    if (OnCompleted) OnCompleted();
    if (runner::GameSummaryUIDashvale* summary = _gameSummaryUI.Get()) summary->HideTween();
    SendGameOverAnalytic(host::TappedButtonInRunnerPayload::Values::Button::BackHome);
}

// A log-in tap is just passed on: unlike the other two buttons, it neither hides the summary nor
// sends analytics here.
void CollectibleCollectionFlowUIDashvale::DoGameSummaryLogInButtonSelected() {
    if (OnLogInButtonSelected) OnLogInButtonSelected();
}

// Sends two events for one tap: the time since Init, then the button with the run's figures. The
// screen name depends on how the run ended: the play-again prompt after quitting with the back
// button, otherwise the game-over prompt.
void CollectibleCollectionFlowUIDashvale::SendGameOverAnalytic(const char* button) {
    SendTimeSpentInWellDoneAnalytic(_startedWellDoneTime);
    using Screen = host::TappedButtonInRunnerPayload::Values::Screen;
    host::TappedButtonInRunnerPayload event;
    event.button = button;
    event.screen = _gameSummaryParameters.DidQuitWithBackButton ? Screen::PlayAgainPrompt : Screen::GameOverPrompt;
    event.metersRun = _gameSummaryParameters.MetersRun;
    event.SetPointsEarned(_gameSummaryParameters.PointsCollected);
    // The theme id stays unset when the flow was opened without a collectible.
    if (const auto& collectible = CurrentParameters().Collectible) event.themeId = collectible->Id;
    host::AnalyticsSender::SendEngineAnalytics(event);
}

void CollectibleCollectionFlowUIDashvale::SendTimeSpentInWellDoneAnalytic(const engine::compat::DateTime& startTime) {
    if (!host::AnalyticsSender::GetPlatformService()) return;
    host::SpentTimeInDashvalePayload spent(startTime);
    spent.screen = host::SpentTimeInDashvalePayload::Values::Screen::WellDone;
    spent.level = _gameSummaryParameters.LevelReached;
    host::AnalyticsSender::SendEngineAnalytics(spent);
}

// --- profile picture ---------------------------------------------------------------------------

void CollectibleCollectionFlowUIDashvale::StopProfilePictureLoad() {
    // The routine is stopped before its request is disposed, since it polls that request each
    // frame. Both members end up empty, so a second call finds nothing to stop.
    if (_profilePictureCR) core::AsyncProcessor::StopCR(_profilePictureCR);
    _profilePictureCR = {};
    if (_profilePictureRequest) _profilePictureRequest->Dispose();
    _profilePictureRequest.reset();
}

void CollectibleCollectionFlowUIDashvale::LoadProfilePicture(const std::string& url) {
    // A new load cancels the one before it. An empty address does no more than that and leaves the
    // current picture in place.
    StopProfilePictureLoad();
    if (url.empty()) return;
    // Shared by the member and the routine: the member lets StopProfilePictureLoad dispose the
    // request, and the routine's own pointer keeps the object alive while it polls.
    _profilePictureRequest = engine::net::WebRequestTexture::GetTexture(url, true);
    _profilePictureCR = core::AsyncProcessor::StartCR(
        LoadProfilePictureCR(engine::Ref<CollectibleCollectionFlowUIDashvale>(this), _profilePictureRequest, url));
}

// Takes the panel as a reference and looks it up anew after each wait, since the panel may be
// destroyed between frames. The request and url come by value because the routine outlives the
// call that started it.
engine::Routine CollectibleCollectionFlowUIDashvale::LoadProfilePictureCR(
    engine::Ref<CollectibleCollectionFlowUIDashvale> self, std::shared_ptr<engine::net::WebRequest> request,
    std::string url) {
    request->SendWebRequest();
    while (!request->IsDone()) {
        co_await engine::NextFrame{};
        CollectibleCollectionFlowUIDashvale* flow = self.Get();
        engine::SceneObject* object = flow ? flow->GetSceneObject() : nullptr;
        if (!object || !object->ActiveInHierarchy()) {
            request->Dispose();
            // The member is cleared only if it still holds this request, so a newer one isn't
            // lost.
            if (flow && flow->_profilePictureRequest == request) flow->_profilePictureRequest.reset();
            co_return;
        }
    }
    // A failed request is logged and the current picture stays.
    if (request->IsNetworkError() || request->IsHttpError()) {
        host::DeveloperLog::LogWarning("Failed to load: " + WithoutQuery(url) + "\n" + request->Error());
    } else if (CollectibleCollectionFlowUIDashvale* flow = self.Get()) {
        // An answer that is no image leaves the icon as it was (the handler logs what came).
        if (std::shared_ptr<engine::Texture2D> texture = engine::net::DownloadHandlerTexture::GetContent(*request))
            flow->DoProfilePictureLoaded(std::move(texture));
    }
    // GetContent reads the image out of the request, so disposal has to wait until after it.
    request->Dispose();
    if (CollectibleCollectionFlowUIDashvale* flow = self.Get()) {
        if (flow->_profilePictureRequest == request) flow->_profilePictureRequest.reset();
        // An empty handle tells StopProfilePictureLoad that no routine is left to stop.
        flow->_profilePictureCR = {};
    }
}

void CollectibleCollectionFlowUIDashvale::DoProfilePictureLoaded(std::shared_ptr<engine::Texture2D> texture) {
    // The old texture is destroyed as the new one takes its place. The comparison covers the same
    // texture arriving twice, which would otherwise be destroyed just before it is shown again.
    if (_profilePicture && _profilePicture != texture) engine::Destroy(_profilePicture.get());
    _profilePicture = texture;
    if (runner::GameSummaryUIDashvale* summary = _gameSummaryUI.Get()) summary->SetProfilePictureTexture(texture);
}
