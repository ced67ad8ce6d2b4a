/*
 * Fetches a game's state by one of two paths. Send asks the offline store for its mode and either
 * starts an HTTP GET or a delayed routine that answers from the store. Dispose has to stop that
 * routine itself, because no web service stands behind it.
 */
#include "backend/requests/RequestUserGameData.h"

#include "backend/offline/OfflineManager.h"
#include "backend/requests/RequestBodies.h"
#include "backend/web/OfflineWebService.h"
#include "backend/web/RequestImpl.h"
#include "backend/web/WebServiceHttpClientGet.h"
#include "core/AsyncProcessor.h"
#include "engine/compat/Format.h"

namespace backend {

RequestUserGameData::RequestUserGameData(std::shared_ptr<Parameters> parameters)
    : parameters(parameters ? std::move(parameters) : std::make_shared<Parameters>()) {}

std::string RequestUserGameData::UrlBuild() const {
    return engine::compat::Format(url, parameters->baseUrl(), parameters->gameId);
}

void RequestUserGameData::Send() {
    OfflineManager* store = OfflineManager::Instance();
    if (store && store->UseOfflineMode()) {
        SendOffline();
        return;
    }
    auto webService = std::make_shared<WebServiceHttpClientGet>(parameters);
    webService->SetUrl(UrlBuild());
    webService->AddRequestHeader("Authorization", BearerValue(parameters->authToken));
    BindWebService(webService);
    webService->Send();
}

void RequestUserGameData::SendOffline() {
    // A second offline Send replaces the waiting answer, so the caller gets one answer and not
    // two.
    core::AsyncProcessor::StopCR(_offlineAnswer);
    _offlineAnswer = core::AsyncProcessor::StartCR(AnswerOffline(weak_from_this().lock()));
}

engine::Routine RequestUserGameData::AnswerOffline(std::shared_ptr<Request<>> keepAlive) {
    (void)keepAlive;  // the waiting answer keeps its request alive
    co_await engine::WaitForSeconds{offlineDelay};
    // The handle is cleared before the callbacks run, so a handler that calls Dispose does not
    // stop the routine it is running in.
    _offlineAnswer = {};
    // The store is looked up again because it may have changed or gone during the wait; without a
    // store the outcome is the error.
    OfflineManager* store = OfflineManager::Instance();
    std::shared_ptr<PayloadUserGameData> stored = store ? store->GetUserGameData(parameters->gameId) : nullptr;
    if (stored) {
        if (onSuccess) onSuccess(stored);
        co_return;
    }
    std::shared_ptr<OfflineWebService> none = OfflineWebService::Make();
    if (onError) onError(none.get());
}

void RequestUserGameData::Dispose() {
    // The waiting answer may hold the last reference to this request.
    std::shared_ptr<Request<>> self = weak_from_this().lock();
    if (_offlineAnswer) {
        core::AsyncProcessor::StopCR(_offlineAnswer);
        _offlineAnswer = {};
    }
    Request<PayloadUserGameData>::Dispose();
}

}  // namespace backend
