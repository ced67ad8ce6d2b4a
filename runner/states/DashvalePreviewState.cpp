/*
 * Plays a guest's run without sending its result: the transaction step is replaced by an empty
 * answer delivered after a delay. The rest builds on the base state, with a fixed theme, a log-in
 * handler on the flow panel and a different exit.
 */
#include "runner/states/DashvalePreviewState.h"

#include <memory>

#include "backend/payloads/PayloadTransactionCollectible.h"
#include "core/IGameDataManager.h"
#include "engine/core/DelegateAddOnce.h"
#include "runner/summary/CollectibleCollectionFlowUIDashvale.h"

namespace runner {

DashvalePreviewState::DashvalePreviewState() : _previewAchievementsIds{"d01018c4-051c-4c94-babd-a23bef9dceb6"} {}

void DashvalePreviewState::SetupState() {
    DashvaleCollectibleLocationState::SetupState();
    if (session::IGameDataManager* game = _gameDataManager()) game->SetSelectedCollectibleId(_selectedCollectibleId);
    if (CollectibleCollectionFlowUIDashvale* flow = DashvaleFlowPanel()) {
        engine::AddOnce(flow->OnLogInButtonSelected,
                        engine::Bind(this, &DashvalePreviewState::SendLoginMessage));
        // Remembers the panel that got the handler, so CleanupState removes it from that same one.
        _loginFlow = flow;
    }
}

void DashvalePreviewState::CleanupState() {
    DashvaleCollectibleLocationState::CleanupState();
    if (CollectibleCollectionFlowUIDashvale* flow = _loginFlow.Get())
        flow->OnLogInButtonSelected -= engine::Bind(this, &DashvalePreviewState::SendLoginMessage);
    _loginFlow = nullptr;
}

bool DashvalePreviewState::InitGameController() { return DashvaleCollectibleLocationState::InitGameController(0, true); }

void DashvalePreviewState::RequestCollectibleTransaction() {
    // A guest's run is sent nowhere: an empty answer stands in for the backend's.
    ShowSpinner();
    // Stored before the delayed call is scheduled, so the answer is in place when
    // RequestCollectibleTransactionDone runs.
    payloadTransactionCollectible = std::make_shared<backend::PayloadTransactionCollectible>();
    ScheduleInVisit(_fakeAnswerDelay, engine::Bind(this, [this] { RequestCollectibleTransactionDone(); }));
}

void DashvalePreviewState::RequestCollectibleTransactionDone() {
    DashvaleCollectibleLocationState::RequestCollectibleTransactionDone();
    DoCollectibleCollectionFlow(true);
}

void DashvalePreviewState::GotoNextState() { GoToGameSelectorScene(); }

}  // namespace runner
