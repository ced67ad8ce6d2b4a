/*
 * Gives the transaction requests their view of the app and the delayed call behind their offline
 * answers. The lookups go through the app controller to its data manager and yield null when a
 * link is absent, in which case LiveSpendables falls back to the legacy player data. AnswerLater
 * starts a routine that waits, then runs the callback.
 */
#include "backend/transactions/TransactionServices.h"

#include "backend/legacy/UserData.h"
#include "backend/offline/OfflineManager.h"
#include "backend/payloads/PayloadClock.h"
#include "backend/web/BackendServices.h"
#include "core/AsyncProcessor.h"
#include "core/IAppController.h"
#include "core/IAppDataManager.h"
#include "core/IUserGameDataManager.h"
#include "engine/compat/DateTime.h"
#include "engine/core/Routine.h"

namespace backend {

namespace {

core::IAppDataManager* AppDataManager() {
    core::IAppController* controller = BackendServices::GetAppController();
    return controller ? controller->GetAppDataManager() : nullptr;
}

// Parameters are taken by value so that they live in the coroutine's frame across the wait;
// references could dangle once AnswerLater returns. Holding keepAlive there keeps the request
// valid for a callback that uses its raw pointer.
engine::Routine DelayedAnswer(std::shared_ptr<void> keepAlive, std::function<void()> answer) {
    co_await engine::WaitForSeconds{TransactionServices::offlineAnswerDelay};
    answer();
    (void)keepAlive;
}

}  // namespace

bool TransactionServices::UseOfflineMode() {
    OfflineManager* store = OfflineManager::Instance();
    return store && store->UseOfflineMode();
}

session::IUserGameDataManager* TransactionServices::RunningUserGameDataManager() {
    core::IAppDataManager* appData = AppDataManager();
    return appData ? appData->GetUserGameDataManager() : nullptr;
}

const PayloadGameData* TransactionServices::SelectedPayloadGameData() {
    core::IAppDataManager* appData = AppDataManager();
    return appData ? appData->GetPayloadGameData() : nullptr;
}

IdCounts& TransactionServices::LiveSpendables() {
    if (session::IUserGameDataManager* manager = RunningUserGameDataManager()) return manager->Spendables();
    return UserData::GetData().Spendables;
}

std::string TransactionServices::UtcNowText() {
    return engine::compat::ToString(WallClockUtcNow(), "o");
}

void TransactionServices::AnswerLater(std::shared_ptr<void> keepAlive, std::function<void()> answer) {
    core::AsyncProcessor::StartCR(DelayedAnswer(std::move(keepAlive), std::move(answer)));
}

}  // namespace backend
