#pragma once
#include <tuple>
#include <vector>

#include "backend/payloads/Payload.h"
#include "backend/payloads/PayloadImpulsePurchase.h"
#include "engine/json/JsonField.h"

namespace backend {

// The player's impulse purchases. The backend answers a bare JSON array, which the request
// reads as std::vector<PayloadImpulsePurchase> and wraps here.
struct PayloadImpulsePurchaseSpendables : Payload {
    std::vector<PayloadImpulsePurchase> purchases;

    static constexpr auto JsonFields() {
        return engine::json::Fields<Payload>(
            engine::json::Field("purchases", &PayloadImpulsePurchaseSpendables::purchases));
    }
};

}  // namespace backend
