/*
 * Sends a coupon code as a web request and passes the outcome to the owner's callbacks. The
 * manager holds at most one request, and that pointer also decides which answers count: handlers
 * compare their own request with it and stay silent if it has been replaced or cleared. Sending a
 * new code and cleaning up both go through the same disposal step.
 */
#include "backend/redemption/CodeRedemptionDataManager.h"

#include "backend/requests/RequestCodeRedemption.h"
#include "backend/web/BackendServices.h"
#include "backend/web/RequestImpl.h"
#include "core/IAppController.h"
#include "core/IAppDataManager.h"
#include "engine/core/Ref.h"

namespace backend {

namespace {

// Either the controller or its data manager may be absent; the token is then empty and the request
// is still sent.
std::string AppAuthToken() {
    core::IAppController* controller = BackendServices::GetAppController();
    core::IAppDataManager* appData = controller ? controller->GetAppDataManager() : nullptr;
    return appData ? appData->GetAuthToken() : std::string();
}

}  // namespace

// _request is left out on purpose of ownership: were it shared, cleaning up the copy would dispose
// the request the original is waiting for.
CodeRedemptionDataManager::CodeRedemptionDataManager(const CodeRedemptionDataManager& other)
    : core::DataManager(other),
      OnValidateCouponCodeSuccess(other.OnValidateCouponCodeSuccess),
      OnValidateCouponCodeError(other.OnValidateCouponCodeError) {}

void CodeRedemptionDataManager::Cleanup() {
    core::DataManager::Cleanup();
    DisposeRequest();
}

void CodeRedemptionDataManager::DisposeRequest() {
    // Moved out first: disposing may raise handlers that send a new code.
    std::shared_ptr<RequestCodeRedemption> request = std::move(_request);
    _request = nullptr;
    if (request) request->Dispose();
}

void CodeRedemptionDataManager::ValidateCouponCode(const std::string& code) {
    DisposeRequest();
    auto parameters = std::make_shared<RequestCodeRedemption::Parameters>();
    parameters->AuthToken = AppAuthToken();
    parameters->CouponCode = code;
    auto request = std::make_shared<RequestCodeRedemption>(parameters);

    engine::Ref<CodeRedemptionDataManager> self(this);
    // Weak because the handlers are stored in the request itself; a strong pointer would make the
    // request own itself and never be freed.
    std::weak_ptr<RequestCodeRedemption> sent = request;
    // Only the current request of a living manager reports; a disposed one stays silent.
    auto isCurrent = [self, sent] {
        CodeRedemptionDataManager* manager = self.Get();
        // The null test on _request matters: after disposal both it and sent.lock() can be null,
        // and they would compare equal.
        return manager && manager->_request && manager->_request == sent.lock() ? manager : nullptr;
    };
    request->onSuccess += [isCurrent](std::shared_ptr<PayloadCodeRedemption> answer) {
        if (CodeRedemptionDataManager* manager = isCurrent()) manager->DoValidateCouponCodeSuccess(std::move(answer));
    };
    auto failed = [isCurrent](IWebService* webService) {
        if (CodeRedemptionDataManager* manager = isCurrent()) manager->DoValidateCouponCodeError(webService);
    };
    // Error, time-out and drop share one handler, so the owner cannot tell them apart.
    request->onError += failed;
    request->onTimeout += failed;
    request->onDrop += failed;
    // Must be stored before Send(), since isCurrent rejects an answer whose request is not yet in
    // _request, even one raised during the call.
    _request = request;
    request->Send();
}

void CodeRedemptionDataManager::DoValidateCouponCodeSuccess(std::shared_ptr<PayloadCodeRedemption> answer) {
    // The request stays kept while its handlers run (an owner may send the next code from one).
    std::shared_ptr<RequestCodeRedemption> keep = _request;
    if (OnValidateCouponCodeSuccess) OnValidateCouponCodeSuccess(std::move(answer));
}

void CodeRedemptionDataManager::DoValidateCouponCodeError(IWebService*) {
    // If the callback sends another code, _request is replaced; this copy keeps the old request
    // alive until its handler has returned.
    std::shared_ptr<RequestCodeRedemption> keep = _request;
    if (OnValidateCouponCodeError) OnValidateCouponCodeError();
}

}  // namespace backend
