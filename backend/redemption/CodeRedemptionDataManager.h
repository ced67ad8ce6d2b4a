#pragma once
#include <memory>
#include <string>

#include "backend/payloads/PayloadCodeRedemption.h"
#include "core/DataManager.h"
#include "engine/core/Delegate.h"

namespace backend {

class IWebService;
class RequestCodeRedemption;

// Sends a promotion code to the backend and reports the answer. A rejected code is a successful
// answer without "is_success"; only an error, time-out or drop (after the request's retries)
// raises the error callback, and a cancellation raises nothing. The code itself is never logged.
//
// The manager keeps the request it sent: a new code disposes the one still in flight, and
// `Cleanup` disposes it, so no answer reaches an owner that has gone.
class CodeRedemptionDataManager : public core::DataManager {
public:
    using SuccessCallback = engine::Delegate<void(std::shared_ptr<PayloadCodeRedemption> answer)>;
    using ErrorCallback = engine::Delegate<void()>;

    CodeRedemptionDataManager() = default;
    // A copy (a clone) takes the callbacks but starts without a request of its own.
    CodeRedemptionDataManager(const CodeRedemptionDataManager& other);

    SuccessCallback OnValidateCouponCodeSuccess;
    ErrorCallback OnValidateCouponCodeError;

    // Data manager clean-up, then the kept request is disposed. Harmless when repeated.
    void Cleanup() override;

    // Posts {"coupon_code": code} with the app data manager's auth token (none: empty token).
    void ValidateCouponCode(const std::string& code);

    void DoValidateCouponCodeSuccess(std::shared_ptr<PayloadCodeRedemption> answer);
    void DoValidateCouponCodeError(IWebService* webService);

    // The request last sent; null before the first code and after clean-up.
    const std::shared_ptr<RequestCodeRedemption>& GetRequest() const { return _request; }

private:
    void DisposeRequest();

    std::shared_ptr<RequestCodeRedemption> _request;
};

}  // namespace backend
