#pragma once
#include <optional>
#include <string>
#include <tuple>

#include "engine/json/JsonField.h"

namespace backend {

// The body of the code redemption (the redemption request names it as its nested record).
// Holds the coupon code: never log it.
struct PayloadCouponCode {
    std::optional<std::string> Code;

    static constexpr auto JsonFields() {
        return std::tuple{engine::json::Field("coupon_code", &PayloadCouponCode::Code)};
    }
};

}  // namespace backend
