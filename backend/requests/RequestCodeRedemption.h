/*
 * Declares the request that redeems a coupon code, whose URL, header and body all come from one
 * parameter record.
 */
#pragma once
#include <memory>
#include <string>

#include "backend/payloads/PayloadCodeRedemption.h"
#include "backend/payloads/PayloadCouponCode.h"
#include "backend/web/Request.h"

namespace backend {

// Redeems a promotion code: POST "{0}/users/coupon-redemption" with {"coupon_code": code}.
// Make with std::make_shared.
class RequestCodeRedemption : public Request<PayloadCodeRedemption> {
public:
    using PayloadCouponCode = backend::PayloadCouponCode;

    struct Parameters : ParametersBase {
        std::string AuthToken;
        std::string CouponCode;
    };

    static constexpr const char* url = "{0}/users/coupon-redemption";

    explicit RequestCodeRedemption(std::shared_ptr<Parameters> parameters);

    // Shared with the caller, not copied: changes made before Send reach the URL, header and body.
    // The constructor never leaves it null.
    std::shared_ptr<Parameters> parameters;

    std::string UrlBuild() const;
    std::string BodyJson() const;
    void Send() override;
};

}  // namespace backend
